/*
 * Reads in-memory dialog templates, classic or extended, into a DialogTemplate, then builds the
 * dialog and its controls with dialog units turned into pixels. TemplateReader bounds every read
 * within the given size. ReadDialogTemplate reads the header, optional font and then each item
 * through ReadItem. CreateDialogFromTemplate creates the windows, stores the dialog procedure and
 * sends WM_INITDIALOG. DialogWindowProc then passes each message to that procedure and answers
 * from DWLP_MSGRESULT when the procedure handles it.
 */
#include "ui/window_state.h"

#include "win32/errors.h"

#include <cstring>

namespace {

// Dialog base units of the shell font at 96 dpi: 4 horizontal dialog units
// make 6 pixels, 8 vertical units 13.
constexpr LONG kBaseUnitX = 6;
constexpr LONG kBaseUnitY = 13;

// The classes of the predefined controls, by ordinal.
struct ControlOrdinal {
    WORD ordinal;
    const char16_t* className;
};
constexpr ControlOrdinal kControlOrdinals[] = {
    {0x0080, u"Button"},  {0x0081, u"Edit"},      {0x0082, u"Static"},
    {0x0083, u"ListBox"}, {0x0084, u"ScrollBar"}, {0x0085, u"ComboBox"},
};

// Reads a template within its size; every read is checked.
class TemplateReader {
public:
    TemplateReader(const BYTE* data, size_t size) : data_(data), size_(size) {}

