#include <gtest/gtest.h>

#include "rules/setter_test_run.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using Strings = std::vector<std::string>;

// Every field the four setters switch off, switched on.
class JobHandlingSetters : public testing::Test, protected SetterTestRun {
protected:
    void SetUp() override
    {
        record = GetDefaultSettings();
        Put(FieldId::FrontCover, FrontCover::Tray2);
        Put(FieldId::BackCover, BackCover::Tray1);
        Put(FieldId::BookletPages, BookletPages::OnlyCover);
        Put(FieldId::OutputDev, OutputDev::Archive);
        Put(FieldId::TrayPPS, TrayPPS::True);
        Put(FieldId::PrivatePrinting, PrivatePrinting::True);
        Put(FieldId::Delegation, Delegation::True);
        Put(FieldId::JobSplitting, JobSplitting::ByPages);
        Put(FieldId::FoldMode, FoldMode::NonFold);
        Put(FieldId::MixedPageSize, MixedPageSize::True);
        Put(FieldId::PerfectBinding, PerfectBinding::OneInOne);
        Put(FieldId::HeaderPage, HeaderPage::True);
    }
};

TEST_F(JobHandlingSetters, TheFirstValueOnlyStores)
{
    const SettingsRecord before = record;
    RunSetter(&SetDelegation, Delegation::False);
    RunSetter(&SetJobSplitting, JobSplitting::Off);
    RunSetter(&SetOutputDev, OutputDev::Print);
    RunSetter(&SetPrivatePrinting, PrivatePrinting::False);
    EXPECT_EQ(ChangedFields(before, record), (Strings{"OutputDev", "PrivatePrinting", "Delegation", "JobSplitting"}));
}

TEST_F(JobHandlingSetters, DelegationExcludesCoversCoverPagesArchivingAndTrayPerPage)
{
    RunSetter(&SetDelegation, Delegation::True);
    EXPECT_EQ(Get(FieldId::FrontCover), FrontCover::Off);
    EXPECT_EQ(Get(FieldId::BackCover), BackCover::Off);
    EXPECT_EQ(Get(FieldId::BookletPages), BookletPages::All);
    EXPECT_EQ(Get(FieldId::OutputDev), OutputDev::Print);
    EXPECT_EQ(Get(FieldId::TrayPPS), TrayPPS::False);
    // Delegation leaves private printing, splitting and perfect binding.
    EXPECT_EQ(Get(FieldId::PrivatePrinting), PrivatePrinting::True);
    EXPECT_EQ(Get(FieldId::JobSplitting), JobSplitting::ByPages);
    EXPECT_EQ(Get(FieldId::PerfectBinding), PerfectBinding::OneInOne);
}

TEST_F(JobHandlingSetters, JobSplittingByPagesOrByCopies)
{
    for (BYTE splitting : {JobSplitting::ByPages, JobSplitting::ByCopies}) {
        SetUp();
        RunSetter(&SetJobSplitting, splitting);
        EXPECT_EQ(Get(FieldId::FrontCover), FrontCover::Off);
        EXPECT_EQ(Get(FieldId::BackCover), BackCover::Off);
        EXPECT_EQ(Get(FieldId::BookletPages), BookletPages::All);
        EXPECT_EQ(Get(FieldId::PrivatePrinting), PrivatePrinting::False);
        EXPECT_EQ(Get(FieldId::OutputDev), OutputDev::Print);
        EXPECT_EQ(Get(FieldId::TrayPPS), TrayPPS::False);
        EXPECT_EQ(Get(FieldId::MixedPageSize), MixedPageSize::False);
        EXPECT_EQ(Get(FieldId::PerfectBinding), PerfectBinding::Off);
        EXPECT_EQ(Get(FieldId::Delegation), Delegation::True);
    }
}

