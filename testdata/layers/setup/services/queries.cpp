// Services on the settings model and an unknown folder.
#include "settings/record.h"
#include "nowhere/thing.h"
