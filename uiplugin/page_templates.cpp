/*
 * Builds at compile time two extended dialog templates without controls that differ only in
 * height, and hands them to the loader as dialog resources under the IDs from the header.
 * TemplateBytes is a fixed buffer with a write cursor: Put writes a value little-endian over a
 * given number of bytes, and PutText writes UTF-16 text and its terminating zero.
 * MakeOwnPageTemplate writes the fields in resource order, and the static_assert fails the build
 * unless both templates fill the buffer exactly.
 */
#include "uiplugin/page_templates.h"

#include "ui/winuser.h"

namespace {

constexpr char16_t kCaption[] = u"Quorvane";
constexpr char16_t kFont[] = u"MS Shell Dlg 2";
constexpr WORD kFontPoints = 9;
constexpr WORD kFontWeight = 400;
constexpr BYTE kDefaultCharset = 1;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT;
// 30 header bytes, 18 for the caption and its NUL, 6 for size, weight, italic and charset, and 30
// for the font name and its NUL: 84.
constexpr size_t kTemplateBytes = 84;

// An extended dialog template as a resource compiler lays it out.
struct TemplateBytes {
    BYTE bytes[kTemplateBytes];
    size_t size;

    constexpr void Put(unsigned long value, size_t width)
    {
        // Low byte first; with width 2, 0xFFFF becomes FF FF and 1 becomes 01 00.
        for (size_t i = 0; i < width; ++i) bytes[size++] = static_cast<BYTE>(value >> (8 * i));
    }
    constexpr void PutText(const char16_t* text)
    {
        for (; *text; ++text) Put(*text, 2);
        Put(0, 2);
    }
};

constexpr TemplateBytes MakeOwnPageTemplate(SHORT width, SHORT height)
{
    TemplateBytes t{};
    t.Put(1, 2);       // version
    t.Put(0xFFFF, 2);  // extended
    t.Put(0, 4);       // help id
    t.Put(0, 4);       // extended style
    t.Put(kStyle, 4);
    t.Put(0, 2);  // no controls
    t.Put(0, 2);  // x
    t.Put(0, 2);  // y
    t.Put(static_cast<WORD>(width), 2);
    t.Put(static_cast<WORD>(height), 2);
    t.Put(0, 2);  // no menu
    t.Put(0, 2);  // the dialog class
    t.PutText(kCaption);
    t.Put(kFontPoints, 2);
    t.Put(kFontWeight, 2);
    t.Put(0, 1);  // not italic
    t.Put(kDefaultCharset, 1);
    t.PutText(kFont);
    return t;
}

constexpr TemplateBytes kOwnPage = MakeOwnPageTemplate(376, 358);
constexpr TemplateBytes kOwnPageSmall = MakeOwnPageTemplate(376, 290);
static_assert(kOwnPage.size == kTemplateBytes && kOwnPageSmall.size == kTemplateBytes, "templates fill their bytes");

constexpr WORD kDialogResource = 5;

}  // namespace

std::vector<winsim::ModuleResource> OwnPageResources()
{
    return {{kDialogResource, kOwnPageTemplate, kOwnPage.bytes, static_cast<DWORD>(kOwnPage.size)},
            {kDialogResource, kOwnPageTemplateSmall, kOwnPageSmall.bytes, static_cast<DWORD>(kOwnPageSmall.size)}};
}
