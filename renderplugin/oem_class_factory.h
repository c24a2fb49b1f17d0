// The render plug-in's class factory: makes IOemPS objects for the driver.
#pragma once

#include "com/class_factory.h"
#include "renderplugin/oem_ps.h"

using IOemCF = ClassFactory<IOemPS>;
