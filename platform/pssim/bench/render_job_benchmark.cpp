// What a long default job costs through vessa_ps.dll, side by side with the
// same job through the render host's do-nothing test plug-in: the difference
// is the plug-in's own work, most of it at each page's injection points.
// Each run prints as psprint does: the plug-in loaded, the job's DEVMODE
// the driver's defaults with the plug-in's part, 10,000 pages.
#include <benchmark/benchmark.h>

#include <string>

#include "pssim/ppd.h"
#include "pssim/render_host.h"
#include "spooler/spooler_control.h"

namespace {

constexpr char16_t kPrinter[] = u"TARQ Test Printer";
constexpr unsigned kPages = 10000;

std::u16string Wide(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

void PrintDefaultJob(benchmark::State& state, const char* plugin)
{
    PpdFile ppd;
    std::string error;
    if (!LoadPpdFile(VESSA_TESTDATA_DIR "/vessa_test.ppd", ppd, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    winsim::SpoolerReset();
    winsim::SpoolerPrinter record;
    record.name = kPrinter;
    record.driverName = u"TARQ PS Driver";
    record.ports = {u"FILE:"};
    winsim::SpoolerAddPrinter(record);
    HANDLE printer = nullptr;
    std::u16string name = kPrinter;
    OpenPrinterW(name.data(), &printer, nullptr);

    RenderHostOptions options;
    options.printerName = kPrinter;
    options.printer = printer;
    size_t jobBytes = 0;
    for (auto _ : state) {
        RenderHost host(ppd, options);
        if (!host.LoadPlugin(Wide(plugin)) || !host.EnableDevice() || !host.PrintDocument(u"Document", kPages)) {
            state.SkipWithError(host.Error().c_str());
            break;
        }
        host.DisableDevice();
        host.Unload();
        jobBytes = host.JobText().size();
    }
    state.counters["job_bytes"] = static_cast<double>(jobBytes);
    ClosePrinter(printer);
}

void BM_DefaultJobThroughVessaPs(benchmark::State& state) { PrintDefaultJob(state, VESSA_PS_DLL); }
BENCHMARK(BM_DefaultJobThroughVessaPs)->Unit(benchmark::kMillisecond);

void BM_DefaultJobThroughFakePlugin(benchmark::State& state) { PrintDefaultJob(state, FAKE_PS_DLL); }
BENCHMARK(BM_DefaultJobThroughFakePlugin)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
