// The simulated driver's PPD of the tests (testdata/vessa_test.ppd), read
// once: the driver DEVMODEs the harnesses make have its layout.
#pragma once

#include "pssim/ppd.h"

const PpdFile& FuzzTestPpd();
