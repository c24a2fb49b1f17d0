// What reading the spooler's state costs beyond the sizes the tests use:
// 80,000 printers, half of them in a block of changes (each found by name),
// beside the same printers in a whole state.
#include <benchmark/benchmark.h>

#include <string>

#include "spooler/spooler_state.h"

namespace {

using winsim::SpoolerState;

SpoolerState Printers(size_t count)
{
    SpoolerState state;
    for (size_t i = 0; i < count; ++i) {
        std::string n = "Printer " + std::to_string(100000 + i);
        winsim::SpoolerPrinter printer{std::u16string(n.begin(), n.end()), u"Vessa PS Driver", {u"LPT1:"}};
        state.printers.push_back(winsim::PrinterRecord{printer, {}});
    }
    return state;
}

void ReadText(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        SpoolerState read;
        if (!winsim::ParseSpoolerState(text, &read)) state.SkipWithError("the state was not read");
        benchmark::DoNotOptimize(read);
    }
}

void ReadPrintersInAWholeState(benchmark::State& state)
{
    ReadText(state, winsim::FormatSpoolerState(Printers(static_cast<size_t>(state.range(0)))));
}

void ReadHalfThePrintersInABlock(benchmark::State& state)
{
    const size_t count = static_cast<size_t>(state.range(0));
    SpoolerState all = Printers(count);
    SpoolerState half;
    half.printers.assign(all.printers.begin(), all.printers.begin() + static_cast<ptrdiff_t>(count / 2));
    const winsim::SpoolerStateMark mark = winsim::MarkOf(half);
    ReadText(state, winsim::FormatSpoolerState(half) + winsim::FormatSpoolerChanges(mark, all));
}

}  // namespace

BENCHMARK(ReadPrintersInAWholeState)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReadHalfThePrintersInABlock)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
