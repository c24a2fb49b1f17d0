#include "pssim/ui_helpers.h"

#include <gtest/gtest.h>

#include "pssim/driver_devmode.h"

namespace {

const char kPpd[] =
    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
    "*PageSize Letter: \"letter\"\n*PageSize A4: \"a4\"\n*CloseUI: *PageSize\n"
    "*OpenUI *KVStapleMode: PickOne\n"
    "*KVStapleMode NonStaple: \"\"\n*KVStapleMode 2Staples: \"staple\"\n*CloseUI: *KVStapleMode\n";

class UiHelpers : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(ParsePpd(kPpd, ppd, error)) << error;
        devmode = MakeDriverDevmode(ppd, u"P", 0);
        state.ppd = &ppd;
        state.uiObject = &use;
        state.devmode = &devmode;
        helper = new CoreHelperUI(&state, true);
    }
    void TearDown() override { helper->Release(); }

    std::string Selections()
    {
        char buffer[64] = {};
        DWORD needed = 0;
        EXPECT_EQ(helper->GetOptions(&use, 0, nullptr, 0, buffer, sizeof(buffer), &needed), S_OK);
        return std::string(buffer, needed);
    }

    PpdFile ppd;
    std::vector<BYTE> devmode;
    OEMUIOBJ use{sizeof(OEMUIOBJ), nullptr};
    UiDriverState state;
    CoreHelperUI* helper = nullptr;
};

TEST_F(UiHelpers, ListsAnswerTheNeededSizeWhenTheBufferIsShort)
{
    const std::string features("PageSize\0KVStapleMode\0\0", 23);
    DWORD needed = 0;
    EXPECT_EQ(helper->EnumFeatures(&use, 0, nullptr, 0, &needed), E_OUTOFMEMORY);
    EXPECT_EQ(needed, features.size());
    std::string buffer(features.size(), 'x');
    EXPECT_EQ(helper->EnumFeatures(&use, 0, buffer.data(), needed - 1, &needed), E_OUTOFMEMORY);
    EXPECT_EQ(buffer, std::string(features.size(), 'x'));
    EXPECT_EQ(helper->EnumFeatures(&use, 0, buffer.data(), needed, &needed), S_OK);
    EXPECT_EQ(buffer, features);

    EXPECT_EQ(helper->EnumOptions(&use, 0, "KVStapleMode", nullptr, 0, &needed), E_OUTOFMEMORY);
    EXPECT_EQ(needed, 20u);
    const char request[] = "KVStapleMode\0Unknown\0";
    EXPECT_EQ(helper->GetOptions(&use, 0, request, sizeof(request), nullptr, 0, &needed), E_OUTOFMEMORY);
    EXPECT_EQ(needed, std::string("KVStapleMode\0NonStaple\0\0", 24).size());
}

TEST_F(UiHelpers, SetOptionsSelectsInTheDevmodeOfTheUse)
{
    EXPECT_EQ(Selections(), std::string("PageSize\0A4\0KVStapleMode\0NonStaple\0\0", 36));
    const char pairs[] = "KVStapleMode\0" "2Staples\0PageSize\0Letter\0";
    DWORD result = 7;
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, pairs, sizeof(pairs), &result), S_OK);
    EXPECT_EQ(result, SETOPTIONS_RESULT_NO_CONFLICT);
    EXPECT_EQ(Selections(), std::string("PageSize\0Letter\0KVStapleMode\0" "2Staples\0\0", 39));
    EXPECT_EQ(GetDriverOption(reinterpret_cast<DEVMODEW*>(devmode.data()), ppd, 1), 1u);
    // One NUL is the empty list.
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_RESOLVE_CONFLICT, "", 1, &result), S_OK);
}

TEST_F(UiHelpers, RefusesCallsItCannotServeAndChangesNothing)
{
    const char good[] = "KVStapleMode\0" "2Staples\0";
    const char unknownOption[] = "KVStapleMode\0" "3Staples\0";
    const char unended[] = {'K', 'V'};
    const char oddList[] = "PageSize\0Letter\0KVStapleMode\0";
    OEMUIOBJ other{sizeof(OEMUIOBJ), nullptr};
    DWORD result = 0;
    const std::string before = Selections();
    EXPECT_EQ(helper->SetOptions(&other, SETOPTIONS_FLAG_KEEP_CONFLICT, good, sizeof(good), &result), E_INVALIDARG);
    EXPECT_EQ(helper->SetOptions(&use, 0, good, sizeof(good), &result), E_INVALIDARG);
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, good, sizeof(good), nullptr), E_INVALIDARG);
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, good, sizeof(good) - 2, &result), E_INVALIDARG);
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, unknownOption, sizeof(unknownOption), &result),
              E_INVALIDARG);
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, unended, sizeof(unended), &result),
              E_INVALIDARG);
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, oddList, sizeof(oddList), &result),
              E_INVALIDARG);
    EXPECT_EQ(Selections(), before);

    DWORD needed = 0;
    EXPECT_EQ(helper->EnumFeatures(nullptr, 0, nullptr, 0, &needed), E_INVALIDARG);
    EXPECT_EQ(helper->EnumOptions(&use, 0, "Unknown", nullptr, 0, &needed), E_INVALIDARG);
    EXPECT_EQ(helper->GetOptions(&use, 0, unended, sizeof(unended), nullptr, 0, &needed), E_INVALIDARG);
    EXPECT_EQ(helper->GetOptions(&use, 1, nullptr, 0, nullptr, 0, &needed), E_INVALIDARG);

    // Past the driver's end every call fails.
    helper->Detach();
    EXPECT_EQ(helper->EnumFeatures(&use, 0, nullptr, 0, &needed), E_FAIL);
    EXPECT_EQ(helper->SetOptions(&use, SETOPTIONS_FLAG_KEEP_CONFLICT, good, sizeof(good), &result), E_FAIL);
}

TEST_F(UiHelpers, AnOlderDriversHelperAnswersOnlyTheDriverInterface)
{
    CoreHelperUI* older = new CoreHelperUI(&state, false);
    void* answer = reinterpret_cast<void*>(1);
    EXPECT_EQ(older->QueryInterface(IID_IPrintCoreUI2, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);
    ASSERT_EQ(older->QueryInterface(IID_IPrintOemDriverUI, &answer), S_OK);
    static_cast<IUnknown*>(answer)->Release();
    ASSERT_EQ(helper->QueryInterface(IID_IPrintCoreUI2, &answer), S_OK);
    static_cast<IUnknown*>(answer)->Release();
    EXPECT_EQ(older->References(), 1);
    older->Release();
}

}  // namespace
