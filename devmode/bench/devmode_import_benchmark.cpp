// What opening the settings page costs in the settings model: the public
// DEVMODE applied to the record (with its correction run), the record
// validated and listed as PPD option pairs.  Once on a record with
// finishing whose side the new paper moves, once on the default record.
#include <benchmark/benchmark.h>

#include "devmode/public_devmode.h"
#include "settings/option_values.h"
#include "settings/ppd_options.h"
#include "spooler/spooler_control.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr char16_t kPrinter[] = u"Benchmark Printer";

// A printer with a finisher (output unit 3), both main trays and the
// optional trays.
HANDLE OpenBenchmarkPrinter()
{
    winsim::SpoolerReset();
    winsim::SpoolerPrinter printer;
    printer.name = kPrinter;
    printer.driverName = u"Benchmark Driver";
    winsim::SpoolerAddPrinter(printer);
    winsim::SpoolerSetPrinterData(
        kPrinter, {winsim::kPrinterDriverDataKey, u"InstallableOptions", REG_BINARY, {0, 3, 0, 0, 0, 1, 0, 2, 0, 0}});
    HANDLE handle = nullptr;
    std::u16string name = kPrinter;
    OpenPrinterW(name.data(), &handle, nullptr);
    return handle;
}

// An application's DEVMODE choosing A3 landscape, 300 x 600 dpi, long-edge
// duplex from the form source.
std::vector<BYTE> ApplicationDevmode()
{
    std::vector<BYTE> bytes(sizeof(DEVMODEW), 0);
    DEVMODEW& dm = *reinterpret_cast<DEVMODEW*>(bytes.data());
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmSize = sizeof(DEVMODEW);
    dm.dmFields =
        DM_ORIENTATION | DM_PAPERSIZE | DM_FORMNAME | DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_YRESOLUTION | DM_DUPLEX;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmPaperSize = DMPAPER_A3;
    std::memcpy(dm.dmFormName, u"A3", sizeof(u"A3"));
    dm.dmDefaultSource = DMBIN_FORMSOURCE;
    dm.dmPrintQuality = 300;
    dm.dmYResolution = 600;
    dm.dmDuplex = DMDUP_VERTICAL;
    return bytes;
}

// A4, stapled at the left and punched in the finisher's stacker: on A3
// that edge is out of reach, so the import moves the finishing side to
// the top.
SettingsRecord FinishingRecord()
{
    SettingsRecord record = GetDefaultSettings();
    record.SetIndex(FieldId::PageSize, PageSize::A4);
    record.SetIndex(FieldId::OutputTray, OutputTray::Stacker);
    record.SetIndex(FieldId::StapleMode, StapleMode::N1StapleLeft);
    record.SetIndex(FieldId::PunchMode, PunchMode::N2Holes);
    record.SetIndex(FieldId::FinishSide, FinishSide::Left);
    return record;
}

void RunImport(benchmark::State& state, const SettingsRecord& start)
{
    HANDLE printer = OpenBenchmarkPrinter();
    const std::vector<BYTE> devmode = ApplicationDevmode();
    const DEVMODEW* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
    PpdOptionList pairs;
    for (auto _ : state) {
        SettingsRecord record = start;
        benchmark::DoNotOptimize(ApplyPublicDevmode(dm, &record, nullptr, printer));
        benchmark::DoNotOptimize(ValidateSettings(record));
        BuildPpdOptionList(record, pairs);
        benchmark::DoNotOptimize(pairs.data());
        benchmark::ClobberMemory();
    }
    ClosePrinter(printer);
}

void BM_ImportMovingTheFinishingSide(benchmark::State& state)
{
    const SettingsRecord start = FinishingRecord();
    // The case measured must be the one named.
    HANDLE printer = OpenBenchmarkPrinter();
    SettingsRecord check = start;
    const std::vector<BYTE> devmode = ApplicationDevmode();
    ApplyPublicDevmode(reinterpret_cast<const DEVMODEW*>(devmode.data()), &check, nullptr, printer);
    ClosePrinter(printer);
    if (check.GetIndex(FieldId::FinishSide) != FinishSide::Top ||
        check.GetIndex(FieldId::StapleMode) != StapleMode::N1StapleLeft ||
        check.GetIndex(FieldId::PunchMode) != PunchMode::N2Holes) {
        state.SkipWithError("the import did not move the finishing side");
        return;
    }
    RunImport(state, start);
}
BENCHMARK(BM_ImportMovingTheFinishingSide);

void BM_ImportOnTheDefaultRecord(benchmark::State& state) { RunImport(state, GetDefaultSettings()); }
BENCHMARK(BM_ImportOnTheDefaultRecord);

}  // namespace

BENCHMARK_MAIN();
