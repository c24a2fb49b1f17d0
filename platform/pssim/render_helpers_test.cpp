/*
 * Checks the render helpers against a two-feature PPD and a single enabled device. It covers
 * sizing and copying of the list answers, the selections read from the DEVMODE, the invocation
 * attribute, refusals of bad arguments and of unregistered devices, job writes until Detach, and
 * the interfaces each helper answers. SetUp builds the PPD, the DEVMODE and the shared state,
 * registers one device and creates both helpers. TearDown drops the reference each helper was
 * created with.
 */
#include "pssim/render_helpers.h"

#include <gtest/gtest.h>

#include "pssim/driver_devmode.h"

namespace {

// PageSize has a stated default of A4 and a two-line A4 invocation. KVStapleMode has one option
// with an empty invocation, which tests a zero-length answer.
const char kPpd[] = "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
                    "*PageSize Letter: \"letter\"\n*PageSize A4: \"a4 line 1\na4 line 2\"\n*CloseUI: *PageSize\n"
                    "*OpenUI *KVStapleMode: PickOne\n"
                    "*KVStapleMode NonStaple: \"\"\n*KVStapleMode 2Staples: \"staple\"\n*CloseUI: *KVStapleMode\n";

class RenderHelpers : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(ParsePpd(kPpd, ppd, error)) << error;
        // The device's public DEVMODE points into this vector, so the vector must outlive every
        // helper call in the test.
        devmode = MakeDriverDevmode(ppd, u"P", 0);
        devobj.pPublicDM = reinterpret_cast<DEVMODEW*>(devmode.data());
        state.ppd = &ppd;
        state.devices.push_back(&devobj);
        // Each helper is created holding one reference, which TearDown releases.
        core = new CoreHelperPS(&state);
        driver = new DriverHelperPS(&state);
    }
    void TearDown() override
    {
        core->Release();
        driver->Release();
    }

    PpdFile ppd;
    std::vector<BYTE> devmode;
    DEVOBJ devobj{};
    RenderDriverState state;
    CoreHelperPS* core = nullptr;
    DriverHelperPS* driver = nullptr;
};

TEST_F(RenderHelpers, ListsAnswerTheNeededSizeWhenTheBufferIsShort)
{
    // The expected size is 23 bytes: "PageSize" and its NUL (9), "KVStapleMode" and its NUL (13),
    // and the closing NUL (1).
    const std::string features("PageSize\0KVStapleMode\0\0", 23);
    DWORD needed = 0;
    EXPECT_EQ(core->EnumFeatures(&devobj, 0, nullptr, 0, &needed), E_OUTOFMEMORY);
    EXPECT_EQ(needed, features.size());
    std::string buffer(features.size(), 'x');
    // A buffer one byte short fails in the same way as a null buffer, and none of its bytes are
    // written.
    EXPECT_EQ(core->EnumFeatures(&devobj, 0, buffer.data(), needed - 1, &needed), E_OUTOFMEMORY);
    EXPECT_EQ(buffer, std::string(features.size(), 'x'));
    EXPECT_EQ(core->EnumFeatures(&devobj, 0, buffer.data(), needed, &needed), S_OK);
    EXPECT_EQ(buffer, features);

    char options[32];
    EXPECT_EQ(core->EnumOptions(&devobj, 0, "KVStapleMode", options, sizeof(options), &needed), S_OK);
    // The expected answer is 20 bytes: "NonStaple" plus NUL (10), "2Staples" plus NUL (9) and the
    // final NUL.
    EXPECT_EQ(std::string(options, needed), std::string("NonStaple\0"
                                                        "2Staples\0\0",
                                                        20));
    EXPECT_EQ(core->EnumOptions(&devobj, 0, "KVStapleMode", nullptr, 0, &needed), E_OUTOFMEMORY);
    EXPECT_EQ(needed, 20u);
}

TEST_F(RenderHelpers, GetOptionsReportsTheDevicesSelections)
{
    char pairs[64];
    DWORD needed = 0;
    EXPECT_EQ(core->GetOptions(&devobj, 0, nullptr, 0, pairs, sizeof(pairs), &needed), S_OK);
    // With no request, every feature is reported with its current option: 9 + 3 + 13 + 10 + 1 = 36
    // bytes.
    EXPECT_EQ(std::string(pairs, needed), std::string("PageSize\0A4\0KVStapleMode\0NonStaple\0\0", 36));

    // Sets feature 1 (KVStapleMode) to option 1 (2Staples) in the DEVMODE the helper reads.
    SetDriverOption(devobj.pPublicDM, 1, 1);
    // The unknown feature is left out of the answer rather than causing a failure.
    const char request[] = "Unknown\0KVStapleMode\0";  // the literal's NUL ends the list
    EXPECT_EQ(core->GetOptions(&devobj, 0, request, sizeof(request), pairs, sizeof(pairs), &needed), S_OK);
    // The answer is 13 + 9 + 1 = 23 bytes, for the one known feature only.
    EXPECT_EQ(std::string(pairs, needed), std::string("KVStapleMode\0"
                                                      "2Staples\0\0",
                                                      23));

    // A request that does not end inside its stated size is refused.
    EXPECT_EQ(core->GetOptions(&devobj, 0, request, sizeof(request) - 1, pairs, sizeof(pairs), &needed), E_INVALIDARG);
    // A non-null request with a stated size of zero cannot end inside that size, so it is refused.
    EXPECT_EQ(core->GetOptions(&devobj, 0, request, 0, pairs, sizeof(pairs), &needed), E_INVALIDARG);
    // An empty request list is accepted, and its answer is only the closing NUL.
    EXPECT_EQ(core->GetOptions(&devobj, 0, "\0", 1, pairs, sizeof(pairs), &needed), S_OK);
    EXPECT_EQ(needed, 1u);
}

