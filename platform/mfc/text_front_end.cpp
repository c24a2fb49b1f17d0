/*
 * Renders a wizard sheet as text and reads commands that drive it. WaitForInput is the hook the
 * modal loop calls: Show prints the caption, the header, each visible control of the active page
 * through ShowControl, and the usable wizard buttons; then lines are read until Run carries one
 * out. Run matches button words against kSheetButtons and control commands against ids on the
 * active page, acting through the User* input calls. outcome_ starts as Cancelled and is changed
 * by finish, cancel, a failed output, the end of the input or a script error; inputEnded_ keeps
 * the end-of-input notice from printing twice.
 */
#include "mfc/text_front_end.h"

#include "mfc/property_sheet.h"
#include "ui/control_input.h"
#include "win32/paths.h"
#include "win32/printable_text.h"
#include "win32/unicode.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

namespace winsim {
namespace {

// The last line of a cancelled wizard, whether the cancel command or the end
// of the input cancelled it.
constexpr char kCancelledLine[] = "The wizard was cancelled.\n";

// What the program shows reaches the terminal with its control characters
// escaped: a name from a driver disk or the network cannot steer it.
std::string Utf8(const std::u16string& text) { return PrintableUtf8(text); }

std::u16string Utf16(const std::string& text)
{
    // A first call with no buffer sizes the result, then a second converts into it; empty input
    // returns early because the count would be zero.
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::u16string TextOf(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    // One slot more than the reported length holds the terminator; a non-positive count from the
    // read gives an empty string.
    std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1, u'\0');
    const int n = GetWindowTextW(window, buffer.data(), length + 1);
    return std::u16string(buffer.data(), static_cast<size_t>(n > 0 ? n : 0));
}

std::u16string ClassOf(HWND window)
{
    // Class names longer than 63 characters are cut to fit; the comparisons below use only short
    // built-in names.
    WCHAR name[64];
    const int n = GetClassNameW(window, name, 64);
    return std::u16string(name, static_cast<size_t>(n > 0 ? n : 0));
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)); }

// Continuation lines of a text start under its first line.
std::string Indented(const std::u16string& text, size_t indent)
{
    std::string out;
    size_t start = 0;
    // Each line loses one trailing carriage return; with indent 7, "two\nlines" becomes "two", a
    // newline, seven spaces and "lines".
    for (;;) {
        size_t end = text.find(u'\n', start);
        std::u16string line = text.substr(start, end == std::u16string::npos ? end : end - start);
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        out += Utf8(line);
        if (end == std::u16string::npos) return out;
        out += "\n" + std::string(indent, ' ');
        start = end + 1;
    }
}

HWND ActivePage(HWND sheet)
{
    // The first visible child of the dialog class #32770 counts as the page being shown; null when
    // there is none.
    for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == u"#32770" && IsWindowVisible(child)) return child;
    }
    return nullptr;
}

std::u16string ListText(HWND list, int item, int column)
{
    // Text longer than 511 characters is cut off; a failed read yields an empty string.
    WCHAR buffer[512];
    LVITEMW it{};
    it.iSubItem = column;
    it.pszText = buffer;
    it.cchTextMax = 512;
    const int n = static_cast<int>(
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
    return std::u16string(buffer, static_cast<size_t>(n > 0 ? n : 0));
}

int ColumnCount(HWND list)
{
    int count = 0;
    // Columns are counted by asking for each index with an empty mask until the list reports
    // failure.
    LVCOLUMNW c{};
    while (SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&c))) ++count;
    return count;
}

void ShowList(std::ostream& out, HWND list, const std::string& prefix)
{
    const int columns = ColumnCount(list);
    const bool checks = SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_CHECKBOXES;
    out << prefix << "list";
    for (int c = 0; c < columns; ++c) {
        WCHAR heading[256] = {};
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT;
        col.pszText = heading;
        col.cchTextMax = 256;
        SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
        out << (c == 0 ? ": " : " | ") << Utf8(heading);
    }
    out << "\n";
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    if (count == 0) out << "        (empty)\n";
    for (int i = 0; i < count; ++i) {
        const UINT state = static_cast<UINT>(
            SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED | LVIS_STATEIMAGEMASK));
        // A row prints as a selection marker, its index, an optional check box, then its columns
        // joined by " | "; ">" marks a selected row.
        out << "      " << (state & LVIS_SELECTED ? '>' : ' ') << ' ' << i << ' ';
        // With check boxes on, state image 2 is shown as [x] and any other state as [ ].
        if (checks) out << ((state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? "[x] " : "[ ] ");
        // A list with no columns still prints the text of column 0.
        for (int c = 0; c < (columns > 0 ? columns : 1); ++c) out << (c ? " | " : "") << Utf8(ListText(list, i, c));
        out << "\n";
    }
}

