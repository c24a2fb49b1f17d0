// Rules on the settings model: allowed.
#pragma once
#include "settings/record.h"
