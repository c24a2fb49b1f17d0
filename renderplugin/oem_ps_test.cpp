/*
 * Tests IOemPS through a fresh object made by the class factory, with simulated driver and core
 * helpers that count their references. The tests cover GetInfo's table of modes and buffers,
 * QueryInterface and reference counts, when helpers are kept and released, how EnablePDEV,
 * DisablePDEV and ResetPDEV handle the block, and Command writing through the driver helper.
 * TearDown checks that the last release of the object gives back every helper reference.
 */
#include "renderplugin/oem_ps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "devmode/private_devmode.h"
#include "pssim/render_helpers.h"
#include "renderplugin/hook_table.h"
#include "renderplugin/oem_class_factory.h"
#include "renderplugin/render_pdev_block.h"
#include "settings/schema_fingerprint.h"

namespace {

// A sentinel that shows a value or the last error was left untouched.
constexpr DWORD kUntouched = 0xDEADBEEF;

// A plug-in object as the factory hands it out, released at the end.
class OemPsTest : public ::testing::Test {
protected:
    // The factory's Release reaching 0 shows the object it created does not keep the factory
    // alive. The test owns each helper with one reference.
    void SetUp() override
    {
        IOemCF* factory = new IOemCF;
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemPS2, reinterpret_cast<void**>(&ps_)), S_OK);
        EXPECT_EQ(factory->Release(), 0u);
        driver_ = new DriverHelperPS(&state_);
        core_ = new CoreHelperPS(&state_);
    }

    // Releasing the object to 0 runs its destructor, which drops any kept helpers, so each helper
    // should be back to one reference. Tests that release ps_ themselves set it to null first.
    void TearDown() override
    {
        if (ps_) {
            EXPECT_EQ(ps_->Release(), 0u);
        }
        EXPECT_EQ(driver_->References(), 1) << "the plug-in released the driver helper it kept";
        EXPECT_EQ(core_->References(), 1) << "the plug-in released the core helper it kept";
        driver_->Release();
        core_->Release();
    }

    IPrintOemPS2* ps_ = nullptr;
    RenderDriverState state_;
    DriverHelperPS* driver_ = nullptr;
    CoreHelperPS* core_ = nullptr;
};

TEST_F(OemPsTest, GetInfoOverModesAndBuffers)
{
    struct Case {
        DWORD mode;
        DWORD bufferSize;  // 0: no buffer
        HRESULT hr;
        DWORD needed;
        DWORD error;  // kUntouched: not set
        DWORD value;  // kUntouched: nothing written
    };
    const DWORD fingerprint = ComputeSchemaFingerprint();
    // The 8-byte rows show that only the first DWORD is written. Mode 0, mode 6 and
    // OEMGI_GETINTERFACEVERSION are unknown to GetInfo, so they leave needed as it was.
    const Case cases[] = {
        {OEMGI_GETSIGNATURE, 4, S_OK, 4, kUntouched, 0x4B565451},
        {OEMGI_GETSIGNATURE, 8, S_OK, 4, kUntouched, 0x4B565451},
        {OEMGI_GETVERSION, 4, S_OK, 4, kUntouched, fingerprint},
        {OEMGI_GETREQUESTEDHELPERINTERFACES, 4, S_OK, 4, kUntouched, 1},
        {OEMGI_GETSIGNATURE, 3, E_FAIL, 4, ERROR_INSUFFICIENT_BUFFER, kUntouched},
        {OEMGI_GETVERSION, 0, E_FAIL, 4, ERROR_INSUFFICIENT_BUFFER, kUntouched},
        {OEMGI_GETREQUESTEDHELPERINTERFACES, 0, E_FAIL, 4, ERROR_INSUFFICIENT_BUFFER, kUntouched},
        {OEMGI_GETPUBLISHERINFO, 4, E_NOTIMPL, 8, kUntouched, kUntouched},
        {OEMGI_GETPUBLISHERINFO, 0, E_NOTIMPL, 8, kUntouched, kUntouched},
        {OEMGI_GETINTERFACEVERSION, 4, E_FAIL, kUntouched, ERROR_INVALID_PARAMETER, kUntouched},
        {0, 4, E_FAIL, kUntouched, ERROR_INVALID_PARAMETER, kUntouched},
        {6, 4, E_FAIL, kUntouched, ERROR_INVALID_PARAMETER, kUntouched},
    };
    for (const Case& c : cases) {
        DWORD buffer[2] = {kUntouched, kUntouched};
        DWORD needed = kUntouched;
        // Starting from the sentinel lets the check tell whether GetInfo set an error.
        SetLastError(kUntouched);
        EXPECT_EQ(ps_->GetInfo(c.mode, c.bufferSize ? buffer : nullptr, c.bufferSize, &needed), c.hr) << c.mode;
        EXPECT_EQ(needed, c.needed) << c.mode;
        EXPECT_EQ(GetLastError(), c.error) << c.mode;
        EXPECT_EQ(buffer[0], c.value) << c.mode;
        EXPECT_EQ(buffer[1], kUntouched) << c.mode;
    }
    // Without pcbNeeded, every mode from 0 to 6 fails with the parameter error before writing
    // anything.
    for (DWORD mode = 0; mode <= 6; ++mode) {
        DWORD value = kUntouched;
        SetLastError(0);
        EXPECT_EQ(ps_->GetInfo(mode, &value, sizeof(value), nullptr), E_FAIL) << mode;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << mode;
        EXPECT_EQ(value, kUntouched) << mode;
    }
}

