// spoolctl: shows what the simulated spooler holds: printers, drivers,
// ports, monitors and colour-profile associations, one line each, texts in
// UTF-8 with any control character as \xHH.  With WINSIM_SPOOLER_DIR set it reads the spooler that other
// programs (the wizard, psprint, psprefs) share.
//
//   spoolctl [printers|drivers|ports|monitors|profiles]...
//   spoolctl data PRINTER [--hex]
//
// Without arguments it shows everything.  "data" shows a printer's data
// values (what the plug-ins' printer events and probe and the wizard
// wrote): key\name, type, size and the value, texts and numbers as they
// are, bytes as text with \xHH for every byte that is not printable ASCII
// (and for the backslash), or every byte in hex with --hex.  Standard error
// says which spooler it reads; a WINSIM_* setting it does not take, and a
// WINSIM_SPOOLER_DIR that is not a folder, are errors.  Exit status 1 for
// those, when the spooler's state or the printer cannot be read, or what it
// shows cannot be written, 2 for a usage error.
#include "commands/command_report.h"
#include "pssim/host_text.h"
#include "spooler/spooler_control.h"
#include "win32/simulation.h"
#include "win32/printable_text.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kProgram[] = "spoolctl";

// The status once what spoolctl wrote to standard output (`what`) is
// checked: a failure that names it when it did not all go out.
int Written(const std::string& what, int status)
{
    Failure failure{0, ""};
    return status != 0 || CheckStandardOutput(what, failure) ? status : Report(kProgram, failure);
}

std::string Joined(const winsim::NameList& texts)
{
    std::string out;
    for (std::u16string_view text : texts) out += (out.empty() ? "" : ",") + winsim::PrintableUtf8(text);
    return out;
}

// Each list is shown as the spooler visits its records, one at a time: a
// copy of a large state's list would cost many times the state.

DWORD ShowPrinters()
{
    return winsim::SpoolerVisitPrinters([](const winsim::SpoolerPrinter& p) {
        std::printf("printer\t%s\tdriver=%s\tports=%s\tattributes=0x%X\n", winsim::PrintableUtf8(p.name).c_str(),
                    winsim::PrintableUtf8(p.driverName).c_str(), Joined(p.ports).c_str(),
                    static_cast<unsigned>(p.attributes));
    });
}

DWORD ShowDrivers()
{
    return winsim::SpoolerVisitDrivers([](const winsim::SpoolerDriver& d) {
        std::printf("driver\t%s\t%s\tversion=%u\tdriver=%s\tdata=%s\tconfig=%s\thelp=%s\tmonitor=%s\tdependent=%s\n",
                    winsim::PrintableUtf8(d.name).c_str(), winsim::PrintableUtf8(d.environment).c_str(),
                    static_cast<unsigned>(d.version), winsim::PrintableUtf8(d.driverPath).c_str(),
                    winsim::PrintableUtf8(d.dataFile).c_str(), winsim::PrintableUtf8(d.configFile).c_str(),
                    winsim::PrintableUtf8(d.helpFile).c_str(), winsim::PrintableUtf8(d.monitorName).c_str(),
                    Joined(d.dependentFiles).c_str());
    });
}

DWORD ShowPorts()
{
    return winsim::SpoolerVisitPorts([](const winsim::SpoolerPort& p) {
        std::printf("port\t%s\tmonitor=%s\n", winsim::PrintableUtf8(p.name).c_str(),
                    winsim::PrintableUtf8(p.monitor).c_str());
    });
}

DWORD ShowMonitors()
{
    return winsim::SpoolerVisitMonitors([](const winsim::SpoolerMonitor& m) {
        std::printf("monitor\t%s\t%s\t%s\n", winsim::PrintableUtf8(m.name).c_str(),
                    winsim::PrintableUtf8(m.environment).c_str(), winsim::PrintableUtf8(m.dllName).c_str());
    });
}

DWORD ShowProfiles()
{
    return winsim::SpoolerVisitColorAssociations([](const winsim::SpoolerColorAssociation& a) {
        std::printf("profile\t%s\t%s\n", winsim::PrintableUtf8(a.printer).c_str(),
                    winsim::PrintableUtf8(a.profile).c_str());
    });
}

std::string Escaped(const std::vector<BYTE>& bytes)
{
    std::string out;
    char hex[5];
    for (BYTE b : bytes) {
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out.push_back(static_cast<char>(b));
        } else {
            std::snprintf(hex, sizeof(hex), "\\x%02X", b);
            out += hex;
        }
    }
    return out;
}

std::string Hex(const std::vector<BYTE>& bytes)
{
    std::string out;
    char cell[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(cell, sizeof(cell), i ? " %02X" : "%02X", bytes[i]);
        out += cell;
    }
    return out;
}

std::string ValueText(const winsim::SpoolerValue& value, bool hex)
{
    if (hex) return Hex(value.data);
    if (value.type == REG_DWORD && value.data.size() == sizeof(DWORD)) {
        DWORD number = 0;
        std::memcpy(&number, value.data.data(), sizeof(number));
        char text[32];
        std::snprintf(text, sizeof(text), "%u (0x%08X)", static_cast<unsigned>(number), static_cast<unsigned>(number));
        return text;
    }
    if ((value.type == REG_SZ || value.type == REG_MULTI_SZ) && value.data.size() % 2 == 0) {
        std::u16string text(value.data.size() / 2, u'\0');
        std::memcpy(text.data(), value.data.data(), value.data.size());
        while (!text.empty() && text.back() == u'\0') text.pop_back();
        const std::string utf8 = Utf8Text(text);
        return Escaped(std::vector<BYTE>(utf8.begin(), utf8.end()));
    }
    return Escaped(value.data);
}