void ShowCombo(std::ostream& out, HWND combo, const std::string& prefix)
{
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    // With nothing chosen this is -1, which matches no index, so no row gets the > marker.
    const int current = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    out << prefix << "choice:\n";
    if (count == 0) out << "        (empty)\n";
    for (int i = 0; i < count; ++i) {
        const int length = static_cast<int>(SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
        // One extra slot holds the terminator; a negative error length is treated as zero.
        std::vector<WCHAR> text(static_cast<size_t>(length > 0 ? length : 0) + 1, u'\0');
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        out << "      " << (i == current ? '>' : ' ') << ' ' << i << ' ' << Utf8(text.data()) << "\n";
    }
}

void ShowControl(std::ostream& out, HWND control)
{
    const int id = GetDlgCtrlID(control);
    // Hidden controls and ids a command could not name are left out; ControlIds applies the same
    // filter, so its error list matches the screen.
    if (id <= 0 || id == 0xFFFF || !IsWindowVisible(control)) return;
    const std::u16string cls = ClassOf(control);
    const DWORD style = StyleOf(control);
    std::string prefix = "  [" + std::to_string(id) + "] ";
    const std::string off = IsWindowEnabled(control) ? "" : "  (disabled)";
    // Wrapped lines of a radio button or check box start under the label, past the four-character
    // "(*) " or "[x] " mark; a static's lines start right after the prefix.
    const size_t indent = prefix.size() + 4;
    if (cls == u"Static") {
        // Bitmap statics carry no text to show.
        if ((style & 0x1F) == SS_BITMAP) return;
        const std::u16string text = TextOf(control);
        if (!text.empty()) out << prefix << Indented(text, prefix.size()) << off << "\n";
    } else if (cls == u"Button") {
        const DWORD kind = style & BS_TYPEMASK;
        const bool on = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) {
            out << prefix << (on ? "(*) " : "( ) ") << Indented(TextOf(control), indent) << off << "\n";
        } else if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX) {
            out << prefix << (on ? "[x] " : "[ ] ") << Indented(TextOf(control), indent) << off << "\n";
        } else if (kind != BS_GROUPBOX) {
            out << prefix << "<" << Utf8(TextOf(control)) << ">" << off << "\n";
        }
    } else if (cls == u"Edit") {
        out << prefix << "edit: \"" << Utf8(TextOf(control)) << "\"" << off << "\n";
    } else if (cls == u"ComboBox") {
        ShowCombo(out, control, prefix);
    } else if (cls == u"SysListView32") {
        ShowList(out, control, prefix);
    }
}

struct SheetButton {
    int id;
    const char* command;
};
// This order sets the order of the Buttons line and gives the word Run accepts for each button.
constexpr SheetButton kSheetButtons[] = {
    {ID_WIZBACK, "back"}, {ID_WIZNEXT, "next"}, {ID_WIZFINISH, "finish"}, {IDCANCEL, "cancel"}};

bool ButtonUsable(HWND sheet, int id)
{
    HWND b = GetDlgItem(sheet, id);
    // Run refuses a button word with an error unless this holds.
    return b && IsWindowVisible(b) && IsWindowEnabled(b);
}

std::string ControlIds(HWND page)
{
    std::string ids;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        if (id <= 0 || id == 0xFFFF || !IsWindowVisible(child)) continue;
        ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    }
    // "none" is returned when the page is null or has no listed control.
    return ids.empty() ? "none" : ids;
}

// "*.inf|*.inf|" as "*.inf", "Drivers|*.inf|All|*.*|" as
// "Drivers (*.inf), All (*.*)".
std::string ReadableFilter(const std::u16string& filter)
{
    std::vector<std::u16string> parts;
    // A trailing bar ends the loop without adding an empty part.
    for (size_t start = 0; start < filter.size();) {
        size_t end = filter.find(u'|', start);
        if (end == std::u16string::npos) end = filter.size();
        parts.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    std::string out;
    // Parts pair as description and pattern; an unpaired last part is dropped, and a pair whose
    // halves match prints once.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (!out.empty()) out += ", ";
        out += parts[i] == parts[i + 1] ? Utf8(parts[i]) : Utf8(parts[i]) + " (" + Utf8(parts[i + 1]) + ")";
    }
    return out;
}

bool ReadNumber(std::istringstream& words, long* value)
{
    std::string word;
    if (!(words >> word)) return false;
    char* end = nullptr;
    *value = std::strtol(word.c_str(), &end, 10);
    // Only a word that is entirely a decimal number counts, so "12x" fails; strtol clamps values
    // beyond the range of long.
    return end && *end == '\0' && !word.empty();
}

}  // namespace

