// The settings model reaching up into the rules.
#pragma once
#include "win32/types.h"
#include "rules/setter.h"
