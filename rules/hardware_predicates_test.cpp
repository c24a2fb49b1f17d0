/*
 * Checks the four hardware predicates with GoogleTest in two ways. An exhaustive sweep writes raw
 * bytes into an InstallableOptionsRecord and compares each predicate with an expectation rebuilt
 * from those bytes. A set of named cases uses the option names with a few chosen bytes. The sweep
 * touches only bytes 1, 3, 4, 5 and 7, so it ties the predicates to those positions whatever the
 * accessors are called.
 */
#include "rules/hardware_predicates.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "settings/option_values.h"

namespace {

bool OneOf(BYTE b, std::initializer_list<int> values)
{
    for (int v : values) {
        if (b == v) return true;
    }
    return false;
}

// The predicates written the other way round, as lists of the byte values
// that make a tray unusable, checked against every output-unit code and the
// interesting values of the other bytes.
TEST(HardwarePredicates, TruthTableOverTheHardwareBytes)
{
    const BYTE trayValues[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 255};
    // Zeroed once and never reset. Every pass rewrites the same five bytes, so all other bytes
    // stay zero for the whole sweep.
    InstallableOptionsRecord io{};
    // All 256 unit codes against 3, 4, 3 and 4 values of the other bytes make 36864 records, each
    // checked with 12 tray bytes.
    for (int unit = 0; unit < 256; ++unit) {
        for (BYTE triFold : {0, 1, 255}) {
            for (BYTE faceDown : {0, 1, 2, 255}) {
                for (BYTE optional : {0, 1, 255}) {
                    for (BYTE mainFeed : {0, 1, 2, 255}) {
                        io.bytes[1] = static_cast<BYTE>(unit);
                        io.bytes[3] = triFold;
                        io.bytes[4] = faceDown;
                        io.bytes[5] = optional;
                        io.bytes[7] = mainFeed;
                        const BYTE u = io.bytes[1];
                        SCOPED_TRACE(testing::Message()
                                     << "io[1]=" << unit << " io[3]=" << int(triFold) << " io[4]=" << int(faceDown)
                                     << " io[5]=" << int(optional) << " io[7]=" << int(mainFeed));

                        // The test expects tri-fold to need a nonzero byte 3 and a unit code
                        // outside 0, 1, 2, 5, 6 and 7. These are the same codes that make trays 3
                        // and 4 unusable below.
                        EXPECT_EQ(IsTriFoldUnavailable(io), triFold == 0 || OneOf(u, {0, 1, 2, 5, 6, 7}));

                        for (BYTE tray : trayValues) {
                            bool output = false;
                            // Byte 4 decides the first two trays, with 1 and 0 giving opposite
                            // answers, so 2 and 255 leave both usable. Tray 7 is refused for every
                            // unit code except 6 and 8 upward.
                            if (tray == 1) output = faceDown == 1;
                            if (tray == 2) output = faceDown == 0;
                            if (tray == 3 || tray == 4) output = OneOf(u, {0, 1, 2, 5, 6, 7});
                            if (tray == 7) output = OneOf(u, {0, 1, 2, 3, 4, 5, 7});
                            EXPECT_EQ(IsOutputTrayUnavailable(tray, io), output) << "OutputTray " << int(tray);

                            bool cover = optional == 0;
                            if (tray == 0) cover = false;
                            if (tray == 1) cover = mainFeed == 1 || optional == 0;
                            if (tray == 2) cover = mainFeed == 0 || optional == 0;
                            EXPECT_EQ(IsCoverTrayUnavailable(tray, io), cover) << "cover tray " << int(tray);

                            // The perfect binder counts as fitted for unit 5 and for codes from 8
                            // up. This fall-through value is overwritten for trays 1 and 2, and
                            // tray 1's answer ignores the unit.
                            bool pbCover = OneOf(u, {0, 1, 2, 3, 4, 6, 7});
                            if (tray == 1) pbCover = mainFeed == 1;
                            if (tray == 2) pbCover = mainFeed == 0 || OneOf(u, {0, 1, 2, 3, 4, 6, 7});
                            EXPECT_EQ(IsPbCoverTrayUnavailable(tray, io), pbCover) << "PbCoverSheetTray " << int(tray);
                        }
                    }
                }
            }
        }
    }
}

TEST(HardwarePredicates, NamedCases)
{
    InstallableOptionsRecord io{};
    // Auto, AutoStacker and WideStacker are never refused.
    for (BYTE b : {0, 6, 255}) {
        io.bytes[1] = b;
        io.bytes[4] = b;
        EXPECT_FALSE(IsOutputTrayUnavailable(OutputTray::Auto, io));
        EXPECT_FALSE(IsOutputTrayUnavailable(OutputTray::AutoStacker, io));
        EXPECT_FALSE(IsOutputTrayUnavailable(OutputTray::WideStacker, io));
    }
    // MassVolume needs unit 6, or a code from 8 up.
    io.bytes[1] = 6;
    EXPECT_FALSE(IsOutputTrayUnavailable(OutputTray::MassVolume, io));
    io.bytes[1] = 8;
    EXPECT_FALSE(IsOutputTrayUnavailable(OutputTray::MassVolume, io));
    EXPECT_FALSE(IsOutputTrayUnavailable(OutputTray::Top, io));
    io.bytes[1] = 7;
    EXPECT_TRUE(IsOutputTrayUnavailable(OutputTray::MassVolume, io));

    // The perfect binder's Standard cover tray depends on the main tray alone.
    io = InstallableOptionsRecord{};
    io.bytes[7] = 0;
    EXPECT_FALSE(IsPbCoverTrayUnavailable(PbCoverSheetTray::Standard, io));
    io.bytes[7] = 1;
    EXPECT_TRUE(IsPbCoverTrayUnavailable(PbCoverSheetTray::Standard, io));
    // Byte 7 is still 1, so MassFeedTray is not refused for the main tray. Unit 5 counts as a
    // perfect binder, which clears both MassFeedTray and CoverTray.
    io.bytes[1] = 5;
    EXPECT_FALSE(IsPbCoverTrayUnavailable(PbCoverSheetTray::MassFeedTray, io));
    EXPECT_FALSE(IsPbCoverTrayUnavailable(PbCoverSheetTray::CoverTray, io));

    // Without the optional trays every cover tray but Off is refused.
    io = InstallableOptionsRecord{};
    // A main tray byte of 2 matches neither 0 nor 1, and byte 5 stays zero. So the missing
    // optional trays alone refuse each tray in the loop.
    io.bytes[7] = 2;
    for (BYTE tray = FrontCover::Standard; tray <= FrontCover::Tray3; ++tray) {
        EXPECT_TRUE(IsCoverTrayUnavailable(tray, io)) << int(tray);
    }
    EXPECT_FALSE(IsCoverTrayUnavailable(FrontCover::Off, io));
}

}  // namespace