TextFrontEnd::TextFrontEnd(std::istream& in, std::ostream& out, std::ostream& err, bool interactive)
    : in_(in), out_(out), err_(err), interactive_(interactive)
{
}

const char* TextFrontEnd::HelpText()
{
    return "Commands (ID is a control's number in brackets):\n"
           "  next | back | finish | cancel   press a wizard button\n"
           "  click ID                        press a button, radio button or check box\n"
           "  type ID TEXT                    replace an edit's text with TEXT\n"
           "  select ID N                     choose item N of a list or choice\n"
           "  dblclick ID N                   double-click item N of a list\n"
           "  check ID N on|off               tick or clear item N of a list with check boxes\n"
           "  colclick ID C                   click the heading of column C of a list\n"
           "  wait MS                         let MS milliseconds pass\n"
           "  help                            show this text\n"
           "Blank lines and lines starting with # are skipped.\n"
           "Message boxes wait for Enter; the file dialog asks for a path (empty: Cancel).\n";
}

bool TextFrontEnd::ReadLine(std::string* line)
{
    if (!std::getline(in_, *line)) return false;
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return true;
}

int TextFrontEnd::MessageBox(HWND, const std::u16string& text, const std::u16string& caption, UINT)
{
    // The first line starts with "[", the caption and "] ", so continuation lines are indented by
    // the caption length plus three: "Quillan" gives ten spaces.
    out_ << "[" << Utf8(caption) << "] " << Indented(text, caption.size() + 3) << "\n";
    if (interactive_) {
        // Only a person is asked for Enter; a script's lines are not consumed here, and IDOK is
        // always returned.
        out_ << "(press Enter) " << std::flush;
        std::string ignored;
        ReadLine(&ignored);
    }
    return IDOK;
}

bool TextFrontEnd::ChooseFile(const FileRequest& request, std::u16string* path)
{
    out_ << "Open file (" << ReadableFilter(request.filter) << ")";
    if (!request.initialName.empty()) out_ << " [" << Utf8(request.initialName) << "]";
    out_ << ", empty to cancel: " << std::flush;
    std::string line;
    if (!ReadLine(&line)) return false;
    // In a script the answer does not appear on the screen, so it is echoed to keep the transcript
    // complete.
    if (!interactive_) out_ << line << "\n";
    if (line.empty()) return false;
    std::error_code error;
    // A relative path is joined to the current folder; if that fails, the line is converted as
    // typed.
    const std::filesystem::path full = std::filesystem::absolute(line, error);
    *path = WindowsPathFromHost(error ? line : full.string());
    return true;
}

bool TextFrontEnd::AskText(const std::u16string& prompt, std::u16string* answer)
{
    out_ << Utf8(prompt) << ", empty to cancel: " << std::flush;
    std::string line;
    if (!ReadLine(&line)) return false;
    if (!interactive_) out_ << line << "\n";
    if (line.empty()) return false;
    *answer = Utf16(line);
    return true;
}

void TextFrontEnd::CursorChanged(bool waiting)
{
    if (waiting && interactive_) out_ << "(working...)\n";
}

void TextFrontEnd::Show(HWND sheet)
{
    out_ << "\n=== " << Utf8(TextOf(sheet)) << " ===\n";
    HWND title = GetDlgItem(sheet, ID_WIZHEADERTITLE);
    HWND subtitle = GetDlgItem(sheet, ID_WIZHEADERSUBTITLE);
    // The subtitle is printed only under a visible, non-empty title.
    if (title && IsWindowVisible(title) && !TextOf(title).empty()) {
        out_ << Utf8(TextOf(title)) << "\n";
        if (subtitle && !TextOf(subtitle).empty()) out_ << "  " << Utf8(TextOf(subtitle)) << "\n";
    }
    out_ << "---\n";
    // A sheet with no visible page still prints both separators and the button line.
    if (HWND page = ActivePage(sheet)) {
        for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            ShowControl(out_, child);
        }
    }
    out_ << "---\nButtons:";
    for (const SheetButton& b : kSheetButtons) {
        if (ButtonUsable(sheet, b.id)) out_ << ' ' << b.command;
    }
    out_ << "   (help: list of commands)\n";
}

