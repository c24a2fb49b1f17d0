/*
 * Checks that every class and interface id the driver headers declare prints as the expected
 * braced registry text, and that a couple of different ids compare unequal. Text turns a GUID into
 * that form, and each expectation compares two strings, so a mismatch shows both texts in full.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "psdriver/oem_common.h"
#include "psdriver/oem_render.h"
#include "psdriver/oem_ui.h"

namespace {

// Formats a GUID as uppercase hex groups of 8, 4, 4, 4 and 12 digits inside braces.
std::string Text(const GUID& g)
{
    // The braced form is 38 characters: 32 digits, 4 dashes and 2 braces. With its terminator it
    // fits in 40.
    char text[40];
    // The first two Data4 bytes form the fourth group and the other six form the last, which
    // matches the order of the bytes in the initialisers.
    std::snprintf(text, sizeof(text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

TEST(OemIds, AreTheDriversClassAndInterfaceIds)
{
    EXPECT_EQ(Text(CLSID_OEMRENDER), "{6D6ABF26-9F38-11D1-882A-00C04FB961EC}");
    EXPECT_EQ(Text(CLSID_OEMUI), "{ABCE80D7-9F46-11D1-882A-00C04FB961EC}");
    EXPECT_EQ(Text(IID_IPrintOemPS), "{688342B5-8E1A-11D1-881F-00C04FB961EC}");
    EXPECT_EQ(Text(IID_IPrintOemPS2), "{BECF7F34-51B3-46C9-8A1C-18679BD21F36}");
    EXPECT_EQ(Text(IID_IPrintOemDriverPS), "{D90060C7-8E1A-11D1-881F-00C04FB961EC}");
    EXPECT_EQ(Text(IID_IPrintCorePS2), "{CDBB0B0B-A917-40D7-9FBF-483B3BE7EF22}");
    EXPECT_EQ(Text(IID_IPrintOemUI), "{C6A7A9D0-774C-11D1-947F-00A0C90640B8}");
    EXPECT_EQ(Text(IID_IPrintOemUI2), "{292515F9-B54B-489B-9275-BAB56821395E}");
    EXPECT_EQ(Text(IID_IPrintCoreUI2), "{085CCFCA-3ADF-4C9E-B491-D851A6EDC997}");
    EXPECT_EQ(Text(IID_IPrintOemDriverUI), "{92B05D50-78BC-11D1-9480-00A0C90640B8}");
    // IsEqualGUID and IsEqualIID are tested here only on pairs that differ.
    EXPECT_FALSE(IsEqualGUID(CLSID_OEMRENDER, CLSID_OEMUI));
    EXPECT_FALSE(IsEqualIID(IID_IUnknown, IID_IClassFactory));
}

}  // namespace
