/*
 * Tests for the four job-handling setters, each run through RunSetter on a fixture record in which
 * every field these setters switch off starts switched on. Each test sets one value and checks
 * both the fields the rules should reset and the ones they must leave. Loops call SetUp again so
 * each case starts from the same record. A fourth argument to RunSetter names fields held as the
 * caller's; the tests expect the rules to leave those alone.
 */
#include <gtest/gtest.h>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using namespace rule_test_support;

// Every field the four setters switch off, switched on.
class JobHandlingSetters : public RuleTest {
protected:
    void SetUp() override
    {
        record = GetDefaultSettings();
        // Each listed field holds a value that some rule of these setters resets, so a rule that
        // fails to act shows up as an unchanged field.
        Put(record, {FrontCover::Tray2, BackCover::Tray1, BookletPages::OnlyCover, OutputDev::Archive, TrayPPS::True,
                     PrivatePrinting::True, Delegation::True, JobSplitting::ByPages, FoldMode::NonFold,
                     MixedPageSize::True, PerfectBinding::OneInOne, HeaderPage::True});
    }
};

TEST_F(JobHandlingSetters, TheFirstValueOnlyStores)
{
    // Each setter gets a value its rules ignore. Delegation::False and JobSplitting::Off end at
    // the early returns, and Print and False match no condition in SetOutputDev or
    // SetPrivatePrinting. So only the four own fields may differ afterwards.
    const SettingsRecord before = record;
    RunSetter(record, &SetDelegation, Delegation::False);
    RunSetter(record, &SetJobSplitting, JobSplitting::Off);
    RunSetter(record, &SetOutputDev, OutputDev::Print);
    RunSetter(record, &SetPrivatePrinting, PrivatePrinting::False);
    EXPECT_EQ(ChangedFields(before, record),
              (FieldNames{"OutputDev", "PrivatePrinting", "Delegation", "JobSplitting"}));
}

TEST_F(JobHandlingSetters, DelegationExcludesCoversCoverPagesArchivingAndTrayPerPage)
{
    RunSetter(record, &SetDelegation, Delegation::True);
    EXPECT_EQ(Get(record, FieldId::FrontCover), FrontCover::Off);
    EXPECT_EQ(Get(record, FieldId::BackCover), BackCover::Off);
    EXPECT_EQ(Get(record, FieldId::BookletPages), BookletPages::All);
    EXPECT_EQ(Get(record, FieldId::OutputDev), OutputDev::Print);
    EXPECT_EQ(Get(record, FieldId::TrayPPS), TrayPPS::False);
    // Delegation leaves private printing, splitting and perfect binding.
    EXPECT_EQ(Get(record, FieldId::PrivatePrinting), PrivatePrinting::True);
    EXPECT_EQ(Get(record, FieldId::JobSplitting), JobSplitting::ByPages);
    EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::OneInOne);
}

TEST_F(JobHandlingSetters, JobSplittingByPagesOrByCopies)
{
    for (BYTE splitting : {JobSplitting::ByPages, JobSplitting::ByCopies}) {
        // SetUp restores the fixture, because the first pass leaves the covers and the other
        // fields already switched off.
        SetUp();
        RunSetter(record, &SetJobSplitting, splitting);
        EXPECT_EQ(Get(record, FieldId::FrontCover), FrontCover::Off);
        EXPECT_EQ(Get(record, FieldId::BackCover), BackCover::Off);
        EXPECT_EQ(Get(record, FieldId::BookletPages), BookletPages::All);
        EXPECT_EQ(Get(record, FieldId::PrivatePrinting), PrivatePrinting::False);
        EXPECT_EQ(Get(record, FieldId::OutputDev), OutputDev::Print);
        EXPECT_EQ(Get(record, FieldId::TrayPPS), TrayPPS::False);
        EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
        EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::Off);
        // SetJobSplitting has no rule on delegation, so the fixture's True stays.
        EXPECT_EQ(Get(record, FieldId::Delegation), Delegation::True);
    }
}

// The cover exclusions of delegation and splitting give way to a front
// cover the caller chose, and still apply to everything else.
TEST_F(JobHandlingSetters, ALockedFrontCoverStays)
{
    // FrontCover is passed as a caller's field, so Tray2 survives while the setter's other
    // exclusions still act.
    RunSetter(record, &SetDelegation, Delegation::True, {FieldId::FrontCover});
    EXPECT_EQ(Get(record, FieldId::FrontCover), FrontCover::Tray2);
    EXPECT_EQ(Get(record, FieldId::BackCover), BackCover::Off);
    EXPECT_EQ(Get(record, FieldId::TrayPPS), TrayPPS::False);

    SetUp();
    RunSetter(record, &SetJobSplitting, JobSplitting::ByCopies, {FieldId::FrontCover});
    EXPECT_EQ(Get(record, FieldId::FrontCover), FrontCover::Tray2);
    EXPECT_EQ(Get(record, FieldId::BackCover), BackCover::Off);
    EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::Off);
}

