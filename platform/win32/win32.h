// The Windows base the system's code is written against.
#pragma once

#include "win32/errors.h"
#include "win32/locale.h"
#include "win32/sync.h"
#include "win32/types.h"
