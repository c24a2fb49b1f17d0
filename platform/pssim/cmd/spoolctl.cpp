// spoolctl: what the simulated spooler holds, for a person to see what the
// plug-ins and the wizard wrote there.  It only lists.
//
//   spoolctl printers               each printer with its driver and ports
//   spoolctl data PRINTER [--hex]   the printer's data values

#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "pssim/host_text.h"
#include "spooler/spooler_control.h"
#include "spooler/winspool.h"
#include "win32/simulation.h"
#include "win32/unicode.h"

namespace {

// Status 1 means the spooler could not be read; status 2 means the arguments matched no form.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "usage: spoolctl printers\n"
    "       spoolctl data PRINTER [--hex]\n"
    "Lists the simulated spooler whose state WINSIM_SPOOLER_DIR names: its printers with their drivers\n"
    "and ports, or one printer's data values (key\\name, type, size and the value: texts and numbers\n"
    "as they are, bytes as text with \\xHH for every other byte, or all of them in hex with --hex).\n";

// Converts in two calls, a size query and then the conversion, and drops the terminator counted by
// the -1 length. A failed conversion yields an empty string.
std::u16string Wide(const std::string& text)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (n <= 0)
        return std::u16string();
    std::u16string out(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), n);
    out.resize(static_cast<size_t>(n) - 1);
    return out;
}

// Returns the failure status so callers can write "return Fail(...)".
int Fail(const std::string& message)
{
    std::cerr << "spoolctl: " << message << "\n";
    return kExitFailed;
}

// A listing of the spooler: level 4 (names) or level 2 of one printer.
bool Answer(const std::function<BOOL(BYTE*, DWORD, DWORD*)>& call, std::vector<BYTE>& buffer)
{
    // If the size query itself succeeds, there is nothing to return: the buffer stays empty and
    // true is returned (for example, with no printers the count is 0). Any error other than
    // ERROR_INSUFFICIENT_BUFFER is a failure, with the last error left for the caller.
    DWORD needed = 0;
    if (call(nullptr, 0, &needed))
        return true;
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return false;
    buffer.resize(needed);
    return call(buffer.data(), needed, &needed);
}

// Level 4 supplies only the names. Each printer is then opened for use only and read at level 2
// for its driver, ports and attributes. A printer that cannot be opened or read gets a note and
// the listing continues, still exiting 0.
int ListPrinters()
{
    std::vector<BYTE> names;
    DWORD count = 0;
    if (!Answer([&](BYTE* b, DWORD n, DWORD* needed) {
            return EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, b, n, needed, &count);
        }, names))
        return Fail("the printers cannot be listed: " + SystemErrorText(GetLastError()));
    for (DWORD i = 0; i < count; ++i) {
        // The level 4 buffer begins with count consecutive records, whose strings point elsewhere
        // in the same buffer.
        LPWSTR name = reinterpret_cast<const PRINTER_INFO_4W*>(names.data())[i].pPrinterName;
        std::cout << Utf8Text(name) << "\n";
        HANDLE printer = nullptr;
        PRINTER_DEFAULTSW useOnly{nullptr, nullptr, PRINTER_ACCESS_USE};
        std::vector<BYTE> info;
        if (!OpenPrinterW(name, &printer, &useOnly)) {
            std::cout << "  (cannot be opened: " << SystemErrorText(GetLastError()) << ")\n";
            continue;
        }
        const bool read = Answer(
            [&](BYTE* b, DWORD n, DWORD* needed) { return GetPrinterW(printer, 2, b, n, needed); }, info);
        // Captured before ClosePrinter, which could replace the last error.
        const DWORD error = GetLastError();
        ClosePrinter(printer);
        if (!read) {
            std::cout << "  (cannot be read: " << SystemErrorText(error) << ")\n";
            continue;
        }
        const auto* p = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
        // Null driver or port pointers are printed as empty text.
        std::cout << "  driver: " << Utf8Text(p->pDriverName ? p->pDriverName : u"") << "\n"
                  << "  ports: " << Utf8Text(p->pPortName ? p->pPortName : u"") << "\n"
                  << "  attributes: " << HexText(p->Attributes) << "\n";
    }
    return 0;
}

std::string TypeName(DWORD type)
{
    switch (type) {
    case REG_SZ: return "REG_SZ";
    case REG_BINARY: return "REG_BINARY";
    case REG_DWORD: return "REG_DWORD";
    case REG_MULTI_SZ: return "REG_MULTI_SZ";
    default: return "type " + std::to_string(type);
    }
}

// Prints 16 bytes per line, each line indented by four spaces and each byte as "%02X " with a
// trailing space. The 4-byte cell holds two digits, the space and the terminator. For example, 20
// bytes give one line of 16 cells and one of 4.
std::string HexLines(const std::vector<BYTE>& data)
{
    std::string out;
    char cell[4];
    for (size_t i = 0; i < data.size(); ++i) {
        if (i % 16 == 0)
            out += i ? "\n    " : "    ";
        std::snprintf(cell, sizeof(cell), "%02X ", data[i]);
        out += cell;
    }
    return out;
}

// --hex overrides the type. A DWORD is shown as a number only when it is exactly 4 bytes, and a
// string type only when its byte count is even. Trailing NULs are dropped, but the separators
// inside a multi-string remain. Anything else goes to ShownText as raw bytes.
std::string ValueText(const winsim::SpoolerValue& value, bool hex)
{
    const std::vector<BYTE>& data = value.data;
    if (hex)
        return HexLines(data);
    if (value.type == REG_DWORD && data.size() == sizeof(DWORD)) {
        DWORD number = 0;
        std::memcpy(&number, data.data(), sizeof(number));
        return "    " + std::to_string(number) + " (" + HexText(number) + ")";
    }
    if ((value.type == REG_SZ || value.type == REG_MULTI_SZ) && data.size() % 2 == 0) {
        std::u16string text(data.size() / 2, u'\0');
        std::memcpy(text.data(), data.data(), data.size());
        while (!text.empty() && text.back() == u'\0')
            text.pop_back();
        return "    " + ShownText(Utf8Text(text), data.size());
    }
    return "    " + ShownText(std::string(data.begin(), data.end()), data.size());
}

int ListData(const std::string& printer, bool hex)
{
    std::vector<winsim::SpoolerValue> values;
    // Reads the values through the simulation's control call rather than the printer API, so no
    // printer handle is opened.
    const DWORD error = winsim::SpoolerGetPrinterData(Wide(printer), &values);
    if (error != ERROR_SUCCESS)
        return Fail("the data of \"" + printer + "\": " + SystemErrorText(error));
    for (const winsim::SpoolerValue& value : values) {
        std::cout << Utf8Text(value.key) << "\\" << Utf8Text(value.name) << "  " << TypeName(value.type) << "  "
                  << value.data.size() << " bytes\n"
                  << ValueText(value, hex) << "\n";
    }
    return 0;
}

}  // namespace

// Only the exact argument shapes are accepted, and --hex only as the third argument. Anything else
// prints usage on standard error and exits 2.
int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (args.size() == 1 && args[0] == "printers")
        return ListPrinters();
    if ((args.size() == 2 || (args.size() == 3 && args[2] == "--hex")) && args[0] == "data")
        return ListData(args[1], args.size() == 3);
    std::cerr << kUsage;
    return kExitUsage;
}
