/*
 * Checks ParseSchemaEntry on well-formed entries of each kind letter and on one malformed case per
 * rule. It also checks the shared ok flag across several entries, and FindSchemaEntry's exact,
 * first-match lookup.
 */
#include "settings/schema_entry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

TEST(ParseSchemaEntry, WellFormedEntriesOfEachKind)
{
    std::vector<SchemaEntry> entries;
    bool ok = true;
    // Includes an option entry with no options, an unknown letter "Q" with extra pieces and
    // signedness -3, and a name with a leading blank.
    for (const char* text : {"pagesizetype:1:1:18:0:S:notfromengine:fromengine:builtincustomsize",
                             "horizontalshift:4:1:3145:1:R:1000", "jobcomment:1:681:4473:1:A", "collate:1:1:9:0:S",
                             "future:8:2:40:-3:Q:anything:else", " zoom:2:1:303:0:R:1"}) {
        ParseSchemaEntry(text, &entries, &ok);
    }
    EXPECT_TRUE(ok);
    ASSERT_EQ(entries.size(), 6u);

    EXPECT_EQ(entries[0].name, "pagesizetype");
    EXPECT_EQ(entries[0].type, "S");
    EXPECT_THAT(entries[0].options, ElementsAre("notfromengine", "fromengine", "builtincustomsize"));
    EXPECT_EQ(entries[0].offset, 18u);
    EXPECT_FALSE(entries[0].isSigned);

    EXPECT_EQ(entries[1].size, 4u);
    EXPECT_EQ(entries[1].scale, 1000u);
    EXPECT_TRUE(entries[1].isSigned);

    EXPECT_EQ(entries[2].count, 681u);
    EXPECT_EQ(entries[2].scale, 0u);
    EXPECT_TRUE(entries[2].options.empty());

    EXPECT_TRUE(entries[3].options.empty()) << "an option entry may list no options";

    // Another kind letter is taken and carries nothing further.
    EXPECT_EQ(entries[4].type, "Q");
    // -3 counts as signed because any value other than 0 does.
    EXPECT_TRUE(entries[4].isSigned);
    EXPECT_TRUE(entries[4].options.empty());
    EXPECT_EQ(entries[4].scale, 0u);

    EXPECT_EQ(entries[5].name, " zoom") << "names are taken as written";
}

TEST(ParseSchemaEntry, MalformedEntriesClearTheSharedFlag)
{
    // Each case gets its own list and flag, so the flag is cleared by that case alone. An empty
    // text splits into no pieces and fails the six-piece test.
    for (const char* text : {
             "zoom:2:1:303:0",        // fewer than 6 pieces
             ":2:1:303:0:R:1",        // no name
             "zoom:two:1:303:0:R:1",  // size not a number
             "zoom:2::303:0:R:1",     // no count
             "zoom:2:1:x:0:R:1",      // offset not a number
             "zoom:2:1:303:no:R:1",   // signedness not a number
             "zoom:2:1:303:0::1",     // no kind letter
             "zoom:2:1:303:0:R",      // a number without its scale
             "zoom:2:1:303:0:R:0",    // scale 0
             "zoom:2:1:303:0:R:1:2",  // a number with more
             "zoom:2:1:303:0:R:one",  // scale not a number
             "jobname:1:9:8:1:A:x",   // bytes with more
             "",                      // nothing
         }) {
        std::vector<SchemaEntry> entries;
        bool ok = true;
        ParseSchemaEntry(text, &entries, &ok);
        EXPECT_FALSE(ok) << text;
        EXPECT_TRUE(entries.empty()) << text;
    }
}

TEST(ParseSchemaEntry, OneBadEntryLeavesTheFlagClearedWhileOthersAreStillParsed)
{
    std::vector<SchemaEntry> entries;
    bool ok = true;
    ParseSchemaEntry("a:1:1:9:0:S", &entries, &ok);
    // The "R" entry without a scale fails and is not appended, yet "c" after it still is, and the
    // flag stays false.
    ParseSchemaEntry("b:1:1:9:0:R", &entries, &ok);
    ParseSchemaEntry("c:1:1:9:0:S", &entries, &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].name, "c");
}

TEST(FindSchemaEntry, FirstEntryOfExactlyThatName)
{
    // Two entries are named "zoom", and the first, with offset 1, is the one found. Names match in
    // full and by case.
    std::vector<SchemaEntry> entries(3);
    entries[0].name = "zoom";
    entries[0].offset = 1;
    entries[1].name = "zoom";
    entries[1].offset = 2;
    entries[2].name = "Collate";
    ASSERT_NE(FindSchemaEntry(entries, "zoom"), nullptr);
    EXPECT_EQ(FindSchemaEntry(entries, "zoom")->offset, 1u);
    EXPECT_EQ(FindSchemaEntry(entries, "collate"), nullptr);
    EXPECT_EQ(FindSchemaEntry(entries, "zoo"), nullptr);
    // An empty list finds nothing.
    EXPECT_EQ(FindSchemaEntry({}, "zoom"), nullptr);
}

}  // namespace
