/*
 * Tests the helper object a UI plug-in calls to list features and options, read the current
 * selections and set new ones, against a two-feature PPD. The fixture parses the PPD, builds a
 * DEVMODE for it, points a UiDriverState at the PPD, the UI object and the DEVMODE, loads the
 * selections, and only then creates the helper over that state. Every call goes through `use`, the
 * one OEMUIOBJ the state knows. Selections stay in the state until StoreDriverSelections writes
 * them into the DEVMODE's private bytes. The fields of state.script inject conflicts, refused
 * lists, odd answers and stores that report a change.
 */
#include "pssim/ui_helpers.h"

#include <gtest/gtest.h>

#include "pssim/driver_devmode.h"

namespace {

// Two PickOne features: PageSize, with A4 as its default, and KVStapleMode, which has no default
// line; the tests below expect NonStaple to be selected at the start.
const char kPpd[] = "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
                    "*PageSize Letter: \"letter\"\n*PageSize A4: \"a4\"\n*CloseUI: *PageSize\n"
                    "*OpenUI *KVStapleMode: PickOne\n"
                    "*KVStapleMode NonStaple: \"\"\n*KVStapleMode 2Staples: \"staple\"\n*CloseUI: *KVStapleMode\n";

class UiHelpers : public testing::Test {
protected:
    // The order matters: LoadDriverSelections reads state.ppd and state.devmode, and the helper
    // keeps &state, so the state must be wired before either runs.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(ParsePpd(kPpd, ppd, error)) << error;
        devmode = MakeDriverDevmode(ppd, u"P", 0);
        state.ppd = &ppd;
        state.uiObject = &use;
        state.devmode = &devmode;
        LoadDriverSelections(state);
        helper = new CoreHelperUI(&state, true);
    }
    // Drops the reference that the new in SetUp gave.
    void TearDown() override { helper->Release(); }

    // The first call has no buffer, so it must fail with E_OUTOFMEMORY and report the size; the
    // second fills a buffer of exactly that size. The result holds only the bytes the helper
    // claimed, so a list without its terminators comes back shorter.
    std::string List(HRESULT (CoreHelperUI::*call)(POEMUIOBJ, DWORD, PSTR, DWORD, PDWORD))
    {
        DWORD needed = 0;
        EXPECT_EQ((helper->*call)(&use, 0, nullptr, 0, &needed), E_OUTOFMEMORY);
        std::string buffer(needed, 'x');
        EXPECT_EQ((helper->*call)(&use, 0, buffer.data(), needed, &needed), S_OK);
        return buffer;
    }

    // result starts at 7 so the test can tell whether SetOptions wrote it. The length passed
    // counts the NUL from c_str, so a string built with embedded NULs ends in one terminator more.
    DWORD Set(const std::string& pairs)
    {
        DWORD result = 7;
        EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, pairs.c_str(),
                                     static_cast<DWORD>(pairs.size() + 1), &result),
                  S_OK);
        return result;
    }

    // The driver's private part, which lies just after the public DEVMODEW; StoreDriverSelections
    // writes the choices there.
    BYTE* Priv() { return devmode.data() + sizeof(DEVMODEW); }

    // With no request list, GetOptions answers the selection of every feature; needed is the
    // answer's length and cuts the buffer down to it.
    std::string Selections()
    {
        char buffer[64] = {};
        DWORD needed = 0;
        EXPECT_EQ(helper->GetOptions(&use, 0, nullptr, 0, buffer, sizeof(buffer), &needed), S_OK);
        return std::string(buffer, needed);
    }

    PpdFile ppd;
    std::vector<BYTE> devmode;
    // Calls with any other OEMUIOBJ are refused (see RefusesCallsItCannotServeAndChangesNothing).
    OEMUIOBJ use{sizeof(OEMUIOBJ), nullptr};
    UiDriverState state;
    CoreHelperUI* helper = nullptr;
};