TEST_F(RenderHelpers, GetOptionAttributeGivesTheInvocationCode)
{
    DWORD type = 0;
    DWORD needed = 0;
    BYTE code[32] = {};
    EXPECT_EQ(core->GetOptionAttribute(&devobj, 0, "PageSize", "A4", "Invocation", &type, nullptr, 0, &needed),
              E_OUTOFMEMORY);
    // The invocation's 19 bytes include the embedded newline and no terminating NUL.
    EXPECT_EQ(needed, 19u);
    EXPECT_EQ(core->GetOptionAttribute(&devobj, 0, "PageSize", "A4", "Invocation", &type, code, sizeof(code), &needed),
              S_OK);
    EXPECT_EQ(type, kADT_BINARY);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(code), needed), "a4 line 1\na4 line 2");
    EXPECT_EQ(core->GetOptionAttribute(&devobj, 0, "KVStapleMode", "NonStaple", "Invocation", &type, code, sizeof(code),
                                       &needed),
              S_OK);
    // An empty invocation succeeds with a size of zero.
    EXPECT_EQ(needed, 0u);
}

TEST_F(RenderHelpers, RefuseBadArgumentsAndForeignDevices)
{
    DWORD needed = 0;
    DWORD type = 0;
    char buffer[64];
    // This device object was never registered in the state, so every helper must refuse it.
    DEVOBJ other{};
    EXPECT_EQ(core->EnumFeatures(&devobj, 1, buffer, sizeof(buffer), &needed), E_INVALIDARG);
    EXPECT_EQ(core->EnumFeatures(&devobj, 0, buffer, sizeof(buffer), nullptr), E_INVALIDARG);
    EXPECT_EQ(core->EnumFeatures(&other, 0, buffer, sizeof(buffer), &needed), E_INVALIDARG);
    EXPECT_EQ(core->EnumFeatures(nullptr, 0, buffer, sizeof(buffer), &needed), E_INVALIDARG);
    EXPECT_EQ(core->EnumOptions(&devobj, 0, "Nothing", buffer, sizeof(buffer), &needed), E_INVALIDARG);
    EXPECT_EQ(core->EnumOptions(&devobj, 0, nullptr, buffer, sizeof(buffer), &needed), E_INVALIDARG);
    EXPECT_EQ(core->GetOptionAttribute(&devobj, 0, "PageSize", "A5", "Invocation", &type,
                                       reinterpret_cast<BYTE*>(buffer), sizeof(buffer), &needed),
              E_INVALIDARG);
    EXPECT_EQ(core->GetOptionAttribute(&devobj, 0, "PageSize", "A4", "DisplayName", &type,
                                       reinterpret_cast<BYTE*>(buffer), sizeof(buffer), &needed),
              E_INVALIDARG);
    EXPECT_EQ(core->GetOptionAttribute(&devobj, 0, "PageSize", "A4", "Invocation", nullptr,
                                       reinterpret_cast<BYTE*>(buffer), sizeof(buffer), &needed),
              E_INVALIDARG);
    DWORD written = 0;
    EXPECT_EQ(driver->DrvWriteSpoolBuf(&other, buffer, 1, &written), E_INVALIDARG);
    EXPECT_EQ(driver->DrvWriteSpoolBuf(&devobj, nullptr, 1, &written), E_INVALIDARG);
    // Refused writes must leave the job unchanged.
    EXPECT_TRUE(state.job.empty());
}

TEST_F(RenderHelpers, WriteIntoTheJobUntilTheDriverDetachesThem)
{
    DWORD written = 0;
    char text[] = "abc";
    EXPECT_EQ(driver->DrvWriteSpoolBuf(&devobj, text, 3, &written), S_OK);
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(state.job, "abc");

    // After Detach, both helpers answer E_FAIL, even for the registered device, and the job keeps
    // its earlier text.
    driver->Detach();
    core->Detach();
    DWORD needed = 0;
    EXPECT_EQ(driver->DrvWriteSpoolBuf(&devobj, text, 3, &written), E_FAIL);
    EXPECT_EQ(core->EnumFeatures(&devobj, 0, nullptr, 0, &needed), E_FAIL);
    EXPECT_EQ(state.job, "abc");
}

TEST_F(RenderHelpers, AnswerOnlyTheirOwnInterfaces)
{
    void* p = nullptr;
    EXPECT_EQ(core->QueryInterface(IID_IPrintCorePS2, &p), S_OK);
    EXPECT_EQ(p, static_cast<IPrintCorePS2*>(core));
    // The successful query added one reference to the one held since creation.
    EXPECT_EQ(core->References(), 2);
    core->Release();
    EXPECT_EQ(core->QueryInterface(IID_IPrintOemDriverPS, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(driver->QueryInterface(IID_IPrintCorePS2, &p), E_NOINTERFACE);
    EXPECT_EQ(driver->QueryInterface(IID_IUnknown, &p), S_OK);
    driver->Release();
    // A null output pointer is refused with E_POINTER.
    EXPECT_EQ(driver->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

}  // namespace
