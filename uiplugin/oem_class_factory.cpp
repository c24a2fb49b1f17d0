/*
 * Storage for the lock count; DllCanUnloadNow allows unloading at zero.
 */
#include "uiplugin/oem_class_factory.h"

LONG ServerLockCount = 0;
