// The safety net of the correction rules: every setter, called with every
// value of its table on random records, random installed hardware (or none)
// and random caller locks, must return, leave the lock list as it found it,
// store its own value, and leave every field the caller locked alone (the
// output tray and output face aside, which two rules set even when locked).
// It holds for setters without rules and must keep holding as rules are
// added.  VESSA_SETTER_ROUNDS raises the number of random cases per value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "rules/correction_context.h"
#include "rules/random_settings.h"
#include "rules/setters.h"
#include "settings/settings_fields.h"

namespace {

using namespace random_settings;

// One entry per setter: the macros below fill exactly one of the four function pointers and leave
// the rest null. Call::Store and Call::Run test each pointer in turn, so an entry with two
// pointers set would be stored and run twice.
struct SetterUnderTest {
    const char* name;
    FieldId field;
    void (*option)(SettingsRecord&, BYTE, CorrectionContext&);
    void (*u16)(SettingsRecord&, WORD, CorrectionContext&);
    void (*u32)(SettingsRecord&, DWORD, CorrectionContext&);
    void (*text)(SettingsRecord&, const char*, CorrectionContext&);
};

// #Name becomes the printed name and Set##Name the function. Each table entry therefore needs a
// FieldId enumerator and a setter function of exactly that name.
#define OPTION(Name)                                                                                                   \
    SetterUnderTest { #Name, FieldId::Name, &Set##Name, nullptr, nullptr, nullptr }
#define U16(Name)                                                                                                      \
    SetterUnderTest { #Name, FieldId::Name, nullptr, &Set##Name, nullptr, nullptr }
#define U32(Name)                                                                                                      \
    SetterUnderTest { #Name, FieldId::Name, nullptr, nullptr, &Set##Name, nullptr }
#define TEXT(Name)                                                                                                     \
    SetterUnderTest { #Name, FieldId::Name, nullptr, nullptr, nullptr, &Set##Name }

// Besides naming the setters under test, CheckOneCase walks this table to choose which other
// fields the caller locks. A field left out here is never tested and never locked.
const SetterUnderTest kSetters[] = {
    OPTION(OutputTray),
    OPTION(JogMode),
    OPTION(Imposition),
    OPTION(ReverseOrder),
    OPTION(FoldInOut),
    OPTION(BookletSplitting),
    OPTION(FoldMode),
    OPTION(RotateBigPages),
    OPTION(ScaleToFit),
    OPTION(ImageRotation),
    OPTION(FormPrintPattern),
    OPTION(FormFrontBackSep),
    OPTION(StapleMode),
    OPTION(PunchMode),
    OPTION(JobSepSheet),
    OPTION(Collate),
    OPTION(Duplex),
    OPTION(FrontCover),
    OPTION(BackCover),
    OPTION(PbBodyDuplex),
    OPTION(Delegation),
    OPTION(JobSplitting),
    OPTION(OutputDev),
    OPTION(PrivatePrinting),
    OPTION(BookletPages),
    OPTION(Screening),
    OPTION(ScreenFreq),
    OPTION(ShiftFrontBack),
    OPTION(InputSlot),
    U16(Zoom),
    OPTION(SealEnvelope),
    OPTION(EnvelopeIncludeContents),
    OPTION(ContentDuplex),
    OPTION(EnvelopeDuplex),
    OPTION(Form1),
    OPTION(Form2),
    OPTION(Prepend),
    OPTION(Append),
    OPTION(PrintPosition),
    OPTION(PerfectBinding),
    OPTION(PbCoverSheetTray),
    OPTION(PbCoverPaperType),
    OPTION(PbCoverDuplex),
    OPTION(PbBodyPaperSize),
    OPTION(PbBodySheetTray),
    OPTION(HeaderPage),
    U32(GutterDistance),
    U32(CreepCompensation),
    OPTION(GutterAutoReducing),
    OPTION(ImpositionDirection),
    OPTION(JobSepSheetTray),
    OPTION(NupPageOrder),
    OPTION(NupPagesPerSheet),
    U32(BarcodeAreaDefinition),
    OPTION(LineSmoothing),
    OPTION(WaitAfterProof),
    OPTION(BarcodeAreaProof),
    OPTION(EnvelopeProofPrint),
    OPTION(Resolution),
    OPTION(DraftMode),
    OPTION(EnvelopeProcessing),
    OPTION(MediaType),
    OPTION(SimplexPrintSpeedPriority),
    OPTION(ContinuousOutput),
    OPTION(TrayPPS),
    OPTION(PageSize),
    U32(CustomPageSizeWidth),
    U32(CustomPageSizeHeight),
    OPTION(PageSizeType),
    TEXT(PageSizeName),
    OPTION(DuplexSmallPages),
    OPTION(DuplexBigPages),
    OPTION(FinishSide),
    OPTION(TargetPaperSize),
    OPTION(Orientation),
    OPTION(OutputFace),
    OPTION(MixedPageSize),
};
// The count has to be raised by hand whenever a setter is added. The assert then fails until the
// new entry is written into the table.
static_assert(std::size(kSetters) == 77, "every setter of the record");

#undef OPTION
#undef U16
#undef U32
#undef TEXT

// Values of the numeric setters: the table's ends, the values rules name,
// and numbers far outside every range.
const std::vector<DWORD>& NumberValues(FieldId field)
{
    // Zoom goes through a WORD setter, so 65535 is the largest value it can receive. The other
    // lists reach 0xFFFFFFFF, the largest DWORD.
    static const std::vector<DWORD> zoom = {0, 1, 99, 100, 101, 1000, 65535};
    static const std::vector<DWORD> lengths = {0, 100, 1000, 2000, 20000, 20001, 50800, 0xFFFFFFFFu};
    static const std::vector<DWORD> sizes = {0, 90000, 148000, 210000, 297000, 300000, 60000000, 0xFFFFFFFFu};
    static const std::vector<DWORD> barcode = {0, 1, 0xFFFFFFFFu};
    // GutterDistance and CreepCompensation get no case of their own. They fall through to the
    // lengths list.
    if (field == FieldId::Zoom) return zoom;
    if (field == FieldId::BarcodeAreaDefinition) return barcode;
    if (field == FieldId::CustomPageSizeWidth || field == FieldId::CustomPageSizeHeight) return sizes;
    return lengths;
}

const std::vector<std::string>& TextValues()
{
    // An empty string, two ordinary names and a 300-character string. The test adds a null text on
    // top of these.
    static const std::vector<std::string> texts = {"", "Letter", "A4 (210 x 297 mm)", std::string(300, 'n')};
    return texts;
}

// Any missing, non-numeric, zero or negative value falls back to 12 rounds. For example, "abc"
// makes atoi return 0, giving 12, while "50" gives 50.
int Rounds()
{
    const char* text = std::getenv("VESSA_SETTER_ROUNDS");
    const int rounds = text != nullptr ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 12;
}

// setter refers into kSetters and text into the static TextValues list. Both tables live for the
// whole run, so a Call can be kept in a vector.
struct Call {
    const SetterUnderTest& setter;
    DWORD number;             // the option index or the number
    const std::string* text;  // PageSizeName; null passes a null text

    // Writes the value straight into the record without running any rule. It stands in for the
    // caller's own write, and it builds the expected bytes of the setter's field. The BYTE and
    // WORD casts do not cut option values, which stop at OptionLimit, or zoom values, which stop
    // at 65535.
    void Store(SettingsRecord& record) const
    {
        if (setter.option) record.SetIndex(setter.field, static_cast<BYTE>(number));
        if (setter.u16) record.SetU16(setter.field, static_cast<WORD>(number));
        if (setter.u32) record.SetU32(setter.field, number);
        if (setter.text) record.SetText(setter.field, text ? text->c_str() : nullptr);
    }
    // Passes the same value that Store would write, so comparing the two shows whether the setter
    // kept its own value.
    void Run(SettingsRecord& record, CorrectionContext& context) const
    {
        if (setter.option) setter.option(record, static_cast<BYTE>(number), context);
        if (setter.u16) setter.u16(record, static_cast<WORD>(number), context);
        if (setter.u32) setter.u32(record, number, context);
        if (setter.text) setter.text(record, text ? text->c_str() : nullptr, context);
    }
};

// Copies the field's raw bytes at the length the record gives. Comparisons are therefore byte for
// byte and catch any change, including in text fields.
std::vector<BYTE> FieldBytes(const SettingsRecord& record, FieldId field)
{
    const BYTE* p = record.FieldBytes(field);
    return std::vector<BYTE>(p, p + SettingsRecord::FieldLength(field));
}

// The two fields that rules set without the lock test.
bool SetEvenWhenLocked(FieldId field) { return field == FieldId::OutputTray || field == FieldId::OutputFace; }

// Each case is built only from rng, so the seed printed by the test reproduces it exactly.
void CheckOneCase(const Call& call, std::mt19937& rng)
{
    SettingsRecord record = RandomRecord(rng);
    InstallableOptionsRecord hardware = RandomHardware(rng);
    // Sometimes no hardware is passed at all, which tests the rules that have to skip when io is
    // null.
    const InstallableOptionsRecord* io = Chance(rng, 30) ? nullptr : &hardware;
    // The copy is made before the context sees the hardware, so any write through io during the
    // setter shows up at the end.
    const InstallableOptionsRecord hardwareBefore = hardware;

    // The context is created before the caller's write and locks. The snapshot copied below is
    // taken after them, so only the setter's own work is judged.
    CorrectionContext context = CreateCorrectionContext(record, io);

    // The starting operation writes and locks its fields, sometimes the
    // setter's own field among them, before it calls the setter.
    std::vector<FieldId> callerLocks;
    // Stores the value the setter is about to receive and locks it, as a caller that writes its
    // field first would do.
    if (Chance(rng, 30)) {
        call.Store(record);
        callerLocks.push_back(call.setter.field);
    }
    // lockPercent is drawn once per case, from 0 to 29. Some cases lock almost nothing and others
    // lock many fields.
    const int lockPercent = static_cast<int>(rng() % 30);
    for (const SetterUnderTest& other : kSetters) {
        if (other.field != call.setter.field && Chance(rng, lockPercent)) callerLocks.push_back(other.field);
    }
    // These two fields have no entry in kSetters, so they are added here. Locks on them are
    // covered too.
    for (FieldId field : {FieldId::CustomTargetPaperSizeWidth, FieldId::CustomTargetPaperSizeHeight}) {
        if (Chance(rng, lockPercent)) callerLocks.push_back(field);
    }
    std::shuffle(callerLocks.begin(), callerLocks.end(), rng);
    // Sometimes the first field is locked a second time. This checks that the setter leaves a lock
    // list holding a duplicate exactly as it was.
    if (!callerLocks.empty() && Chance(rng, 10)) callerLocks.push_back(callerLocks.front());
    for (FieldId field : callerLocks) AppendToLockList(context, field);

    // lockedBefore follows the order of callerLocks, so index i in the loop below matches in both.
    std::vector<std::vector<BYTE>> lockedBefore;
    for (FieldId field : callerLocks) lockedBefore.push_back(FieldBytes(record, field));
    // The lock list is compared as a whole. Order, length and duplicates must all come back
    // unchanged.
    const std::vector<FieldId> entriesBefore = context.lockList.entries;
    const SettingsRecord snapshotBefore = *context.snapshot;

    call.Run(record, context);

    EXPECT_EQ(context.lockList.entries, entriesBefore) << "the lock list is not as the setter found it";
    for (size_t i = 0; i < callerLocks.size(); ++i) {
        // Output tray and output face are set by rules even when locked, so a locked copy of
        // either may legitimately change.
        if (SetEvenWhenLocked(callerLocks[i])) continue;
        EXPECT_EQ(FieldBytes(record, callerLocks[i]), lockedBefore[i])
            << "caller-locked field " << GetFieldInfo(callerLocks[i]).name << " changed";
    }
    // The expected value is Store applied to a copy of the record after the run. Only the setter's
    // own field is compared, so any other change the rules made is ignored here.
    if (!SetEvenWhenLocked(call.setter.field)) {
        SettingsRecord expected = record;
        call.Store(expected);
        EXPECT_EQ(FieldBytes(record, call.setter.field), FieldBytes(expected, call.setter.field))
            << "the setter's own field does not hold its value";
    }
    // The snapshot the context holds must not be touched by the setter, byte for byte.
    EXPECT_EQ(std::memcmp(context.snapshot->bytes, snapshotBefore.bytes, kSettingsRecordSize), 0)
        << "the snapshot changed";
    EXPECT_EQ(std::memcmp(hardware.bytes, hardwareBefore.bytes, sizeof hardware.bytes), 0)
        << "the hardware bytes changed";
    DestroyCorrectionContext(context);
}

// gtest uses this to print the parameter in failure messages.
void PrintTo(const SetterUnderTest& setter, std::ostream* out) { *out << "Set" << setter.name; }

class SetterProperty : public testing::TestWithParam<SetterUnderTest> {};

TEST_P(SetterProperty, EveryValueOnRandomRecordsKeepsTheLockDiscipline)
{
    const SetterUnderTest& setter = GetParam();
    std::vector<Call> calls;
    if (setter.option) {
        // Option setters are tried with every index from 0 up to and including OptionLimit.
        for (DWORD v = 0; v <= OptionLimit(setter.field); ++v) calls.push_back(Call{setter, v, nullptr});
    } else if (setter.text) {
        // A null text is tried first, then each text from TextValues.
        calls.push_back(Call{setter, 0, nullptr});
        for (const std::string& text : TextValues()) calls.push_back(Call{setter, 0, &text});
    } else {
        for (DWORD v : NumberValues(setter.field)) calls.push_back(Call{setter, v, nullptr});
    }

    const int rounds = Rounds();
    for (const Call& call : calls) {
        for (int round = 0; round < rounds; ++round) {
            // The seed mixes field, value, text length and round. For example, field index 2,
            // number 3, no text and round 1 give 200006 + 393 + 0 + 1 = 200400. Large numbers wrap
            // around in unsigned arithmetic, which only changes the seed.
            const unsigned seed = static_cast<unsigned>(FieldIndex(setter.field) * 100003u + call.number * 131u +
                                                        (call.text ? call.text->size() : 0) + round);
            std::mt19937 rng(seed);
            SCOPED_TRACE(testing::Message()
                         << "Set" << setter.name << " value " << call.number
                         << (call.text ? " text of " + std::to_string(call.text->size()) : "") << " seed " << seed);
            CheckOneCase(call, rng);
            // Stops at the first failing case, so one broken setter reports one seed instead of
            // thousands of failures.
            if (HasFailure()) return;
        }
    }
}

// Each instance is named Set plus the setter's name, the same text PrintTo uses.
INSTANTIATE_TEST_SUITE_P(AllSetters, SetterProperty, testing::ValuesIn(kSetters),
                         [](const testing::TestParamInfo<SetterUnderTest>& info) {
                             return std::string("Set") + info.param.name;
                         });

}  // namespace
