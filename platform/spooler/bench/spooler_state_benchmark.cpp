// What reading the spooler's state costs beyond the sizes the tests use:
// 80,000 printers, half of them in a block of changes (each found by name),
// beside the same printers in a whole state; and one printer's 80,000
// values, half of them written one by one as SetPrinterDataW writes them
// (a block of one "set" line each), beside the same values in a whole
// state.
#include <benchmark/benchmark.h>

#include <string>

#include "spooler/spooler_state.h"

namespace {

using winsim::SpoolerState;

std::u16string Numbered(const char* name, size_t i)
{
    std::string n = name + std::to_string(100000 + i);
    return std::u16string(n.begin(), n.end());
}

SpoolerState Printers(size_t count)
{
    SpoolerState state;
    for (size_t i = 0; i < count; ++i) {
        state.printers.Add(winsim::SpoolerPrinter{Numbered("Printer ", i), u"Vessa PS Driver", {u"LPT1:"}});
    }
    return state;
}

SpoolerState PrinterWithValues(size_t count)
{
    SpoolerState state;
    state.printers.Add(winsim::SpoolerPrinter{u"Printer", u"Vessa PS Driver", {u"LPT1:"}});
    for (size_t i = 0; i < count; ++i) {
        state.printers.Change(0).values().push_back(
            winsim::SpoolerValue{u"PrinterDriverData", Numbered("Value ", i), REG_BINARY, {1, 2, 3, 4}});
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
    for (size_t i = 0; i < count / 2; ++i) half.printers.Add(all.printers[i]);
    const winsim::SpoolerStateMark mark = winsim::MarkOf(half);
    ReadText(state, winsim::FormatSpoolerState(half) + winsim::FormatSpoolerChanges(mark, all));
}

void ReadValuesInAWholeState(benchmark::State& state)
{
    ReadText(state, winsim::FormatSpoolerState(PrinterWithValues(static_cast<size_t>(state.range(0)))));
}

void ReadHalfTheValuesSetOneByOne(benchmark::State& state)
{
    const size_t count = static_cast<size_t>(state.range(0));
    const SpoolerState all = PrinterWithValues(count);
    SpoolerState half = PrinterWithValues(count / 2);
    const winsim::SpoolerStateMark mark = winsim::MarkOf(half);
    *winsim::ChangePrinter(half, u"Printer") = all.printers[0];
    const std::string changes = winsim::FormatSpoolerChanges(mark, half);
    // The block's "set" lines, each a block of its own.
    std::string text = winsim::FormatSpoolerState(PrinterWithValues(count / 2));
    for (size_t start = 0, newline; (newline = changes.find('\n', start)) != std::string::npos; start = newline + 1) {
        if (changes.compare(start, 4, "set ") == 0) text.append(changes, start, newline + 1 - start).append("end\n");
    }
    ReadText(state, text);
}

}  // namespace

BENCHMARK(ReadPrintersInAWholeState)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadHalfThePrintersInABlock)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadValuesInAWholeState)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadHalfTheValuesSetOneByOne)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
