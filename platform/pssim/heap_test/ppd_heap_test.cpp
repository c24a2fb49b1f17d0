// The PPD reader's heap, counted (win32/heap_test/counted_heap.h).
#include "pssim/ppd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "win32/cost_test_support.h"
#include "win32/heap_test/counted_heap.h"

namespace {

void Read(const std::string& text)
{
    PpdFile ppd;
    std::string error;
    EXPECT_TRUE(ParsePpd(text, ppd, error)) << error;
}

// A PPD of one statement over and over: the text and its reading take at
// most four times the text's size of heap, and reading grows with the text
// no faster than linear work.  Every *Default kept in a map of strings, or
// the papers in a set of strings and a list grown by doubling, cost six to
// eight times the text.
TEST(PpdReader, ReadsInHeapAndTimeInProportionToTheFile)
{
    const std::string feature = "*OpenUI *PageSize: PickOne\n*PageSize A4: \"\"\n*CloseUI: *PageSize\n";
    const struct {
        const char* name;
        std::string head;
        std::function<std::string(size_t)> line;
        std::string tail;
    } shapes[] = {
        {"defaults before their feature", "", [](size_t i) { return "*DefaultF" + std::to_string(i) + ": A\n"; },
         "*DefaultPageSize: A4\n" + feature},
        {"papers", feature, [](size_t i) { return "*PaperDimension " + std::to_string(i) + ":1 1\n"; }, ""},
    };
    constexpr size_t kSize = 2 * 1024 * 1024;
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const auto make = [&](size_t size) {
            std::string text = shape.head;
            for (size_t i = 0; text.size() < size; ++i) text += shape.line(i);
            return text + shape.tail;
        };
        const std::string large = make(kSize);
        const std::string small = make(kSize / winsim::kCostSizeRatio);
        const size_t peak = winsim::PeakHeapOf([&] { Read(large); });
        EXPECT_LE(large.size() + peak, 4 * large.size()) << peak << " bytes";
        EXPECT_TRUE(winsim::CostGrowsInProportion([&] { Read(large); }, [&] { Read(small); }));
    }
}

}  // namespace
