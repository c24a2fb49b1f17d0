#include "setup/wizard/wizard_app.h"

#include "base/system_library.h"
#include "setup/services/discovery.h"
#include "setup/services/driver_install.h"
#include "setup/services/kv_socket.h"
#include "setup/services/network_names.h"
#include "setup/services/printer_install.h"
#include "setup/services/server_queries.h"
#include "setup/wizard/language_texts.h"
#include "setup/wizard/wizard_resources.h"
#include "setup/wizard/wizard_sheet.h"

namespace {

using Wow64DisableWow64FsRedirectionFn = BOOL(PVOID*);

// The program's header picture: teal (0x80, 0x80, 0x00 in blue, green, red)
// around a dark square, bottom-up rows padded to four bytes.
DibPixels MakeHeaderPixels()
{
    DibPixels p;
    p.width = kHeaderBitmapSize;
    p.height = kHeaderBitmapSize;
    const size_t stride = DibPixels::Stride(p.width);
    p.bits.assign(stride * static_cast<size_t>(p.height), 0);
    for (LONG y = 0; y < p.height; ++y) {
        for (LONG x = 0; x < p.width; ++x) {
            BYTE* px = p.bits.data() + stride * static_cast<size_t>(y) + 3 * static_cast<size_t>(x);
            const bool inner = x >= 12 && x < 37 && y >= 12 && y < 37;
            px[0] = inner ? 0x40 : 0x80;
            px[1] = inner ? 0x20 : 0x80;
            px[2] = inner ? 0x10 : 0x00;
        }
    }
    return p;
}

// The company text names a key, here a folder of the profile path: it must
// be one name component (the rule names from the network follow), else the
// built-in name stands.
std::u16string CompanyKeyName()
{
    const std::u16string company = LookupText(TextId::Company);
    return IsSafeNetworkName(company) ? company : GetLanguageText(TextId::Company).builtIn;
}

}  // namespace

WizardServices DefaultWizardServices()
{
    WizardServices services;
    services.RunDiscovery = [](ServerList* servers) { RunDiscovery(servers); };
    services.QueryServer = [](const std::u16string& address, ServerRecord* server) {
        return QueryServerByAddress(address, server);
    };
    services.InstallPrinterDriver = &::InstallPrinterDriver;
    services.InstallPrinters = &::InstallPrinters;
    services.CanConnect = &::CanConnect;
    return services;
}

// The resources are in place before the framework starts the program, as
// they would be in its file: the framework names the application from them
// before InitInstance.
CQL2AppRetail::CQL2AppRetail(WizardServices services) : services_(std::move(services)) { RegisterWizardResources(); }

CQL2AppRetail& TheApp() { return *static_cast<CQL2AppRetail*>(AfxGetApp()); }

BOOL CQL2AppRetail::InitInstance()
{
    {
        ScopedSystemLibrary kernel32(u"kernel32.dll");
        if (auto* disable = kernel32.Find<Wow64DisableWow64FsRedirectionFn>("Wow64DisableWow64FsRedirection")) {
            PVOID previous = nullptr;
            disable(&previous);
        }
    }
    AddWinsockReference();
    SetRegistryKey(CompanyKeyName());

    headerPixels_ = MakeHeaderPixels();
    RecolourHeaderPixels(headerPixels_, GetSysColor(COLOR_WINDOW));

    {
        CQL2Sheet sheet(LookupText(TextId::ProgName), nullptr, 0, nullptr, nullptr, nullptr);
        sheet.AddWizardPages();
        sheet.m_psh.hInstance = m_hInstance;
        m_pMainWnd = &sheet;

        state_.DiscoveryThread = DiscoveryThread::Start(services_.RunDiscovery);
        sheet.DoModal();

        // Unless page 11 has seen the pass end, it gets a last bounded wait;
        // a pass that is still running then ends with the process, writing
        // only into its own results.
        if (state_.DiscoveryThread) {
            discoveryStillRunning_ = !state_.WaitForDiscovery(kDiscoveryShutdownWaitMs);
            state_.DiscoveryThread.reset();
        }
        // The Winsock reference goes on every road.
        DropWinsockReference();

        sheet.DestroyPages();
        m_pMainWnd = nullptr;
    }
    return FALSE;
}
