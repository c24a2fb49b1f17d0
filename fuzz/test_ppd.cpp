/*
 * Reads the test PPD once, on first call, keeps that copy for every later caller, and aborts if
 * loading fails.
 */
#include "fuzz/test_ppd.h"

#include <cstdio>
#include <cstdlib>

const PpdFile& FuzzTestPpd()
{
    static const PpdFile ppd = [] {
        PpdFile file;
        std::string error;
        if (!LoadPpdFile(VESSA_TEST_PPD, file, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        return file;
    }();
    return ppd;
}
