/*
 * Defines ServerLockCount, the LockServer count that DllCanUnloadNow compares with zero.
 */
#include "renderplugin/oem_class_factory.h"

LONG ServerLockCount = 0;