    template <typename T>
    bool Read(T* value)
    {
        // pos_ never exceeds size_, since every move is checked, so the subtraction cannot wrap.
        if (size_ - pos_ < sizeof(T)) return false;
        std::memcpy(value, data_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }

    bool ReadText(std::u16string* text)
    {
        text->clear();
        for (;;) {
            char16_t c;
            if (!Read(&c)) return false;
            if (c == u'\0') return true;
            text->push_back(c);
        }
    }

    // A text, or 0xFFFF and an ordinal (given back as "#n" unless a name is
    // known for it).
    bool ReadTextOrOrdinal(std::u16string* text, bool control)
    {
        WORD first;
        if (!Read(&first)) return false;
        if (first != 0xFFFF) {
            // Not the ordinal marker: step back so this word is read as the text's first
            // character.
            pos_ -= sizeof first;
            return ReadText(text);
        }
        WORD ordinal;
        if (!Read(&ordinal)) return false;
        text->clear();
        if (control) {
            for (const ControlOrdinal& c : kControlOrdinals) {
                // Only item classes use names: 0x0085 gives "ComboBox", while an unlisted one such
                // as 0x0086 falls through to "#134".
                if (c.ordinal == ordinal) *text = c.className;
            }
        }
        if (text->empty()) {
            std::string number = "#" + std::to_string(ordinal);
            text->assign(number.begin(), number.end());
        }
        return true;
    }

    bool AlignTo(size_t alignment)
    {
        // Rounds up to the next multiple: position 6 aligned to 4 gives (6 + 3) / 4 * 4 = 8.
        size_t aligned = (pos_ + alignment - 1) / alignment * alignment;
        // Aligning exactly to the end is allowed; beyond it fails.
        if (aligned > size_) return false;
        pos_ = aligned;
        return true;
    }

    bool Skip(size_t n)
    {
        if (size_ - pos_ < n) return false;
        pos_ += n;
        return true;
    }

private:
    const BYTE* data_;
    size_t size_;
    size_t pos_ = 0;
};

RECT UnitsRect(SHORT x, SHORT y, SHORT cx, SHORT cy) { return RECT{x, y, x + cx, y + cy}; }

bool ReadItem(TemplateReader& r, bool extended, winsim::DialogItem* item)
{
    SHORT x, y, cx, cy;
    // Every item starts on a DWORD boundary after the item before it.
    if (!r.AlignTo(4)) return false;
    if (extended) {
        DWORD helpId;
        // Extended items put the help id first, and exStyle comes before style; classic items have
        // style first.
        if (!r.Read(&helpId) || !r.Read(&item->exStyle) || !r.Read(&item->style)) return false;
    } else if (!r.Read(&item->style) || !r.Read(&item->exStyle)) {
        return false;
    }
    if (!r.Read(&x) || !r.Read(&y) || !r.Read(&cx) || !r.Read(&cy)) return false;
    if (extended) {
        // Extended items hold the id at the field's own width; classic ones hold a WORD that is
        // widened.
        if (!r.Read(&item->id)) return false;
    } else {
        WORD id;
        if (!r.Read(&id)) return false;
        item->id = id;
    }
    WORD extraBytes;
    if (!r.ReadTextOrOrdinal(&item->className, true) || !r.ReadTextOrOrdinal(&item->text, false) ||
        !r.Read(&extraBytes) || !r.Skip(extraBytes))
        return false;
    item->units = UnitsRect(x, y, cx, cy);
    return true;
}

// Integer division truncates: 100 horizontal units give 150 pixels, and 12 vertical units give 156
// / 8 = 19.
LONG ToPixelsX(LONG units) { return units * kBaseUnitX / 4; }
LONG ToPixelsY(LONG units) { return units * kBaseUnitY / 8; }

// What the dialog manager gives back directly instead of DWLP_MSGRESULT.
bool ReturnsDirectly(UINT message)
{
    // For these messages the dialog procedure's return value is itself the result.
    return message == WM_INITDIALOG || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

}  // namespace

namespace winsim {

bool ReadDialogTemplate(const void* data, size_t size, DialogTemplate* out)
{
    if (!data || !out) return false;
    TemplateReader r(static_cast<const BYTE*>(data), size);
    DialogTemplate t;
    WORD version, signature;
    if (!r.Read(&version) || !r.Read(&signature)) return false;
    // A template whose first words are 1 and 0xFFFF is extended.
    t.extended = version == 1 && signature == 0xFFFF;
    WORD count;
    SHORT x, y, cx, cy;
    if (t.extended) {
        DWORD helpId;
        if (!r.Read(&helpId) || !r.Read(&t.exStyle) || !r.Read(&t.style)) return false;
    } else {
        // A classic template has no version or signature, so reading restarts at the style in its
        // first bytes.
        r = TemplateReader(static_cast<const BYTE*>(data), size);
        if (!r.Read(&t.style) || !r.Read(&t.exStyle)) return false;
    }
    std::u16string menu;
    // The menu is read only to move past it and is not kept.
    if (!r.Read(&count) || !r.Read(&x) || !r.Read(&y) || !r.Read(&cx) || !r.Read(&cy) ||
        !r.ReadTextOrOrdinal(&menu, false) || !r.ReadTextOrOrdinal(&t.className, false) || !r.ReadText(&t.title))
        return false;
    t.units = UnitsRect(x, y, cx, cy);
    if (t.style & DS_SETFONT) {
        if (!r.Read(&t.pointSize)) return false;
        if (t.extended) {
            WORD weight;
            BYTE italic, charset;
            // The extended font's weight, italic and charset are read to move past them and are
            // dropped.
            if (!r.Read(&weight) || !r.Read(&italic) || !r.Read(&charset)) return false;
        }
        if (!r.ReadText(&t.faceName)) return false;
    }
    t.items.resize(count);
    for (DialogItem& item : t.items) {
        if (!ReadItem(r, t.extended, &item)) return false;
    }
    *out = std::move(t);
    return true;
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC dialogProc,
                              LPARAM param)
{
    // With no class named, the standard dialog class "#32770" is used.
    const std::u16string className = t.className.empty() ? u"#32770" : t.className;
    HWND dialog =
        CreateWindowExW(t.exStyle, className.c_str(), t.title.c_str(), t.style & ~WS_VISIBLE, ToPixelsX(t.units.left),
                        ToPixelsY(t.units.top), ToPixelsX(t.units.right - t.units.left),
                        ToPixelsY(t.units.bottom - t.units.top), parent, nullptr, instance, nullptr);
    if (!dialog) return nullptr;
    // The procedure is stored after creation, so messages sent during CreateWindowExW find none
    // and take the default path.
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(dialogProc));
    HWND firstTabStop = nullptr;
    for (const DialogItem& item : t.items) {
        HWND control = CreateWindowExW(item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
                                       ToPixelsX(item.units.left), ToPixelsY(item.units.top),
                                       ToPixelsX(item.units.right - item.units.left),
                                       ToPixelsY(item.units.bottom - item.units.top), dialog,
                                       reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)), instance, nullptr);
        if (!control) {
            // One failed control destroys the whole dialog.
            DestroyWindow(dialog);
            return nullptr;
        }
        if (!firstTabStop && (item.style & WS_TABSTOP)) firstTabStop = control;
    }
    // wParam is the first control with WS_TABSTOP, or null if none has it.
    SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), param);
    // The procedure may destroy the dialog during WM_INITDIALOG.
    if (!IsWindow(dialog)) return nullptr;
    if (t.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
    return dialog;
}

}  // namespace winsim

namespace winsim::ui {

LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto dialogProc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(window, DWLP_DLGPROC));
    if (dialogProc) {
        // Cleared first, so a procedure that handles a message without setting a result answers 0.
        SetWindowLongPtrW(window, DWLP_MSGRESULT, 0);
        INT_PTR handled = dialogProc(window, message, wParam, lParam);
        if (ReturnsDirectly(message)) return handled;
        // If the procedure destroyed the window while handling, there is no result to read, so 0.
        if (handled) return IsWindow(window) ? GetWindowLongPtrW(window, DWLP_MSGRESULT) : 0;
    }
    if (message == WM_CLOSE) {
        // An unhandled close becomes IDCANCEL sent to the dialog's own procedure.
        SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace winsim::ui

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC dialogProc,
                                LPARAM param)
{
    // The template carries no size of its own: the caller vouches for it,
    // as on Windows.
    winsim::DialogTemplate t;
    // SIZE_MAX lets the template's own contents bound the reading.
    if (!winsim::ReadDialogTemplate(dialogTemplate, SIZE_MAX, &t)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return winsim::CreateDialogFromTemplate(instance, t, parent, dialogProc, param);
}