bool TextFrontEnd::Run(HWND sheet, const std::string& line, std::string* error)
{
    std::istringstream words(line);
    std::string command;
    // An empty command matches no entry and ends in the unknown-command error.
    words >> command;
    for (const SheetButton& b : kSheetButtons) {
        if (command != b.command) continue;
        if (!ButtonUsable(sheet, b.id)) {
            *error = "\"" + command + "\" cannot be pressed on this page";
            return false;
        }
        // The outcome is set before the click, so it is in place whatever the click leads to; the
        // cancel line is printed after it.
        if (b.id == ID_WIZFINISH) outcome_ = Finished;
        if (b.id == IDCANCEL) outcome_ = Cancelled;
        UserClick(GetDlgItem(sheet, b.id));
        if (b.id == IDCANCEL) out_ << kCancelledLine;
        return true;
    }
    if (command == "wait") {
        long ms = 0;
        if (!ReadNumber(words, &ms) || ms < 0) {
            *error = "usage: wait MS";
            return false;
        }
        // The wait is slept in real time and also added to the UI clock; a negative or non-numeric
        // value is refused.
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        AdvanceUiClock(static_cast<DWORD>(ms));
        return true;
    }
    static const char* const kControlCommands[] = {"click", "type", "select", "dblclick", "check", "colclick"};
    bool known = false;
    for (const char* c : kControlCommands) known = known || command == c;
    if (!known) {
        *error = "unknown command \"" + command + "\" (type help for the list)";
        return false;
    }
    // The page is looked up before the id is read, so every error below can list the page's
    // controls.
    HWND page = ActivePage(sheet);
    long id = 0;
    if (!ReadNumber(words, &id)) {
        *error = "\"" + command + "\" needs a control id; controls here: " + ControlIds(page);
        return false;
    }
    HWND control = page ? GetDlgItem(page, static_cast<int>(id)) : nullptr;
    // A hidden control is refused as if absent, matching what Show lists.
    if (!control || !IsWindowVisible(control)) {
        *error = "no control " + std::to_string(id) + " on this page; controls here: " + ControlIds(page);
        return false;
    }
    bool done = false;
    long n = 0;
    if (command == "click") {
        done = UserClick(control);
    } else if (command == "type") {
        std::string text;
        // Spaces after the id are skipped and the rest of the line, inner spaces included, becomes
        // the edit's text; nothing after the id gives an empty text.
        std::getline(words >> std::ws, text);
        done = UserType(control, Utf16(text));
    } else if (!ReadNumber(words, &n)) {
        *error = "\"" + command + "\" needs a number after the control id";
        return false;
    } else if (command == "select") {
        // On a combo box, select chooses an item; on any other control it clicks list item n.
        done = ClassOf(control) == u"ComboBox" ? UserSelectComboItem(control, static_cast<int>(n))
                                               : UserClickListItem(control, static_cast<int>(n));
    } else if (command == "dblclick") {
        done = UserDoubleClickListItem(control, static_cast<int>(n));
    } else if (command == "colclick") {
        done = UserClickColumn(control, static_cast<int>(n));
    } else {
        std::string state;
        words >> state;
        if (state != "on" && state != "off") {
            *error = "usage: check ID N on|off";
            return false;
        }
        done = UserCheckListItem(control, static_cast<int>(n), state == "on");
    }
    // A command that parses but that the control refuses reports the whole line.
    if (!done) *error = "control " + std::to_string(id) + " does not take \"" + line + "\" now";
    return done;
}

bool TextFrontEnd::WaitForInput(HWND modal)
{
    // The sheet is shown on every call, so each command is followed by the state it produced.
    Show(modal);
    // A page that cannot be shown leaves nothing to act on: the run ends
    // there, as at the end of the input, before a command changes anything.
    if (!out_.flush()) {
        inputEnded_ = true;
        outcome_ = Cancelled;
        return false;
    }
    for (;;) {
        if (interactive_) out_ << "> " << std::flush;
        std::string line;
        if (!ReadLine(&line)) {
            // The notice prints only the first time the input is found ended; later calls return
            // false quietly.
            if (!inputEnded_) out_ << (interactive_ ? "\n" : "") << "End of input.\n" << kCancelledLine;
            inputEnded_ = true;
            outcome_ = Cancelled;
            return false;
        }
        const size_t first = line.find_first_not_of(" \t");
        // Blank lines and lines whose first non-space character is # are skipped without echo.
        if (first == std::string::npos || line[first] == '#') continue;
        if (!interactive_) out_ << "> " << line << "\n";
        // help must be the only word; "help me" goes on to Run and fails as an unknown command.
        if (line.substr(first, 4) == "help" && line.find_first_not_of(" \t", first + 4) == std::string::npos) {
            out_ << HelpText();
            continue;
        }
        std::string error;
        if (Run(modal, line, &error)) return true;
        out_.flush();  // the error follows what the screen showed before it
        (interactive_ ? out_ : err_) << "error: " << error << "\n";
        if (!interactive_) {
            outcome_ = ScriptError;
            return false;
        }
    }
}

}  // namespace winsim
