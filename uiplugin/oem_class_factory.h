// The UI plug-in's class factory: makes IOemUI objects for the driver.
#pragma once

#include "com/class_factory.h"
#include "uiplugin/oem_ui.h"

using IOemCF = ClassFactory<IOemUI>;
