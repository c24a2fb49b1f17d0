/*
 * Turns a settings record into PPD feature and option pairs and hands them to the driver's core UI
 * as one packed multi-string. If the driver rejects the whole batch, the pairs go in one by one,
 * so a single bad feature cannot block the rest.
 */
#include "uiplugin/driver_options.h"

#include <string>

#include "com/com_ptr.h"

HRESULT SetOptionsFromList(const PpdOptionList& list, IPrintCoreUI2* core, POEMUIOBJ poemuiobj)
{
    std::string buffer;
    for (const PpdOptionPair& pair : list) {
        // Example: the pair {PageSize, A4} appends "PageSize\0A4\0".
        buffer.append(pair.keyword).push_back('\0');
        buffer.append(pair.option).push_back('\0');
    }
    // The extra NUL ends the list. With that one pair, the buffer is 9 + 3 + 1 = 13 bytes, and all
    // 13 are passed as the size.
    buffer.push_back('\0');
    DWORD result = 0;
    return core->SetOptions(poemuiobj, SETOPTIONS_FLAG_KEEP_CONFLICT, buffer.data(), static_cast<DWORD>(buffer.size()),
                            &result);
}

bool WriteSettingsToDriver(const SettingsRecord* record, IPrintOemDriverUI* driverInterface, POEMUIOBJ poemuiobj)
{
    if (!record || !driverInterface || !poemuiobj) return false;
    ComPtr<IPrintCoreUI2> core;
    if (FAILED(driverInterface->QueryInterface(IID_IPrintCoreUI2, core.Put())) || !core) return false;
    PpdOptionList list;
    BuildPpdOptionList(*record, list);
    if (FAILED(SetOptionsFromList(list, core.Get(), poemuiobj))) {
        // One feature the PPD does not accept keeps no other from being set.
        for (const PpdOptionPair& pair : list) SetOptionsFromList(PpdOptionList{pair}, core.Get(), poemuiobj);
    }
    return true;
}