TEST_F(UiHelpers, ListsAnswerTheNeededSizeWhenTheBufferIsShort)
{
    // 23 = "PageSize" 8+1, plus "KVStapleMode" 12+1, plus the final NUL that ends the list.
    const std::string features("PageSize\0KVStapleMode\0\0", 23);
    DWORD needed = 0;
    EXPECT_EQ(helper->EnumFeatures(&use, 0, nullptr, 0, &needed), E_OUTOFMEMORY);
    EXPECT_EQ(needed, features.size());
    std::string buffer(features.size(), 'x');
    // A buffer one byte short still fails and writes nothing, so the buffer stays all 'x'.
    EXPECT_EQ(helper->EnumFeatures(&use, 0, buffer.data(), needed - 1, &needed), E_OUTOFMEMORY);
    EXPECT_EQ(buffer, std::string(features.size(), 'x'));
    EXPECT_EQ(helper->EnumFeatures(&use, 0, buffer.data(), needed, &needed), S_OK);
    EXPECT_EQ(buffer, features);

    EXPECT_EQ(helper->EnumOptions(&use, 0, "KVStapleMode", nullptr, 0, &needed), E_OUTOFMEMORY);
    // 20 = "NonStaple" 9+1, plus "2Staples" 8+1, plus the final NUL.
    EXPECT_EQ(needed, 20u);
    const char request[] = "KVStapleMode\0Unknown\0";
    // sizeof gives 22, and the implicit NUL ends the request list. The unknown feature is no
    // error: the needed size covers only the KVStapleMode pair, 24 bytes.
    EXPECT_EQ(helper->GetOptions(&use, 0, request, sizeof(request), nullptr, 0, &needed), E_OUTOFMEMORY);
    EXPECT_EQ(needed, std::string("KVStapleMode\0NonStaple\0\0", 24).size());
}

TEST_F(UiHelpers, SetOptionsSelectsAndTheDevmodeFollowsWhenTheDriverStoresIt)
{
    // 36 = 8+1 + 2+1 + 12+1 + 9+1, plus the final NUL.
    EXPECT_EQ(Selections(), std::string("PageSize\0A4\0KVStapleMode\0NonStaple\0\0", 36));
    // The literal is split so that "\0" followed by "2Staples" is not read as the octal escape
    // \02; sizeof counts the implicit NUL that ends the list.
    const char pairs[] = "KVStapleMode\0"
                         "2Staples\0PageSize\0Letter\0";
    DWORD result = 7;
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, pairs, sizeof(pairs), &result), S_OK);
    EXPECT_EQ(result, SETOPTIONS_RESULT_NO_CONFLICT);
    EXPECT_EQ(Selections(), std::string("PageSize\0Letter\0KVStapleMode\0"
                                        "2Staples\0\0",
                                        39));
    const std::vector<BYTE> unstored = MakeDriverDevmode(ppd, u"P", 0);
    EXPECT_EQ(devmode, unstored) << "the DEVMODE changes only when the driver stores it";
    StoreDriverSelections(state);
    // Feature 1, KVStapleMode, now reads option index 1, which is 2Staples.
    EXPECT_EQ(GetDriverOption(reinterpret_cast<DEVMODEW*>(devmode.data()), ppd, 1), 1u);
    EXPECT_EQ(Priv()[160], 1);  // Letter, index 0, encoded
    EXPECT_EQ(Priv()[162], 2);  // 2Staples, index 1
    ASSERT_EQ(state.setOptionsCalls.size(), 1u);
    // The state records each SetOptions buffer byte for byte, terminators included.
    EXPECT_EQ(state.setOptionsCalls[0].buffer, std::string(pairs, sizeof(pairs)));
    // One NUL is the empty list.
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_RESOLVE_CONFLICT, "", 1, &result), S_OK);
}

TEST_F(UiHelpers, RefusesCallsItCannotServeAndChangesNothing)
{
    const char good[] = "KVStapleMode\0"
                        "2Staples\0";
    const char unknownOption[] = "KVStapleMode\0"
                                 "3Staples\0";
    // A list with no NUL at all.
    const char unended[] = {'K', 'V'};
    // KVStapleMode has no option before the list ends, so the names do not pair up.
    const char oddList[] = "PageSize\0Letter\0KVStapleMode\0";
    OEMUIOBJ other{sizeof(OEMUIOBJ), nullptr};
    DWORD result = 0;
    const std::string before = Selections();
    // Each of the next seven calls gets E_INVALIDARG: a foreign UI object, flags 0 (neither keep
    // nor resolve), a null result, a length two short that cuts off both closing NULs, an unknown
    // option, a list with no end, and an odd list. The check after them shows that none of them
    // took effect.
    EXPECT_EQ(helper->SetOptions(&other, SETOPTIONS_FLAG_KEEP_CONFLICT, good, sizeof(good), &result), E_INVALIDARG);
    EXPECT_EQ(helper->SetOptions(&use, 0, good, sizeof(good), &result), E_INVALIDARG);
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, good, sizeof(good), nullptr), E_INVALIDARG);
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, good, sizeof(good) - 2, &result), E_INVALIDARG);
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, unknownOption, sizeof(unknownOption), &result),
              E_INVALIDARG);
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, unended, sizeof(unended), &result), E_INVALIDARG);
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, oddList, sizeof(oddList), &result), E_INVALIDARG);
    EXPECT_EQ(Selections(), before);

    DWORD needed = 0;
    EXPECT_EQ(helper->EnumFeatures(nullptr, 0, nullptr, 0, &needed), E_INVALIDARG);
    EXPECT_EQ(helper->EnumOptions(&use, 0, "Unknown", nullptr, 0, &needed), E_INVALIDARG);
    EXPECT_EQ(helper->GetOptions(&use, 0, unended, sizeof(unended), nullptr, 0, &needed), E_INVALIDARG);
    // GetOptions refuses any nonzero flags.
    EXPECT_EQ(helper->GetOptions(&use, 1, nullptr, 0, nullptr, 0, &needed), E_INVALIDARG);

    // Past the driver's end every call fails.
    helper->Detach();
    // After Detach even well-formed calls get E_FAIL, not E_INVALIDARG.
    EXPECT_EQ(helper->EnumFeatures(&use, 0, nullptr, 0, &needed), E_FAIL);
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, good, sizeof(good), &result), E_FAIL);
}

