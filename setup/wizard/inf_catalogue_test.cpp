/*
 * Tests the INF readers against the testdata catalogue.inf. The expected sections assume a 64-bit
 * build, so they check UsesAmd64Sections first. They also test failed opens and removal of the
 * decoration.
 */
#include "setup/wizard/inf_catalogue.h"

#include "setup/services/is_wow64.h"
#include "win32/modules.h"
#include "win32/paths.h"

#include <gtest/gtest.h>

namespace {

std::u16string Catalogue() { return winsim::WindowsPathFromHost(VESSA_TESTDATA_DIR "/quillan/catalogue.inf"); }

TEST(InfCatalogue, ManufacturersNameTheirSectionsWithDecorations)
{
    std::vector<InfManufacturer> m;
    ASSERT_TRUE(ReadInfManufacturers(Catalogue(), &m));
    // This build is 64-bit: decorated lines name their NTamd64 sections.
    ASSERT_TRUE(UsesAmd64Sections());
    // The INF has four manufacturer lines. The one without a key is skipped.
    ASSERT_EQ(m.size(), 3u);  // the line without a key gives none
    EXPECT_EQ(m[0].name, u"Vessa Works");
    EXPECT_EQ(m[0].modelsSection, u"Vessa.NTamd64");
    EXPECT_EQ(m[1].name, u"Plain Co");
    // A line without a first field names the key as its own section.
    EXPECT_EQ(m[1].modelsSection, u"Plain Co");
    EXPECT_EQ(m[2].name, u"Zeta");
    EXPECT_EQ(m[2].modelsSection, u"Zeta.NTamd64");

    std::vector<std::u16string> models;
    ASSERT_TRUE(ReadInfModels(Catalogue(), m[0].modelsSection, &models));
    EXPECT_EQ(models, (std::vector<std::u16string>{u"Vessa Model A", u"Vessa Model B"}));
    // A missing section is not an error: the read succeeds with no models.
    ASSERT_TRUE(ReadInfModels(Catalogue(), u"No such section", &models));
    EXPECT_TRUE(models.empty());
}

TEST(InfCatalogue, UnreadableInfAndDecorationRemoval)
{
    // The outputs start non-empty to show that a failed open still clears them.
    std::vector<InfManufacturer> m{{u"left", u"over"}};
    std::vector<std::u16string> models{u"left over"};
    EXPECT_FALSE(ReadInfManufacturers(u"\\no\\such\\file.inf", &m));
    EXPECT_FALSE(ReadInfModels(u"\\no\\such\\file.inf", u"Vessa", &models));
    EXPECT_TRUE(m.empty());
    EXPECT_TRUE(models.empty());

    EXPECT_EQ(WithoutAmd64Decoration(u"Vessa.NTamd64"), u"Vessa");
    // The suffix is matched ignoring case.
    EXPECT_EQ(WithoutAmd64Decoration(u"Vessa.ntAMD64"), u"Vessa");
    EXPECT_EQ(WithoutAmd64Decoration(u"Vessa"), u"Vessa");
    EXPECT_EQ(WithoutAmd64Decoration(u"NTamd64"), u"NTamd64");
}

}  // namespace