TEST_F(JobHandlingSetters, SplittingClearsMixedPageSizesOnlyWithoutFolding)
{
    // Half is not NonFold, so rule 7 of SetJobSplitting skips and MixedPageSize stays True. The
    // second run needs no SetUp because the first left the field True.
    Put(record, {FoldMode::Half});
    RunSetter(record, &SetJobSplitting, JobSplitting::ByCopies);
    EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::True);

    Put(record, {FoldMode::NonFold});
    RunSetter(record, &SetJobSplitting, JobSplitting::ByCopies);
    EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
}

TEST_F(JobHandlingSetters, OutputDevice)
{
    struct Case {
        OutputDev::Value device;
        BYTE privatePrinting;
        PrivatePrinting::Value privateAfter;
        HeaderPage::Value headerAfter;
    };
    // In the third case EngineData is outside SetOutputDev's private-printing rule, so True stays,
    // while its header-page rule clears HeaderPage. The two archiving devices keep HeaderPage
    // True.
    const Case cases[] = {
        {OutputDev::Archive, PrivatePrinting::True, PrivatePrinting::False, HeaderPage::True},
        {OutputDev::PrintArchive, PrivatePrinting::HideJobName, PrivatePrinting::False, HeaderPage::True},
        {OutputDev::EngineData, PrivatePrinting::True, PrivatePrinting::True, HeaderPage::False},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        SetUp();
        Put(record, {{FieldId::PrivatePrinting, c.privatePrinting}});
        RunSetter(record, &SetOutputDev, c.device);
        EXPECT_EQ(Get(record, FieldId::PrivatePrinting), c.privateAfter);
        EXPECT_EQ(Get(record, FieldId::HeaderPage), c.headerAfter);
        EXPECT_EQ(Get(record, FieldId::Delegation), Delegation::False);
        EXPECT_EQ(Get(record, FieldId::JobSplitting), JobSplitting::Off);
        EXPECT_EQ(Get(record, FieldId::OutputDev), c.device);
    }
}

TEST_F(JobHandlingSetters, ArchivingGivesWayOnlyWhereTheOtherFieldIsLocked)
{
    // Delegation is locked, so SetOutputDev's delegation rule cannot act and Archive stays beside
    // Delegation::True. Splitting and private printing are unlocked and get reset.
    RunSetter(record, &SetOutputDev, OutputDev::Archive, {FieldId::Delegation});
    EXPECT_EQ(Get(record, FieldId::OutputDev), OutputDev::Archive);
    EXPECT_EQ(Get(record, FieldId::Delegation), Delegation::True);
    EXPECT_EQ(Get(record, FieldId::JobSplitting), JobSplitting::Off);
    EXPECT_EQ(Get(record, FieldId::PrivatePrinting), PrivatePrinting::False);

    // The other way round, private printing moves the output device.
    RunSetter(record, &SetPrivatePrinting, PrivatePrinting::True);
    EXPECT_EQ(Get(record, FieldId::OutputDev), OutputDev::Print);
}

TEST_F(JobHandlingSetters, PrivatePrinting)
{
    struct Case {
        PrivatePrinting::Value value;
        OutputDev::Value device;
        OutputDev::Value deviceAfter;
        BookletPages::Value pagesAfter;
    };
    // In the second case HideJobName still moves PrintArchive to Print but keeps
    // ArchiveExceptCover. In the third, EngineData is not an archiving device and stays, while
    // True still resets the booklet pages.
    const Case cases[] = {
        {PrivatePrinting::True, OutputDev::Archive, OutputDev::Print, BookletPages::All},
        {PrivatePrinting::HideJobName, OutputDev::PrintArchive, OutputDev::Print, BookletPages::ArchiveExceptCover},
        {PrivatePrinting::True, OutputDev::EngineData, OutputDev::EngineData, BookletPages::All},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.value));
        SetUp();
        Put(record, {c.device, BookletPages::ArchiveExceptCover});
        RunSetter(record, &SetPrivatePrinting, c.value);
        EXPECT_EQ(Get(record, FieldId::OutputDev), c.deviceAfter);
        EXPECT_EQ(Get(record, FieldId::BookletPages), c.pagesAfter);
        // The fixture's ByPages is cleared in every case, because the splitting rule takes True
        // and HideJobName alike.
        EXPECT_EQ(Get(record, FieldId::JobSplitting), JobSplitting::Off);
    }
}

}  // namespace