TEST_F(UiHelpers, ScriptedFaultsAndConflicts)
{
    // A conflict is reported and the choice still taken.
    state.script.conflicts = {{"KVStapleMode", "2Staples"}};
    // 23 bytes keep the literal's own NUL, so the list already ends in a double NUL before Set
    // adds c_str's.
    EXPECT_EQ(Set(std::string("KVStapleMode\0"
                              "2Staples\0",
                              23)),
              SETOPTIONS_RESULT_CONFLICT_REMAINED);
    EXPECT_EQ(Set(std::string("PageSize\0Letter\0", 16)), SETOPTIONS_RESULT_NO_CONFLICT);
    EXPECT_EQ(Selections(), std::string("PageSize\0Letter\0KVStapleMode\0"
                                        "2Staples\0\0",
                                        39));

    // A choice kept elsewhere writes 0xFF into its slot; the second store is announced.
    state.script.slots = {{{"KVStapleMode", "2Staples"}, kDriverSlotElsewhere}};
    state.script.announcedStores = {2};
    // Of the three stores here, only the second returns true, as announcedStores lists.
    EXPECT_FALSE(StoreDriverSelections(state));
    // Byte 162 held KVStapleMode's choice (2 in the earlier test); the slot scripted as kept
    // elsewhere gets 0xFF, and the byte after it stays 0.
    EXPECT_EQ(Priv()[162], 0xFF);
    EXPECT_EQ(Priv()[163], 0);
    EXPECT_TRUE(StoreDriverSelections(state));
    EXPECT_FALSE(StoreDriverSelections(state));

    // A list refused whole; one pair alone is taken.
    state.script.refuseLists = true;
    DWORD result = 0;
    const char two[] = "PageSize\0A4\0KVStapleMode\0NonStaple\0";
    // With refuseLists set, a list of two pairs fails whole with E_FAIL.
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, two, sizeof(two), &result), E_FAIL);
    EXPECT_EQ(Set(std::string("PageSize\0A4\0", 12)), SETOPTIONS_RESULT_NO_CONFLICT);

    EXPECT_EQ(List(&CoreHelperUI::EnumFeatures), std::string("PageSize\0KVStapleMode\0\0", 23));
    state.script.extraFeatures = {"KVJogMode"};
    state.script.duplicateFeature = true;
    // 42 = 23 + "KVJogMode" 9+1 + "PageSize" 8+1: the extra feature and the duplicate come through
    // as the script gives them.
    EXPECT_EQ(List(&CoreHelperUI::EnumFeatures), std::string("PageSize\0KVStapleMode\0KVJogMode\0PageSize\0\0", 42));
    state.script.extraFeatures.clear();
    state.script.duplicateFeature = false;
    state.script.featureListPastItsSize = true;
    // 21 = "PageSize\0KVStapleMode" with no terminators, because the reported size stops short of
    // them.
    EXPECT_EQ(List(&CoreHelperUI::EnumFeatures), std::string("PageSize\0KVStapleMode", 21));

    state.script.emptySelections = true;
    // A single NUL is the empty list.
    EXPECT_EQ(Selections(), std::string(1, '\0'));
}

TEST_F(UiHelpers, AnOlderDriversHelperAnswersOnlyTheDriverInterface)
{
    // false builds the helper of an older driver.
    CoreHelperUI* older = new CoreHelperUI(&state, false);
    void* answer = reinterpret_cast<void*>(1);
    // answer is set to 1 first, so the check shows that the refusal nulls it.
    EXPECT_EQ(older->QueryInterface(IID_IPrintCoreUI2, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);
    ASSERT_EQ(older->QueryInterface(IID_IPrintOemDriverUI, &answer), S_OK);
    static_cast<IUnknown*>(answer)->Release();
    ASSERT_EQ(helper->QueryInterface(IID_IPrintCoreUI2, &answer), S_OK);
    static_cast<IUnknown*>(answer)->Release();
    // Each interface handed out was released, so the count is back to the 1 that new gave.
    EXPECT_EQ(older->References(), 1);
    older->Release();
}

}  // namespace