TEST_F(OemPsTest, AnswersItsOwnInterfacesAndCountsReferences)
{
    // Each supported IID answers with the same pointer plus one reference, which is released right
    // away to get back to one.
    for (const IID* iid : {&IID_IUnknown, &IID_IPrintOemPS, &IID_IPrintOemPS2}) {
        void* answer = nullptr;
        EXPECT_EQ(ps_->QueryInterface(*iid, &answer), S_OK);
        EXPECT_EQ(answer, static_cast<IPrintOemPS2*>(ps_));
        EXPECT_EQ(ps_->Release(), 1u);
    }
    for (const IID* iid : {&IID_IClassFactory, &IID_IPrintOemDriverPS, &IID_IPrintCorePS2}) {
        // answer is preset to a non-null value to prove that a refused query nulls it.
        void* answer = this;
        EXPECT_EQ(ps_->QueryInterface(*iid, &answer), E_NOINTERFACE);
        EXPECT_EQ(answer, nullptr);
    }
    EXPECT_EQ(ps_->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(ps_->AddRef(), 2u);
    EXPECT_EQ(ps_->AddRef(), 3u);
    EXPECT_EQ(ps_->Release(), 2u);
    EXPECT_EQ(ps_->Release(), 1u);
}

TEST_F(OemPsTest, HelpersArePublishedOnceAndReleasedOnce)
{
    // Publishing the driver helper first keeps it. It does not answer for the core interface, so
    // the core helper's count stays at 1.
    EXPECT_EQ(ps_->PublishDriverInterface(driver_), S_OK);
    EXPECT_EQ(driver_->References(), 2);
    EXPECT_EQ(core_->References(), 1);
    // Offering the core helper now keeps it, and the call succeeds because the driver helper is
    // already held. Repeated offers add no references.
    EXPECT_EQ(ps_->PublishDriverInterface(core_), S_OK) << "the driver helper is already kept";
    EXPECT_EQ(core_->References(), 2);
    EXPECT_EQ(ps_->PublishDriverInterface(driver_), S_OK);
    EXPECT_EQ(ps_->PublishDriverInterface(core_), S_OK);
    EXPECT_EQ(driver_->References(), 2);
    EXPECT_EQ(core_->References(), 2);

    // DisableDriver drops both helpers, and a second call has nothing left to drop.
    EXPECT_EQ(ps_->DisableDriver(), S_OK);
    EXPECT_EQ(driver_->References(), 1);
    EXPECT_EQ(core_->References(), 1);
    EXPECT_EQ(ps_->DisableDriver(), S_OK);
}

TEST_F(OemPsTest, CoreHelperFirstLeavesTheDriverHelperMissing)
{
    // The core helper is kept, with its count at 2, but the call fails because no driver helper is
    // held yet.
    EXPECT_EQ(ps_->PublishDriverInterface(core_), E_FAIL);
    EXPECT_EQ(core_->References(), 2);
    EXPECT_EQ(ps_->PublishDriverInterface(nullptr), E_FAIL);
    EXPECT_EQ(ps_->PublishDriverInterface(driver_), S_OK);
    EXPECT_EQ(driver_->References(), 2);
    // The last Release drops both.
    EXPECT_EQ(ps_->Release(), 0u);
    // Cleared so that TearDown does not release the object a second time.
    ps_ = nullptr;
}

PFN FakeDriverFunction(ULONG index, ULONG copy = 0)
{
    // The pointers are never called. index*16+copy keeps them apart, so index 3 with copy 1 gives
    // 0x10031.
    return reinterpret_cast<PFN>(static_cast<uintptr_t>(0x10000 + index * 16 + copy));
}

TEST_F(OemPsTest, EnablePdevSavesTheDriversFunctionsInHookOrder)
{
    // The driver's table in its own order, one function missing, one given
    // twice (the first counts) and functions the plug-in does not hook.
    std::vector<DRVFN> table;
    // The rotate by 11 needs at least 11 entries; there are 26, the 27 hooks less DrvTextOut. The
    // second DrvEscape carries copy 1, so a wrong choice of entry would show.
    for (ULONG index : kHookedFunctions)
        if (index != INDEX_DrvTextOut) table.push_back({index, FakeDriverFunction(index)});
    std::reverse(table.begin(), table.end());
    std::rotate(table.begin(), table.begin() + 11, table.end());
    table.insert(table.begin() + 5, DRVFN{1, FakeDriverFunction(1)});
    table.push_back({INDEX_DrvEscape, FakeDriverFunction(INDEX_DrvEscape, 1)});
    table.push_back({2, FakeDriverFunction(2)});
    DRVENABLEDATA ded{DDI_DRIVER_VERSION_NT5_01, static_cast<ULONG>(table.size()), table.data()};

    DEVOBJ devobj{};
    // block is preset to a non-null value so the test can tell EnablePDEV wrote it.
    PDEVOEM block = reinterpret_cast<PDEVOEM>(this);
    ASSERT_EQ(ps_->EnablePDEV(&devobj, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, &ded, &block), S_OK);
    ASSERT_NE(block, nullptr);
    const auto* saved = static_cast<RenderPdevBlock*>(block);
    for (size_t k = 0; k < kHookCount; ++k) {
        const ULONG index = kHookedFunctions[k];
        // DrvTextOut's slot stays null, and every other slot holds its copy-0 pointer, in hook
        // order, whatever the table order.
        EXPECT_EQ(saved->savedDriverEntries[k], index == INDEX_DrvTextOut ? nullptr : FakeDriverFunction(index))
            << index;
    }
    // The rest of the block starts zeroed.
    EXPECT_EQ(saved->documentName[0], 0);
    EXPECT_EQ(saved->surfaceSize.cx, 0);
    devobj.pdevOEM = block;
    EXPECT_EQ(ps_->DisablePDEV(&devobj), S_OK);
    EXPECT_EQ(devobj.pdevOEM, nullptr);
    // With pdevOEM already cleared, this call and the one with a null devobj do nothing and
    // succeed.
    EXPECT_EQ(ps_->DisablePDEV(&devobj), S_OK);
    EXPECT_EQ(ps_->DisablePDEV(nullptr), S_OK);
}

TEST_F(OemPsTest, EnablePdevWithoutUsableArgumentsFails)
{
    DRVFN one{INDEX_DrvEscape, FakeDriverFunction(INDEX_DrvEscape)};
    PDEVOEM block = reinterpret_cast<PDEVOEM>(this);
    EXPECT_EQ(ps_->EnablePDEV(nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, nullptr, &block), E_FAIL);
    EXPECT_EQ(block, nullptr) << "no driver table";

    // A count of 1 without a table fails, and the out pointer is cleared.
    DRVENABLEDATA noEntries{DDI_DRIVER_VERSION_NT5_01, 1, nullptr};
    block = reinterpret_cast<PDEVOEM>(this);
    EXPECT_EQ(ps_->EnablePDEV(nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, &noEntries, &block), E_FAIL);
    EXPECT_EQ(block, nullptr);

    DRVENABLEDATA ded{DDI_DRIVER_VERSION_NT5_01, 1, &one};
    // Without an out pointer, EnablePDEV fails before it looks at the table.
    EXPECT_EQ(ps_->EnablePDEV(nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, &ded, nullptr), E_FAIL);

    // An empty table is a driver without functions of its own.
    DRVENABLEDATA empty{DDI_DRIVER_VERSION_NT5_01, 0, nullptr};
    ASSERT_EQ(ps_->EnablePDEV(nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, &empty, &block), S_OK);
    const auto* saved = static_cast<RenderPdevBlock*>(block);
    // Every saved slot is null, because the empty table matches no hook.
    EXPECT_TRUE(std::all_of(std::begin(saved->savedDriverEntries), std::end(saved->savedDriverEntries),
                            [](PFN f) { return f == nullptr; }));
    DEVOBJ devobj{};
    devobj.pdevOEM = block;
    ps_->DisablePDEV(&devobj);
}

TEST_F(OemPsTest, ResetPdevCarriesTheBlockOver)
{
    // The old device saves copy 0 of DrvStartDoc and the new device saves copy 1, so after the
    // reset the new block must hold copy 0.
    std::vector<DRVFN> table = {{INDEX_DrvStartDoc, FakeDriverFunction(INDEX_DrvStartDoc)}};
    DRVENABLEDATA ded{DDI_DRIVER_VERSION_NT5_01, 1, table.data()};
    DEVOBJ oldDevice{};
    DEVOBJ newDevice{};
    ASSERT_EQ(ps_->EnablePDEV(&oldDevice, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, &ded, &oldDevice.pdevOEM), S_OK);
    table[0].pfn = FakeDriverFunction(INDEX_DrvStartDoc, 1);
    ASSERT_EQ(ps_->EnablePDEV(&newDevice, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, &ded, &newDevice.pdevOEM), S_OK);
    auto* oldBlock = static_cast<RenderPdevBlock*>(oldDevice.pdevOEM);
    oldBlock->documentName[0] = u'Q';
    oldBlock->surfaceSize = {4960, 7014};

    // With a null new device nothing is copied, and the call still succeeds.
    EXPECT_EQ(ps_->ResetPDEV(&oldDevice, nullptr), S_OK);
    EXPECT_EQ(ps_->ResetPDEV(&oldDevice, &newDevice), S_OK);
    const auto* newBlock = static_cast<RenderPdevBlock*>(newDevice.pdevOEM);
    EXPECT_EQ(newBlock->documentName[0], u'Q');
    EXPECT_EQ(newBlock->surfaceSize.cy, 7014);
    // The test expects DrvStartDoc's hook at slot 16.
    EXPECT_EQ(newBlock->savedDriverEntries[16], FakeDriverFunction(INDEX_DrvStartDoc));
    ps_->DisablePDEV(&oldDevice);
    // The old block is freed and its pointer cleared, so nothing is copied.
    EXPECT_EQ(ps_->ResetPDEV(&oldDevice, &newDevice), S_OK) << "no old block: nothing to copy";
    ps_->DisablePDEV(&newDevice);
}

TEST_F(OemPsTest, EnableDriverHandsOverTheHookTable)
{
    DRVENABLEDATA ded{};
    EXPECT_EQ(ps_->EnableDriver(PRINTER_OEMINTF_VERSION, sizeof(ded), &ded), S_OK);
    EXPECT_EQ(ded.iDriverVersion, PRINTER_OEMINTF_VERSION);
    // 27 is the hook count the test pins.
    EXPECT_EQ(ded.c, 27u);
    EXPECT_EQ(ded.pdrvfn, HookTable);
    EXPECT_EQ(ps_->EnableDriver(PRINTER_OEMINTF_VERSION, 0, nullptr), S_OK);
    EXPECT_EQ(ps_->WritePrinter(nullptr, nullptr, 0, nullptr), E_NOTIMPL);
    EXPECT_EQ(ps_->GetPDEVAdjustment(nullptr, 0, nullptr, 0, nullptr), E_NOTIMPL);
}

TEST_F(OemPsTest, DevModeFailureSetsTheParameterError)
{
    OEMDMPARAM param{};
    // The size mode succeeds and reports the size the test pins.
    EXPECT_EQ(ps_->DevMode(OEMDM_SIZE, &param), S_OK);
    EXPECT_EQ(param.cbBufSize, 5176u);
    // With this zeroed parameter block, mode 0, OEMDM_DEFAULT and mode 5 all fail with the
    // parameter error.
    for (DWORD mode : {DWORD{0}, OEMDM_DEFAULT, DWORD{5}}) {
        SetLastError(0);
        EXPECT_EQ(ps_->DevMode(mode, &param), E_FAIL) << mode;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << mode;
    }
    SetLastError(0);
    EXPECT_EQ(ps_->DevMode(OEMDM_SIZE, nullptr), E_FAIL);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(OemPsTest, CommandWritesThroughThePublishedDriverHelper)
{
    // Registering the device with the simulated state lets the driver helper's writes reach
    // state_.job.
    ASSERT_EQ(ps_->PublishDriverInterface(driver_), S_OK);
    RenderPdevBlock block{};
    block.surfaceSize = {4960, 7014};
    DEVOBJ devobj{};
    devobj.pdevOEM = &block;
    state_.devices.push_back(&devobj);

    DWORD result = kUntouched;
    // BEGINSETUP writes the bitmap-size line from the block's surface size and reports 0.
    EXPECT_EQ(ps_->Command(&devobj, PSINJECT_BEGINSETUP, nullptr, 0, &result), S_OK);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(state_.job, "%%KOVEN-BitmapSize: 4960 7014\r\n");
    result = kUntouched;
    // BEGINDEFAULTS is not handled. Command still returns S_OK and puts ERROR_NOT_SUPPORTED in the
    // result.
    EXPECT_EQ(ps_->Command(&devobj, PSINJECT_BEGINDEFAULTS, nullptr, 0, &result), S_OK);
    EXPECT_EQ(result, ERROR_NOT_SUPPORTED);
    // A null result pointer is accepted, and the line is still written.
    EXPECT_EQ(ps_->Command(&devobj, PSINJECT_BEGINPAGESETUP, nullptr, 0, nullptr), S_OK);
    EXPECT_EQ(state_.job, "%%KOVEN-BitmapSize: 4960 7014\r\n%%KOVEN-BitmapSize: 4960 7014\r\n");
}

// A core helper whose answers cannot be allocated.
class ExhaustedCoreHelper final : public IPrintCorePS2 {
public:
    // Answers only for the core interface, so PublishDriverInterface can keep it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!IsEqualIID(riid, IID_IPrintCorePS2)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // Release only counts down and never deletes, because the object lives on the test's stack.
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE EnumFeatures(PDEVOBJ, DWORD, PSTR, DWORD, PDWORD) override { throw std::bad_alloc(); }
    HRESULT STDMETHODCALLTYPE EnumOptions(PDEVOBJ, DWORD, PCSTR, PSTR, DWORD, PDWORD) override
    {
        throw std::bad_alloc();
    }
    HRESULT STDMETHODCALLTYPE GetOptions(PDEVOBJ, DWORD, PCSTR, DWORD, PSTR, DWORD, PDWORD) override
    {
        throw std::bad_alloc();
    }
    HRESULT STDMETHODCALLTYPE GetOptionAttribute(PDEVOBJ, DWORD, PCSTR, PCSTR, PCSTR, PDWORD, PBYTE, DWORD,
                                                 PDWORD) override
    {
        throw std::bad_alloc();
    }
    // The count starts at 1, for the test's own reference.
    ULONG refs = 1;
};

TEST_F(OemPsTest, OutOfMemoryEndsTheCallWithItsError)
{
    ExhaustedCoreHelper core;
    // The core helper is kept even though this call fails for lack of a driver helper.
    ASSERT_EQ(ps_->PublishDriverInterface(&core), E_FAIL);
    ASSERT_EQ(ps_->PublishDriverInterface(driver_), S_OK);
    RenderPdevBlock block{};
    DEVOBJ devobj{};
    devobj.pdevOEM = &block;
    state_.devices.push_back(&devobj);
    DWORD result = 0;
    // Answering BEGINPROLOG reaches the core helper, which throws bad_alloc, and the call ends
    // with E_OUTOFMEMORY.
    EXPECT_EQ(ps_->Command(&devobj, PSINJECT_BEGINPROLOG, nullptr, 0, &result), E_OUTOFMEMORY);
    EXPECT_EQ(ps_->DisableDriver(), S_OK);
    // DisableDriver gave back the reference that PublishDriverInterface took.
    EXPECT_EQ(core.refs, 1u);
}

TEST(OemClassFactory, CreatesPluginObjectsAndCountsServerLocks)
{
    IOemCF* factory = new IOemCF;
    void* answer = nullptr;
    // The factory answers for IClassFactory but not for the plug-in's interfaces.
    EXPECT_EQ(factory->QueryInterface(IID_IClassFactory, &answer), S_OK);
    EXPECT_EQ(answer, static_cast<IClassFactory*>(factory));
    EXPECT_EQ(factory->Release(), 1u);
    answer = factory;
    EXPECT_EQ(factory->QueryInterface(IID_IPrintOemPS, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);

    // CreateInstance without an out pointer gives E_POINTER. With an outer object it gives
    // CLASS_E_NOAGGREGATION, and for a wrong IID it gives E_NOINTERFACE. In each failing case the
    // preset answer comes back null.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemPS, nullptr), E_POINTER);
    answer = factory;
    EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(factory), IID_IPrintOemPS, &answer),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(answer, nullptr);
    answer = factory;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemPS, &answer), S_OK);
    EXPECT_EQ(static_cast<IPrintOemPS*>(answer)->Release(), 0u);

    // ServerLockCount is shared by every test in the process, so the check works from the count it
    // starts with.
    const LONG locks = ServerLockCount;
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(ServerLockCount, locks + 2);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(ServerLockCount, locks);
    // Lock calls do not hold the factory object, so its own Release still reaches 0.
    EXPECT_EQ(factory->Release(), 0u);
}

}  // namespace