// The cover exclusions of delegation and splitting give way to a front
// cover the caller chose, and still apply to everything else.
TEST_F(JobHandlingSetters, ALockedFrontCoverStays)
{
    RunSetter(&SetDelegation, Delegation::True, {FieldId::FrontCover});
    EXPECT_EQ(Get(FieldId::FrontCover), FrontCover::Tray2);
    EXPECT_EQ(Get(FieldId::BackCover), BackCover::Off);
    EXPECT_EQ(Get(FieldId::TrayPPS), TrayPPS::False);

    SetUp();
    RunSetter(&SetJobSplitting, JobSplitting::ByCopies, {FieldId::FrontCover});
    EXPECT_EQ(Get(FieldId::FrontCover), FrontCover::Tray2);
    EXPECT_EQ(Get(FieldId::BackCover), BackCover::Off);
    EXPECT_EQ(Get(FieldId::PerfectBinding), PerfectBinding::Off);
}

TEST_F(JobHandlingSetters, SplittingClearsMixedPageSizesOnlyWithoutFolding)
{
    Put(FieldId::FoldMode, FoldMode::Half);
    RunSetter(&SetJobSplitting, JobSplitting::ByCopies);
    EXPECT_EQ(Get(FieldId::MixedPageSize), MixedPageSize::True);

    Put(FieldId::FoldMode, FoldMode::NonFold);
    RunSetter(&SetJobSplitting, JobSplitting::ByCopies);
    EXPECT_EQ(Get(FieldId::MixedPageSize), MixedPageSize::False);
}

TEST_F(JobHandlingSetters, OutputDevice)
{
    struct Case {
        OutputDev::Value device;
        BYTE privatePrinting;
        PrivatePrinting::Value privateAfter;
        HeaderPage::Value headerAfter;
    };
    const Case cases[] = {
        {OutputDev::Archive, PrivatePrinting::True, PrivatePrinting::False, HeaderPage::True},
        {OutputDev::PrintArchive, PrivatePrinting::HideJobName, PrivatePrinting::False, HeaderPage::True},
        {OutputDev::EngineData, PrivatePrinting::True, PrivatePrinting::True, HeaderPage::False},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        SetUp();
        Put(FieldId::PrivatePrinting, c.privatePrinting);
        RunSetter(&SetOutputDev, c.device);
        EXPECT_EQ(Get(FieldId::PrivatePrinting), c.privateAfter);
        EXPECT_EQ(Get(FieldId::HeaderPage), c.headerAfter);
        EXPECT_EQ(Get(FieldId::Delegation), Delegation::False);
        EXPECT_EQ(Get(FieldId::JobSplitting), JobSplitting::Off);
        EXPECT_EQ(Get(FieldId::OutputDev), c.device);
    }
}

TEST_F(JobHandlingSetters, ArchivingGivesWayOnlyWhereTheOtherFieldIsLocked)
{
    RunSetter(&SetOutputDev, OutputDev::Archive, {FieldId::Delegation});
    EXPECT_EQ(Get(FieldId::OutputDev), OutputDev::Archive);
    EXPECT_EQ(Get(FieldId::Delegation), Delegation::True);
    EXPECT_EQ(Get(FieldId::JobSplitting), JobSplitting::Off);
    EXPECT_EQ(Get(FieldId::PrivatePrinting), PrivatePrinting::False);

    // The other way round, private printing moves the output device.
    RunSetter(&SetPrivatePrinting, PrivatePrinting::True);
    EXPECT_EQ(Get(FieldId::OutputDev), OutputDev::Print);
}

TEST_F(JobHandlingSetters, PrivatePrinting)
{
    struct Case {
        PrivatePrinting::Value value;
        OutputDev::Value device;
        OutputDev::Value deviceAfter;
        BookletPages::Value pagesAfter;
    };
    const Case cases[] = {
        {PrivatePrinting::True, OutputDev::Archive, OutputDev::Print, BookletPages::All},
        {PrivatePrinting::HideJobName, OutputDev::PrintArchive, OutputDev::Print, BookletPages::ArchiveExceptCover},
        {PrivatePrinting::True, OutputDev::EngineData, OutputDev::EngineData, BookletPages::All},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.value));
        SetUp();
        Put(FieldId::OutputDev, c.device);
        Put(FieldId::BookletPages, BookletPages::ArchiveExceptCover);
        RunSetter(&SetPrivatePrinting, c.value);
        EXPECT_EQ(Get(FieldId::OutputDev), c.deviceAfter);
        EXPECT_EQ(Get(FieldId::BookletPages), c.pagesAfter);
        EXPECT_EQ(Get(FieldId::JobSplitting), JobSplitting::Off);
    }
}

}  // namespace
