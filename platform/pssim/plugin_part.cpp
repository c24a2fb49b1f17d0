/*
 * Decides what to do with the plug-in's part of a DEVMODE from outside. Checks run in a fixed
 * order and the first that holds wins: no driver part, a part too short for a header, another
 * signature or a stated size beyond what is held lead to the defaults. A part of another size or
 * version, or one behind a driver part of another PPD, is converted. Only a part matching in every
 * check is merged, with an empty note.
 */
#include "pssim/plugin_part.h"

#include <cstring>

#include "psdriver/oem_common.h"
#include "pssim/host_text.h"

PluginPartChoice ChoosePluginPart(const PluginPartView& view, DWORD signature, DWORD size, DWORD version)
{
    constexpr char kDefaults[] = "; the plug-in's settings are its defaults";
    if (!view.data)
        return {PluginPartUse::Defaults, std::string("it carries no private part of this driver") + kDefaults};
    OEM_DMEXTRAHEADER header{};
    if (view.size < sizeof(header))
        return {PluginPartUse::Defaults,
                "its plug-in part is missing or cut short (" + std::to_string(view.size) + " bytes)" + kDefaults};
    std::memcpy(&header, view.data, sizeof(header));
    // The signature is checked before the stated size, so another plug-in's part is named as such
    // whatever size it states.
    if (header.dwSignature != signature)
        return {PluginPartUse::Defaults, "its plug-in part is another plug-in's (signature " +
                                             HexText(header.dwSignature) + ", not " + HexText(signature) + ")" +
                                             kDefaults};
    // A stated size may be below what the view holds, as long as it covers the header.
    if (header.dwSize < sizeof(header) || header.dwSize > view.size)
        return {PluginPartUse::Defaults, "its plug-in part is cut short (it states " + std::to_string(header.dwSize) +
                                             " bytes and holds " + std::to_string(view.size) + ")" + kDefaults};
    if (header.dwSize != size || header.dwVersion != version)
        return {PluginPartUse::Convert,
                "its plug-in part has another layout (" + std::to_string(header.dwSize) + " bytes, version " +
                    HexText(header.dwVersion) + "; this plug-in's: " + std::to_string(size) + " bytes, version " +
                    HexText(version) + "): the plug-in converts what it can, the rest are its defaults"};
    // Reached only with a part of this plug-in's exact size and version.
    if (view.otherPpd)
        return {PluginPartUse::Convert,
                "its driver part is of another PPD: the driver's options are the PPD's defaults, the plug-in "
                "converts its settings"};
    return {PluginPartUse::Merge, ""};
}
