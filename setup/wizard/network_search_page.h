// Page 11: the print servers found on the local network, a server typed by
// name or address, or another kind of connection.  On Next the chosen
// server is asked for its queues.
#pragma once

#include "setup/wizard/property_page_ex.h"
#include "setup/wizard/wizard_state.h"

#include <string>

class CNetworkSearchPage : public CPropertyPageExEx {
public:
    // The timer that watches the start-up discovery pass, and its period.
    static constexpr UINT_PTR kDiscoveryTimer = 42;
    static constexpr UINT kDiscoveryTimerMs = 250;
    // How long an arrival waits for the start-up pass.
    static constexpr DWORD kArrivalWaitMs = 1000;

    CNetworkSearchPage();
    ~CNetworkSearchPage() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

    void OnSearch();
    void PressNext(NMHDR* header, LRESULT* result);
    void OnServerNameChange();
    void OnServerListClick(NMHDR* header, LRESULT* result);
    void OnServerColumnClick(NMHDR* header, LRESULT* result);

    // Each listed server owns a copy of its record as item data.
    void FillServerList(const ServerList& servers);
    bool IsServerSelected();
    bool QueryServer();

    const std::u16string& SelectedAddress() const { return selectedAddress_; }

private:
    // Deletes the items' record copies and the items.
    void EmptyList();

    CListCtrl list_;
    std::u16string selectedAddress_;
    bool sortAscending_ = true;

    DECLARE_MESSAGE_MAP()
};
