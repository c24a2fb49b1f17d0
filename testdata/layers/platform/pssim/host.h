// A simulator header that includes only the stand-in.
#pragma once
#include "win32/types.h"
