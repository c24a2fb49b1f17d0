// For the page tests: a fake print-server network behind the wizard's
// services, and the user's actions on the active page's controls.
#pragma once

#include "setup/wizard/wizard_test_support.h"
#include "ui/commctrl.h"
#include "ui/control_input.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Returns a resolved record with the given names. An empty `queues` becomes Hold and Normal, so
// this helper never makes a server without queues.
inline RefPtr<ServerRecord> MakeServer(const std::u16string& address, const std::u16string& host,
                                       const std::u16string& display, std::list<std::u16string> queues = {})
{
    RefPtr<ServerRecord> server(new ServerRecord);
    server->Address = address;
    server->HostName = host;
    server->DisplayName = display;
    server->QueueNames = queues.empty() ? std::list<std::u16string>{u"Hold", u"Normal"} : std::move(queues);
    server->Resolved = true;
    return server;
}

// What the fake services answer, and what they were asked.
struct FakeNetwork {
    // Each discovery pass copies these pointers, so the pages share the records the test holds.
    ServerList found;                              // every discovery pass finds these
    std::map<std::u16string, ServerRecord> known;  // a query finds these; others do not resolve
    // Every queried address, in call order, repeats included.
    std::vector<std::u16string> queries;
    // Number of discovery passes run so far.
    int passes = 0;
    // The user's wait-cursor count when the last query or pass ran.
    const winsim::RecordingUser* user = nullptr;
    // Updated only while `user` is set; otherwise it keeps its last value, starting at 0.
    int waitCursorsSeen = 0;
};

// Starts from the quiet services and replaces discovery and query. Each lambda holds the shared
// pointer, so the network lives as long as any copy of the services.
inline WizardServices ServicesOf(const std::shared_ptr<FakeNetwork>& network)
{
    WizardServices services = WizardRun::QuietServices();
    services.RunDiscovery = [network](ServerList* servers) {
        ++network->passes;
        if (network->user) network->waitCursorsSeen = network->user->waitCursors;
        // Cleared first, so each pass replaces the list rather than adding to it.
        servers->clear();
        for (const RefPtr<ServerRecord>& s : network->found) servers->push_back(s);
    };
    services.QueryServer = [network](const std::u16string& address, ServerRecord* server) {
        network->queries.push_back(address);
        if (network->user) network->waitCursorsSeen = network->user->waitCursors;
        auto it = network->known.find(address);
        if (it != network->known.end()) {
            *server = it->second;
            return true;
        }
        *server = ServerRecord();
        server->Address = server->HostName = server->DisplayName = address;
        server->QueueNames = {u"Hold", u"Normal"};
        return true;
    };
    return services;
}

inline std::u16string WindowText(HWND window)
{
    WCHAR text[1024];
    const int n = GetWindowTextW(window, text, 1024);
    // A zero or negative count gives an empty string.
    return std::u16string(text, static_cast<size_t>(n > 0 ? n : 0));
}

inline bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Column `column` of every item of a list view.
inline std::vector<std::u16string> ListTexts(HWND list, int column = 0)
{
    std::vector<std::u16string> texts;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Zeroed so that an item whose text cannot be read gives an empty string.
        WCHAR text[512] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = 512;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        texts.emplace_back(text);
    }
    return texts;
}

inline int SelectedItem(HWND list)
{
    // Starting at -1 searches from the first item. The result is -1 when no item is selected.
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

inline std::vector<bool> ListChecks(HWND list)
{
    std::vector<bool> checks;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const UINT state =
            static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_STATEIMAGEMASK));
        // The state image index sits in bits 12 to 15, and index 2 is the ticked box of a
        // check-box list view. For example, 0x2000 gives 2, which is checked, and 0x1000 gives 1,
        // which is unchecked.
        checks.push_back((state >> 12) == 2);
    }
    return checks;
}
