/*
 * Storage for the module handle, null until process attach sets it.
 */
#include "uiplugin/module_handle.h"

HMODULE ModuleHandle = nullptr;
