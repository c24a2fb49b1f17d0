// spoolctl: shows what the simulated spooler holds: printers, drivers,
// ports, monitors and colour-profile associations, one line each, texts in
// UTF-8.  With WINSIM_SPOOLER_DIR set it reads the spooler that other
// programs (the wizard, psprint, psprefs) share.
//
//   spoolctl [printers|drivers|ports|monitors|profiles]...
//
// Without arguments it shows everything.  Exit status 1 when the spooler's
// state cannot be read, 2 for a usage error.
#include "spooler/spooler_control.h"
#include "win32/unicode.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each argument is matched against the kListings table, and with no arguments every listing is
// chosen in table order. The chosen listings then run in turn. Each Show function fills a vector
// from the spooler control call, prints every row it got and only then returns that call's error,
// so main reports the failure after those rows.
std::string Utf8(const std::u16string& text)
{
    // Empty text returns here, before the two conversion calls are handed a length of zero.
    if (text.empty()) return {};
    // With no output buffer the call returns the number of UTF-8 bytes needed; a count that is not
    // positive leaves the string empty.
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string Joined(const std::vector<std::u16string>& texts)
{
    std::string out;
    // A comma goes only between items: {"a", "b"} gives "a,b", and an empty list gives "".
    for (const std::u16string& text : texts) out += (out.empty() ? "" : ",") + Utf8(text);
    return out;
}

DWORD ShowPrinters()
{
    std::vector<winsim::SpoolerPrinter> printers;
    DWORD error = winsim::SpoolerPrinters(&printers);
    for (const auto& p : printers) {
        // Attributes are printed in hex, so each flag bit can be read off directly.
        std::printf("printer\t%s\tdriver=%s\tports=%s\tattributes=0x%X\n", Utf8(p.name).c_str(),
                    Utf8(p.driverName).c_str(), Joined(p.ports).c_str(), static_cast<unsigned>(p.attributes));
    }
    return error;
}

DWORD ShowDrivers()
{
    std::vector<winsim::SpoolerDriver> drivers;
    DWORD error = winsim::SpoolerDrivers(&drivers);
    for (const auto& d : drivers) {
        std::printf("driver\t%s\t%s\tversion=%u\tdriver=%s\tdata=%s\tconfig=%s\thelp=%s\tmonitor=%s\tdependent=%s\n",
                    Utf8(d.name).c_str(), Utf8(d.environment).c_str(), static_cast<unsigned>(d.version),
                    Utf8(d.driverPath).c_str(), Utf8(d.dataFile).c_str(), Utf8(d.configFile).c_str(),
                    Utf8(d.helpFile).c_str(), Utf8(d.monitorName).c_str(), Joined(d.dependentFiles).c_str());
    }
    return error;
}

DWORD ShowPorts()
{
    std::vector<winsim::SpoolerPort> ports;
    DWORD error = winsim::SpoolerPorts(&ports);
    for (const auto& p : ports) {
        std::printf("port\t%s\tmonitor=%s\n", Utf8(p.name).c_str(), Utf8(p.monitor).c_str());
    }
    return error;
}

DWORD ShowMonitors()
{
    std::vector<winsim::SpoolerMonitor> monitors;
    DWORD error = winsim::SpoolerMonitors(&monitors);
    for (const auto& m : monitors) {
        std::printf("monitor\t%s\t%s\t%s\n", Utf8(m.name).c_str(), Utf8(m.environment).c_str(),
                    Utf8(m.dllName).c_str());
    }
    return error;
}

DWORD ShowProfiles()
{
    std::vector<winsim::SpoolerColorAssociation> associations;
    DWORD error = winsim::SpoolerColorAssociations(&associations);
    for (const auto& a : associations) {
        std::printf("profile\t%s\t%s\n", Utf8(a.printer).c_str(), Utf8(a.profile).c_str());
    }
    return error;
}

struct Listing {
    const char* name;
    DWORD (*show)();
};
// This order sets both the order of the full listing and the names the usage message lists.
constexpr Listing kListings[] = {
    {"printers", ShowPrinters}, {"drivers", ShowDrivers},   {"ports", ShowPorts},
    {"monitors", ShowMonitors}, {"profiles", ShowProfiles},
};

}  // namespace

int main(int argc, char** argv)
{
    std::vector<const Listing*> chosen;
    for (int i = 1; i < argc; ++i) {
        const Listing* found = nullptr;
        for (const Listing& listing : kListings) {
            // Names must match exactly, case included. The loop does not break, but the names are
            // distinct, so at most one listing matches.
            if (std::string(argv[i]) == listing.name) found = &listing;
        }
        if (!found) {
            std::fprintf(stderr, "usage: spoolctl [printers|drivers|ports|monitors|profiles]...\n");
            return 2;
        }
        // A repeated name is kept, so that listing prints twice.
        chosen.push_back(found);
    }
    // No names given means everything is shown, in table order.
    if (chosen.empty()) {
        for (const Listing& listing : kListings) chosen.push_back(&listing);
    }
    for (const Listing* listing : chosen) {
        // The first listing that fails stops the run. Listings after it are not shown, and what
        // was already printed stays on standard output.
        if (DWORD error = listing->show()) {
            std::fprintf(stderr, "spoolctl: the spooler's state cannot be read (error %u)\n",
                         static_cast<unsigned>(error));
            return 1;
        }
    }
    return 0;
}
