#include "uiplugin/driver_options.h"

#include <string>

HRESULT SetOptionsFromList(const PpdOptionList& list, IPrintCoreUI2* core, POEMUIOBJ poemuiobj)
{
    std::string buffer;
    for (const PpdOptionPair& pair : list) {
        buffer.append(pair.keyword).push_back('\0');
        buffer.append(pair.option).push_back('\0');
    }
    buffer.push_back('\0');
    DWORD result = 0;
    return core->SetOptions(poemuiobj, SETOPTIONS_FLAG_KEEP_CONFLICT, buffer.data(), static_cast<DWORD>(buffer.size()),
                            &result);
}

bool WriteSettingsToDriver(const SettingsRecord* record, IPrintOemDriverUI* driverInterface, POEMUIOBJ poemuiobj)
{
    if (!record || !driverInterface || !poemuiobj)
        return false;
    IPrintCoreUI2* core = nullptr;
    if (FAILED(driverInterface->QueryInterface(IID_IPrintCoreUI2, reinterpret_cast<void**>(&core))) || !core)
        return false;
    PpdOptionList list;
    BuildPpdOptionList(*record, list);
    if (FAILED(SetOptionsFromList(list, core, poemuiobj))) {
        // One feature the PPD does not accept keeps no other from being set.
        for (const PpdOptionPair& pair : list)
            SetOptionsFromList(PpdOptionList{pair}, core, poemuiobj);
    }
    core->Release();
    return true;
}
