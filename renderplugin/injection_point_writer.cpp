#include "renderplugin/injection_point_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "base/dual_string.h"
#include "base/text_format.h"
#include "devmode/private_devmode.h"
#include "devmode/public_devmode.h"
#include "renderplugin/driver_feature_map.h"
#include "renderplugin/job_attribute_comments.h"
#include "renderplugin/plugin_overwrites.h"
#include "renderplugin/render_devmode.h"
#include "renderplugin/render_pdev_block.h"
#include "win32/errors.h"
#include "win32/security.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

// The user name buffer of GetJobOwner, in UTF-16 code units.
constexpr DWORD kUserNameLength = 129;

// What the plug-in adds at an injection point.
enum class Injection : BYTE {
    Nothing,
    Comments,           // the job's comments, title and owner
    PrologDictionary,   // the dictionary, stored
    BitmapSize,         // the block's bitmap size
    SetupDictionary,    // the dictionary, dropped
};

struct InjectionRow {
    DWORD point;
    bool handled;  // the result: 0 when handled, else ERROR_NOT_SUPPORTED
    Injection injection;
};

constexpr InjectionRow kInjections[] = {
    {PSINJECT_BEGINSTREAM, true, Injection::Nothing},
    {PSINJECT_PSADOBE, true, Injection::Nothing},
    {PSINJECT_COMMENTS, true, Injection::Comments},
    {PSINJECT_BEGINPROLOG, false, Injection::PrologDictionary},
    {PSINJECT_BEGINSETUP, true, Injection::BitmapSize},
    {PSINJECT_ENDSETUP, true, Injection::SetupDictionary},
    {PSINJECT_TRAILER, true, Injection::Nothing},
    {PSINJECT_ENDSTREAM, true, Injection::Nothing},
    {PSINJECT_BEGINPAGESETUP, true, Injection::BitmapSize},
    {PSINJECT_PAGETRAILER, true, Injection::Nothing},
};

// The job's settings: the record of a current private part, validated and
// with the public DEVMODE's choices applied (nothing goes back into the
// DEVMODE); else the defaults.  Made afresh for each point whose text
// depends on them: making them only reads, so the points that write
// nothing of them (every page's among them) are spared the work.
SettingsRecord PrepareJobSettings(PDEVOBJ pdevobj)
{
    if (!HasCurrentPrivatePart(pdevobj))
        return GetDefaultSettings();
    // The part may lie at any offset of the DEVMODE: copied bytewise.
    SettingsRecord settings;
    std::memcpy(settings.bytes, static_cast<const BYTE*>(pdevobj->pOEMDM) + offsetof(PrivateDevmode, record),
                sizeof(settings.bytes));
    ValidateSettings(settings);
    ApplyPublicDevmode(pdevobj->pPublicDM, &settings, nullptr, pdevobj->hPrinter);
    return settings;
}

const InjectionRow* FindInjection(DWORD point)
{
    const auto row = std::find_if(std::begin(kInjections), std::end(kInjections),
                                  [point](const InjectionRow& r) { return r.point == point; });
    return row == std::end(kInjections) ? nullptr : row;
}

// One text in one call; the driver's answer is not looked at.
void WriteText(IPrintOemDriverPS* driverPs, PDEVOBJ pdevobj, const std::string& text)
{
    if (!driverPs || !pdevobj || text.empty())
        return;
    DWORD written = 0;
    driverPs->DrvWriteSpoolBuf(pdevobj, const_cast<char*>(text.data()), static_cast<DWORD>(text.size()), &written);
}

void WriteComments(IPrintOemDriverPS* driverPs, PDEVOBJ pdevobj, const SettingsRecord& settings,
                   const RenderPdevBlock* block)
{
    WriteText(driverPs, pdevobj, BuildJobAttributeComments(settings));
    if (!block)
        return;
    std::string title, owner;
    if (GetJobTitle(settings, block, title) && !title.empty())
        WriteText(driverPs, pdevobj, FormatVendorComment("TitleEx", title.c_str()));
    if (GetJobOwner(settings, owner) && !owner.empty())
        WriteText(driverPs, pdevobj, FormatVendorComment("ForEx", owner.c_str()));
}

// UTF-8 of a zero-terminated UTF-16 text; false when it does not convert.
bool ToUtf8(const WCHAR* text, std::string& out)
{
    DualString converted;
    SetDualStringUtf16(&converted, text);
    if (!converted.utf8)
        return false;
    out = converted.utf8;
    return true;
}

}  // namespace

bool GetJobTitle(const SettingsRecord& settings, const RenderPdevBlock* block, std::string& title)
{
    title = settings.GetText(FieldId::JobName);
    if (!title.empty())
        return true;
    if (!block || block->documentName[0] == 0)
        return false;
    WCHAR name[kDocumentNameLength];
    std::copy(std::begin(block->documentName), std::end(block->documentName), name);
    name[kDocumentNameLength - 1] = 0;
    return ToUtf8(name, title);
}

bool GetJobOwner(const SettingsRecord& settings, std::string& owner)
{
    owner = settings.GetText(FieldId::OwnerName);
    if (!owner.empty())
        return true;
    WCHAR name[kUserNameLength] = {};
    DWORD length = kUserNameLength;
    if (!GetUserNameW(name, &length))
        return false;
    name[kUserNameLength - 1] = 0;
    return ToUtf8(name, owner);
}

std::string BuildBitmapSizeComment(const RenderPdevBlock* block)
{
    if (!block)
        return std::string();
    return "%%KOVEN-BitmapSize: " + Int32ToString(block->surfaceSize.cx) + " " +
           Int32ToString(block->surfaceSize.cy) + "\r\n";
}

void WriteInjectionPoint(PDEVOBJ pdevobj, DWORD injectionPoint, IPrintOemDriverPS* driverPs, IPrintCorePS2* corePs,
                         DWORD* result)
{
    const RenderPdevBlock* block = pdevobj ? static_cast<const RenderPdevBlock*>(pdevobj->pdevOEM) : nullptr;
    if (result)
        *result = ERROR_NOT_SUPPORTED;
    const InjectionRow* row = FindInjection(injectionPoint);
    if (!row)
        return;
    if (result && row->handled)
        *result = 0;

    DriverFeatureMap map;
    switch (row->injection) {
    case Injection::Nothing:
        break;
    case Injection::Comments:
        WriteComments(driverPs, pdevobj, PrepareJobSettings(pdevobj), block);
        break;
    case Injection::PrologDictionary: {
        const SettingsRecord settings = PrepareJobSettings(pdevobj);
        ReadDriverFeatureMap(pdevobj, corePs, map);
        WriteText(driverPs, pdevobj, BuildPrologOverwrites(settings, map));
        break;
    }
    case Injection::BitmapSize:
        WriteText(driverPs, pdevobj, BuildBitmapSizeComment(block));
        break;
    case Injection::SetupDictionary: {
        const SettingsRecord settings = PrepareJobSettings(pdevobj);
        ReadDriverFeatureMap(pdevobj, corePs, map);
        WriteText(driverPs, pdevobj, BuildSetupOverwrites(settings, map));
        break;
    }
    }
}
// clang-format on
