// The Windows base the system's code is written against.
#pragma once

#include "win32/errors.h"
#include "win32/handles.h"
#include "win32/locale.h"
#include "win32/modules.h"
#include "win32/performance_counter.h"
#include "win32/security.h"
#include "win32/sync.h"
#include "win32/threads.h"
#include "win32/types.h"
#include "win32/unicode.h"
#include "win32/version.h"
