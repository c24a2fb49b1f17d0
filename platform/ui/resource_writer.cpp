/*
 * Serializes resources into the byte layouts a resource compiler produces. Writer appends the raw
 * bytes of each value in host order and pads to 4-byte boundaries. Each Write function uses it to
 * build one resource from front to back.
 */
#include "ui/resource_writer.h"

namespace winsim {
namespace {

class Writer {
public:
    template <typename T>
    void Put(T value)
    {
        const auto* p = reinterpret_cast<const BYTE*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof value);
    }
    // Text ends with a zero word, so an empty text is just that word.
    void Text(const std::u16string& text)
    {
        for (char16_t c : text) Put<WORD>(c);
        Put<WORD>(0);
    }
    void Align()
    {
        while (bytes.size() % 4) bytes.push_back(0);
    }
    std::vector<BYTE> bytes;
};

}  // namespace

std::vector<BYTE> WriteDialogTemplate(const DialogTemplate& dialog)
{
    Writer w;
    const bool font = !dialog.faceName.empty();
    // Version 1 and the 0xFFFF signature mark an extended template.
    w.Put<WORD>(1);
    w.Put<WORD>(0xFFFF);
    w.Put<DWORD>(0);
    w.Put<DWORD>(dialog.exStyle);
    w.Put<DWORD>(dialog.style | (font ? DS_SETFONT : 0));
    w.Put<WORD>(static_cast<WORD>(dialog.items.size()));
    w.Put<SHORT>(static_cast<SHORT>(dialog.units.left));
    w.Put<SHORT>(static_cast<SHORT>(dialog.units.top));
    // The rectangle is written as position and size: {0, 0, 317, 143} gives width 317 and height
    // 143.
    w.Put<SHORT>(static_cast<SHORT>(dialog.units.right - dialog.units.left));
    w.Put<SHORT>(static_cast<SHORT>(dialog.units.bottom - dialog.units.top));
    w.Put<WORD>(0);  // no menu
    w.Text(dialog.className);
    w.Text(dialog.title);
    if (font) {
        w.Put<WORD>(dialog.pointSize);
        w.Put<WORD>(400);
        w.Put<BYTE>(0);
        w.Put<BYTE>(1);
        w.Text(dialog.faceName);
    }
    for (const DialogItem& item : dialog.items) {
        // Items start on 4-byte boundaries; in the test's template the second item ends at byte
        // 182, and two zero bytes come before the third.
        w.Align();
        w.Put<DWORD>(0);
        w.Put<DWORD>(item.exStyle);
        w.Put<DWORD>(item.style);
        w.Put<SHORT>(static_cast<SHORT>(item.units.left));
        w.Put<SHORT>(static_cast<SHORT>(item.units.top));
        w.Put<SHORT>(static_cast<SHORT>(item.units.right - item.units.left));
        w.Put<SHORT>(static_cast<SHORT>(item.units.bottom - item.units.top));
        w.Put<DWORD>(item.id);
        w.Text(item.className);
        w.Text(item.text);
        w.Put<WORD>(0);
    }
    return w.bytes;
}

std::vector<BYTE> WriteStringBlock(const std::vector<std::u16string>& texts)
{
    Writer w;
    // Exactly sixteen entries are written: texts past the sixteenth are ignored, missing ones get
    // a zero count, and no string has a terminator.
    for (size_t i = 0; i < 16; ++i) {
        const std::u16string text = i < texts.size() ? texts[i] : std::u16string();
        w.Put<WORD>(static_cast<WORD>(text.size()));
        for (char16_t c : text) w.Put<WORD>(c);
    }
    return w.bytes;
}

std::vector<BYTE> WriteIconGroup()
{
    Writer w;
    w.Put<WORD>(0);  // reserved
    w.Put<WORD>(1);  // icons
    w.Put<WORD>(0);  // no images
    return w.bytes;
}

}  // namespace winsim