const char* TypeName(DWORD type)
{
    switch (type) {
    case REG_SZ:
        return "REG_SZ";
    case REG_BINARY:
        return "REG_BINARY";
    case REG_DWORD:
        return "REG_DWORD";
    case REG_MULTI_SZ:
        return "REG_MULTI_SZ";
    default:
        return "REG_NONE";
    }
}

int ShowData(const char* printer, bool hex)
{
    const std::u16string name = Wide(printer);
    const DWORD error = winsim::SpoolerVisitPrinterData(name, [hex](const winsim::SpoolerValue& v) {
        std::printf("value\t%s\\%s\t%s\t%zu bytes\t%s\n", winsim::PrintableUtf8(v.key).c_str(),
                    winsim::PrintableUtf8(v.name).c_str(), TypeName(v.type), v.data.size(), ValueText(v, hex).c_str());
    });
    if (error != ERROR_SUCCESS) {
        std::fprintf(stderr, "spoolctl: the data of \"%s\" cannot be read: %s\n", ShownText(printer).c_str(),
                     SystemErrorText(error).c_str());
        return 1;
    }
    return 0;
}

struct Listing {
    const char* name;
    DWORD (*show)();
};
constexpr Listing kListings[] = {
    {"printers", ShowPrinters}, {"drivers", ShowDrivers},   {"ports", ShowPorts},
    {"monitors", ShowMonitors}, {"profiles", ShowProfiles},
};

constexpr char kUsage[] = "usage: spoolctl [printers|drivers|ports|monitors|profiles]...\n"
                          "       spoolctl data PRINTER [--hex]\n";

int Usage(std::FILE* out, int status)
{
    std::fputs(kUsage, out);
    if (out == stdout) {
        std::fputs("Shows what the simulated spooler holds, one line each; everything without\n"
                   "arguments.  \"data\" shows a printer's data values, bytes as text with \\xHH\n"
                   "escapes or, with --hex, in hex.\n"
                   "\n"
                   "WINSIM_SPOOLER_DIR names the existing folder of the spooler that the wizard,\n"
                   "psprefs and psprint share (tools/run's machine: WINSIM_SPOOLER_DIR=build/road/spool);\n"
                   "without it spoolctl shows a fresh spooler of its own run.  Standard error says\n"
                   "which one it reads.\n"
                   "\n"
                   "Exit status: 0; 1 when a WINSIM_* setting is refused (as psprint --help says),\n"
                   "the spooler's folder, its state or the printer cannot be read, or what spoolctl\n"
                   "shows cannot be written to standard output; 2 for a usage error.\n",
                   out);
        return Written("the help", status);
    }
    return status;
}

// Says which spooler is read; false, with the reason said, when a setting
// of the machine is refused or the spooler's folder is not there.
bool AnnounceSpooler()
{
    Failure failure;
    if (!CheckSimulatedMachine(kProgram, failure)) {
        Report(kProgram, failure);
        return false;
    }
    const std::string folder = winsim::SimulatedSpoolerDir();
    if (folder.empty())
        std::fputs("spoolctl: WINSIM_SPOOLER_DIR is not set: a fresh spooler of this run, not one that other "
                   "programs share\n",
                   stderr);
    else
        std::fprintf(stderr, "spoolctl: the spooler in %s (WINSIM_SPOOLER_DIR)\n", folder.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) return Usage(stdout, 0);
    if (argc >= 2 && std::string(argv[1]) == "data") {
        if (argc == 3 || (argc == 4 && std::string(argv[3]) == "--hex"))
            return AnnounceSpooler()
                       ? Written("the data of \"" + ShownText(argv[2]) + "\"", ShowData(argv[2], argc == 4))
                       : 1;
        std::fprintf(stderr, "spoolctl: data takes a printer's name and, after it, --hex\n");
        return Usage(stderr, 2);
    }
    std::vector<const Listing*> chosen;
    for (int i = 1; i < argc; ++i) {
        const Listing* found = nullptr;
        for (const Listing& listing : kListings) {
            if (std::string(argv[i]) == listing.name) found = &listing;
        }
        if (!found) {
            std::fprintf(stderr, "spoolctl: no list named \"%s\"\n", ShownText(argv[i]).c_str());
            return Usage(stderr, 2);
        }
        chosen.push_back(found);
    }
    if (chosen.empty()) {
        for (const Listing& listing : kListings) chosen.push_back(&listing);
    }
    if (!AnnounceSpooler()) return 1;
    std::string shown;
    for (const Listing* listing : chosen) {
        if (DWORD error = listing->show()) {
            std::fprintf(stderr, "spoolctl: the spooler's state cannot be read: %s\n", SystemErrorText(error).c_str());
            return 1;
        }
        shown += (shown.empty()              ? "the spooler's "
                  : listing == chosen.back() ? " and "
                                             : ", ") +
                 std::string(listing->name);
    }
    return Written(shown, 0);
}
