// psrender: prints a document through a rendering plug-in of the simulated
// PostScript driver into a PostScript file, as the driver would for a job.
//
//   psrender --plugin vessa_ps.dll --ppd printer.ppd --out job.ps
//            [--pages N] [--document NAME] [--printer NAME] [--devmode FILE]
//
// --devmode names a file holding the job's DEVMODE as bytes.  "-" as the
// output writes the job to standard output.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "psdriver/ppd.h"
#include "psdriver/render_host.h"
#include "win32/unicode.h"

namespace {

std::u16string Wide(const std::string& text)
{
    // A length of -1 makes the count include the terminator: "abc" gives 4, and the string is cut
    // back to 3 after conversion.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (n <= 0)
        return std::u16string();
    std::u16string out(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), n);
    out.resize(static_cast<size_t>(n) - 1);
    return out;
}

int Usage()
{
    std::cerr << "usage: psrender --plugin FILE --ppd FILE --out FILE [--pages N] [--document NAME]"
                 " [--printer NAME] [--devmode FILE]\n";
    // Exit code 2 is for misuse; Fail returns 1 for failures while running.
    return 2;
}

int Fail(const std::string& message)
{
    std::cerr << "psrender: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string plugin, ppdPath, out, devmodePath, document = "Document", printer;
    unsigned long pages = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so a last option without one is a usage error.
        if (i + 1 >= argc)
            return Usage();
        const std::string value = argv[++i];
        if (arg == "--plugin")
            plugin = value;
        else if (arg == "--ppd")
            ppdPath = value;
        else if (arg == "--out")
            out = value;
        else if (arg == "--document")
            document = value;
        else if (arg == "--printer")
            printer = value;
        else if (arg == "--devmode")
            devmodePath = value;
        else if (arg == "--pages") {
            char* end = nullptr;
            pages = std::strtoul(value.c_str(), &end, 10);
            // An empty value, trailing characters ("12x" leaves end at 'x') or more than 10000
            // pages are usage errors; "0" is accepted.
            if (value.empty() || *end || pages > 10000)
                return Usage();
        } else
            return Usage();
    }
    if (plugin.empty() || ppdPath.empty() || out.empty())
        return Usage();

    PpdFile ppd;
    std::string error;
    if (!LoadPpdFile(ppdPath, ppd, error))
        return Fail(error);
    RenderHostOptions options;
    if (!printer.empty())
        options.printerName = Wide(printer);
    RenderHost host(ppd, options);
    if (!host.LoadPlugin(Wide(plugin)))
        return Fail(host.Error());
    if (!devmodePath.empty()) {
        std::ifstream in(devmodePath, std::ios::binary);
        if (!in)
            return Fail(devmodePath + ": cannot be opened");
        // The whole file is read as raw bytes; SetJobDevmode decides whether its size and contents
        // are acceptable.
        const std::vector<BYTE> devmode((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!host.SetJobDevmode(devmode.data(), devmode.size()))
            return Fail(devmodePath + ": " + host.Error());
    }
    // PrintDocument runs only when EnableDevice succeeded. On either failure the program returns
    // before DisableDevice and Unload.
    if (!host.EnableDevice() || !host.PrintDocument(Wide(document), static_cast<unsigned>(pages)))
        return Fail(host.Error());
    // JobText is read after Unload, so the host keeps the job text past unloading the plug-in.
    host.DisableDevice();
    host.Unload();

    if (out == "-") {
        std::cout << host.JobText();
        return std::cout.flush() ? 0 : Fail("cannot write the job");
    }
    std::ofstream file(out, std::ios::binary);
    file << host.JobText();
    // Closing before the check lets an error from the final flush show in the stream state.
    file.close();
    return file ? 0 : Fail(out + ": cannot be written");
}
