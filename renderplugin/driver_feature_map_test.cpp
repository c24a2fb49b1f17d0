/*
 * Tests ReadDriverFeatureMap against ScriptedCore, a fake core helper that builds its answers from
 * a small model of features, options, selections and invocation codes. A test shapes the model,
 * the scripted faults, the raw replies and the reported sizes in the fixture, and then calls
 * Read(). Read() runs the reader on a fresh map and checks that every call passed the fixture's
 * device object and flags 0. Describe flattens the result into one line per option, in map order,
 * so the expected byte order, states and codes can be compared as one list.
 */
#include "renderplugin/driver_feature_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A core helper that answers from a small PPD model with the buffer protocol
// of the driver, and that a test can make fail call by call.  Calls are
// named "EnumFeatures", "EnumOptions F", "GetOptions", "GetOptionAttribute
// F O".
class ScriptedCore final : public IPrintCorePS2 {
public:
    // One scripted failure of a named call: the call returns hr with *needed set to `needed`,
    // `times` calls in a row, and answers from the model once times reaches 0. The tests use
    // E_OUTOFMEMORY with a needed size above the first buffer to make the reader retry.
    struct Fault {
        HRESULT hr;
        DWORD needed = 0;
        int times = 1;  // how many calls fail; then the call answers
    };

    // The model in the helper's order: each feature with its options, and each option with its
    // invocation code. Enumeration follows this order, not byte order.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> features;
    // Feature to selected option; as a std::map, the GetOptions reply lists the features in byte
    // order.
    std::map<std::string, std::string> selected;
    std::map<std::string, Fault> faults;
    std::map<std::string, std::string> raw;     // the answer instead of the model's
    std::map<std::string, DWORD> reportedSize;  // a size reported on success instead of the answer's
    // The type written for every GetOptionAttribute answer. The reader must drop the code for any
    // value other than kADT_BINARY.
    DWORD attributeType = kADT_BINARY;
    std::vector<std::string> calls;  // name and buffer size of each call
    // The whole request of the last GetOptions call, zero bytes included.
    std::string lastRequest;
    PDEVOBJ device = nullptr;
    // Set by any call whose arguments differ from what the reader must pass. Read() checks it
    // after each read.
    bool wrongArguments = false;

    // The reader needs no other interface: every query fails.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts: the object lives in the fixture, so reference counting has nothing to free.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE EnumFeatures(PDEVOBJ pdevobj, DWORD flags, PSTR buffer, DWORD size,
                                           PDWORD needed) override
    {
        std::string list;
        // A zero-terminated list: each name ends in its own zero byte, and one more zero byte
        // closes the list, e.g. "A\0B\0\0".
        for (const auto& f : features) list.append(f.first).push_back('\0');
        list.push_back('\0');
        return Answer("EnumFeatures", pdevobj, flags, list, buffer, size, needed);
    }

    HRESULT STDMETHODCALLTYPE EnumOptions(PDEVOBJ pdevobj, DWORD flags, PCSTR feature, PSTR buffer, DWORD size,
                                          PDWORD needed) override
    {
        std::string list;
        // An unknown feature gives just "\0", a list with no options.
        for (const auto& f : features)
            if (f.first == feature)
                for (const auto& o : f.second) list.append(o.first).push_back('\0');
        list.push_back('\0');
        return Answer(std::string("EnumOptions ") + feature, pdevobj, flags, list, buffer, size, needed);
    }

    HRESULT STDMETHODCALLTYPE GetOptions(PDEVOBJ pdevobj, DWORD flags, PCSTR request, DWORD requestSize, PSTR buffer,
                                         DWORD size, PDWORD needed) override
    {
        // requestSize bytes are copied, so the zero bytes inside the request survive.
        lastRequest.assign(request, requestSize);
        std::string pairs;
        // Pairs "feature\0option\0", closed by one more zero byte.
        for (const auto& [feature, option] : selected)
            pairs.append(feature).append(1, '\0').append(option).push_back('\0');
        pairs.push_back('\0');
        return Answer("GetOptions", pdevobj, flags, pairs, buffer, size, needed);
    }

    HRESULT STDMETHODCALLTYPE GetOptionAttribute(PDEVOBJ pdevobj, DWORD flags, PCSTR feature, PCSTR option,
                                                 PCSTR attribute, PDWORD type, PBYTE buffer, DWORD size,
                                                 PDWORD needed) override
    {
        // The reader must ask for the "Invocation" attribute and pass a type pointer.
        if (std::strcmp(attribute, "Invocation") != 0 || !type) wrongArguments = true;
        std::string code;
        // The last match wins; an unknown feature or option answers an empty code.
        for (const auto& f : features)
            if (f.first == feature)
                for (const auto& o : f.second)
                    if (o.first == option) code = o.second;
        *type = attributeType;
        return Answer(std::string("GetOptionAttribute ") + feature + " " + option, pdevobj, flags, code,
                      reinterpret_cast<char*>(buffer), size, needed);
    }

private:
    // The answer protocol shared by all four calls: record the call, check the arguments, apply a
    // pending fault, and otherwise copy the model's data (or its raw replacement) when the buffer
    // fits. Without a fault, *needed gets the full data size before the buffer is checked, so a
    // too-small buffer reports the size to retry with.
    HRESULT Answer(const std::string& name, PDEVOBJ pdevobj, DWORD flags, std::string data, char* buffer, DWORD size,
                   PDWORD needed)
    {
        calls.push_back(name + " " + std::to_string(size));
        if (flags != 0 || pdevobj != device || !needed) wrongArguments = true;
        const auto fault = faults.find(name);
        // times counts down, so {E_OUTOFMEMORY, 70000, 2} fails both the first call and its retry.
        if (fault != faults.end() && fault->second.times > 0) {
            --fault->second.times;
            *needed = fault->second.needed;
            return fault->second.hr;
        }
        const auto replaced = raw.find(name);
        if (replaced != raw.end()) data = replaced->second;
        *needed = static_cast<DWORD>(data.size());
        // Nothing is copied into a short or null buffer. For example, a 4096-byte buffer for a
        // 5000-byte code answers E_OUTOFMEMORY with 5000 needed.
        if (!buffer || size < data.size()) return E_OUTOFMEMORY;
        std::memcpy(buffer, data.data(), data.size());
        // The replacement size is set only after the full data is copied. This lets a test check
        // that the reader never reads past the size returned.
        const auto reported = reportedSize.find(name);
        if (reported != reportedSize.end()) *needed = reported->second;
        return S_OK;
    }
};

// Three features: InputSlot has empty codes and no selection, while KVStapleMode and KVCollate
// each have one selected option.
class DriverFeatureMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core.device = &devobj;
        core.features = {
            {"KVStapleMode", {{"NonStaple", "userdict /KVStapleMode (NonStaple) put"}, {"1StapleLeft", "s\nl"}}},
            {"InputSlot", {{"Standard", ""}, {"Tray-1", ""}}},
            {"KVCollate", {{"True", "t"}, {"False", "f"}}},
        };
        core.selected = {{"KVStapleMode", "NonStaple"}, {"KVCollate", "False"}};
    }

    // Uses the fixture's devobj, which SetUp made the device the core expects.
    DriverFeatureMap Read()
    {
        DriverFeatureMap map;
        ReadDriverFeatureMap(&devobj, &core, map);
        EXPECT_FALSE(core.wrongArguments) << "every call passes the device object and flags 0";
        return map;
    }

    // "feature option state code" per option, in map order.
    static std::vector<std::string> Describe(const DriverFeatureMap& map)
    {
        std::vector<std::string> lines;
        for (const auto& [feature, options] : map)
            for (const auto& [option, entry] : options)
                lines.push_back(feature + " " + option +
                                (entry.state == OptionState::Selected ? " selected " : " listed ") + entry.invocation);
        return lines;
    }

    DEVOBJ devobj{};
    ScriptedCore core;
};

TEST_F(DriverFeatureMapTest, ReadsOptionsSelectionsAndCode)
{
    // Map order is byte order whatever the helper's order: InputSlot comes before KVCollate,
    // 1StapleLeft before NonStaple, and False before True.
    EXPECT_EQ(Describe(Read()), (std::vector<std::string>{
                                    "InputSlot Standard listed ",
                                    "InputSlot Tray-1 listed ",
                                    "KVCollate False selected f",
                                    "KVCollate True listed t",
                                    "KVStapleMode 1StapleLeft listed s\nl",
                                    "KVStapleMode NonStaple selected userdict /KVStapleMode (NonStaple) put",
                                }));
    // GetOptions receives the feature list exactly as EnumFeatures returned it: 12+1, 9+1 and 9+1
    // bytes plus the closing zero make 34.
    EXPECT_EQ(core.lastRequest, std::string("KVStapleMode\0InputSlot\0KVCollate\0\0", 34));
    EXPECT_EQ(core.calls.front(), "EnumFeatures 65536");
    // Options are enumerated in the helper's order, starting with KVStapleMode, using the first
    // option buffer size.
    EXPECT_EQ(core.calls[1], "EnumOptions KVStapleMode 4096");
}

TEST_F(DriverFeatureMapTest, WithoutHelperNothingIsRead)
{
    DriverFeatureMap map;
    // A null helper gets no call and leaves the map untouched.
    ReadDriverFeatureMap(&devobj, nullptr, map);
    EXPECT_TRUE(map.empty());
}

TEST_F(DriverFeatureMapTest, FeatureListFailures)
{
    struct Case {
        const char* what;
        ScriptedCore::Fault fault;
        size_t calls;  // EnumFeatures calls made
        bool empty;
    };
    // A too-small answer is retried once, and only when its size is above the first 65536-byte
    // buffer and within kMaxCoreHelperAnswer. Any other failure, or a failed retry, leaves no
    // features.
    const Case cases[] = {
        {"any failure", {E_FAIL}, 1, true},
        {"not implemented", {E_NOTIMPL}, 1, true},
        {"too small, but no more needed", {E_OUTOFMEMORY, 65536}, 1, true},
        {"too small: one more call", {E_OUTOFMEMORY, 70000}, 2, false},
        {"second call fails too", {E_OUTOFMEMORY, 70000, 2}, 2, true},
        {"needs more than the bound", {E_OUTOFMEMORY, kMaxCoreHelperAnswer + 1}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core.calls.clear();
        core.faults = {{"EnumFeatures", c.fault}};
        const DriverFeatureMap map = Read();
        EXPECT_EQ(map.empty(), c.empty);
        size_t enumCalls = 0;
        // Counts only the EnumFeatures calls; after a successful retry the option calls follow.
        for (const std::string& call : core.calls) enumCalls += call.rfind("EnumFeatures", 0) == 0;
        EXPECT_EQ(enumCalls, c.calls);
    }
    core.calls.clear();
    core.faults = {{"EnumFeatures", {E_OUTOFMEMORY, 70000}}};
    Read();
    EXPECT_EQ(core.calls[1], "EnumFeatures 70000") << "the retry's buffer has the size asked for";
}

TEST_F(DriverFeatureMapTest, EmptyFeatureListReadsNothingMore)
{
    // The list "\0" names no feature, so no option, selection or code call follows.
    core.features.clear();
    EXPECT_TRUE(Read().empty());
    EXPECT_EQ(core.calls.size(), 1u);
}

TEST_F(DriverFeatureMapTest, OptionListFailureSkipsOnlyThatFeature)
{
    // A failure drops only that feature. 5000 exceeds the 4096-byte first option buffer, so
    // KVCollate is retried and kept.
    core.faults = {{"EnumOptions InputSlot", {E_NOTIMPL}}, {"EnumOptions KVCollate", {E_OUTOFMEMORY, 5000}}};
    const DriverFeatureMap map = Read();
    EXPECT_EQ(map.count("InputSlot"), 0u);
    EXPECT_EQ(map.count("KVStapleMode"), 1u);
    EXPECT_EQ(map.at("KVCollate").size(), 2u) << "the retry with 5000 bytes answers";

    // KVEmpty's option list is just "\0".
    core.features.push_back({"KVEmpty", {}});
    core.faults.clear();
    EXPECT_EQ(Read().count("KVEmpty"), 0u) << "a feature without options gets no entry";
}

TEST_F(DriverFeatureMapTest, SelectionFailuresKeepTheListedOptionsWithoutCode)
{
    // A plain failure, a too-small answer asking only 100 bytes, a retry that fails again, and a
    // size above the bound.
    const ScriptedCore::Fault faults[] = {
        {E_FAIL}, {E_OUTOFMEMORY, 100}, {E_OUTOFMEMORY, 70000, 2}, {E_OUTOFMEMORY, kMaxCoreHelperAnswer + 1}};
    for (const ScriptedCore::Fault& fault : faults) {
        core.faults = {{"GetOptions", fault}};
        core.calls.clear();
        // Whatever fails in GetOptions, every option stays Listed and no code is read. Codes are
        // read only after the selections.
        for (const std::string& line : Describe(Read())) EXPECT_NE(line.find(" listed "), std::string::npos) << line;
        for (const std::string& call : core.calls)
            EXPECT_EQ(call.rfind("GetOptionAttribute", 0), std::string::npos) << "no code is read";
    }

    core.faults = {{"GetOptions", {E_OUTOFMEMORY, 70000}}};
    EXPECT_EQ(Read().at("KVCollate").at("False").state, OptionState::Selected) << "the retry answers";

    core.faults.clear();
    // GetOptions then answers "\0".
    core.selected.clear();
    core.calls.clear();
    for (const std::string& line : Describe(Read()))
        EXPECT_NE(line.find(" listed "), std::string::npos) << "an empty reply selects nothing: " << line;
    for (const std::string& call : core.calls)
        EXPECT_EQ(call.rfind("GetOptionAttribute", 0), std::string::npos) << "and ends the reading";
}

TEST_F(DriverFeatureMapTest, SelectionsNameNewEntriesAndSkipEmptyOptions)
{
    // 44 bytes hold three pairs and the closing zero: KVCollate with an empty option, KVNew (a
    // feature the list never named), and KVStapleMode. The empty option is skipped without ending
    // the reply, and KVNew gets an entry of its own.
    core.raw["GetOptions"] = std::string("KVCollate\0\0KVNew\0On\0KVStapleMode\0NonStaple\0\0", 44);
    const DriverFeatureMap map = Read();
    EXPECT_EQ(map.at("KVCollate").at("False").state, OptionState::Listed);
    EXPECT_EQ(map.at("KVNew").at("On").state, OptionState::Selected);
    EXPECT_EQ(map.at("KVStapleMode").at("NonStaple").state, OptionState::Selected);
}

TEST_F(DriverFeatureMapTest, InvocationCodeRules)
{
    // Each option exercises one rule. Codes are read for every listed option, selected or not.
    core.features = {{"KVStapleMode", {{"NonStaple", std::string("abc\0def", 7)}, {"1StapleLeft", "x"}}},
                     {"KVCollate", {{"True", std::string(5000, 'c')}, {"False", ""}}},
                     {"KVJogMode", {{"Off", "off"}, {"On", std::string("\0on", 3)}}},
                     {"KVFold", {{"Half", "half"}}}};
    core.selected = {{"KVStapleMode", "NonStaple"}};
    // E_INVALIDARG leaves that option without code. A need of 4096 is no more than the first
    // option buffer, so no retry follows.
    core.faults = {{"GetOptionAttribute KVStapleMode 1StapleLeft", {E_INVALIDARG}},
                   {"GetOptionAttribute KVJogMode Off", {E_OUTOFMEMORY, 4096}}};
    // The helper copies "half" but reports 2 bytes.
    core.reportedSize = {{"GetOptionAttribute KVFold Half", 2}};
    const DriverFeatureMap map = Read();
    EXPECT_EQ(map.at("KVStapleMode").at("NonStaple").invocation, "abc") << "up to the first zero byte";
    EXPECT_EQ(map.at("KVStapleMode").at("1StapleLeft").invocation, "") << "a failing call skips the option";
    EXPECT_EQ(map.at("KVCollate").at("True").invocation, std::string(5000, 'c')) << "retried with 5000 bytes";
    EXPECT_EQ(map.at("KVCollate").at("False").invocation, "");
    EXPECT_EQ(map.at("KVJogMode").at("Off").invocation, "") << "no more was needed: no retry";
    EXPECT_EQ(map.at("KVJogMode").at("On").invocation, "") << "a code that starts with a zero byte";
    EXPECT_EQ(map.at("KVFold").at("Half").invocation, "ha") << "never beyond the size returned";

    // Any type other than kADT_BINARY discards the code.
    core.attributeType = 1;
    EXPECT_EQ(Read().at("KVFold").at("Half").invocation, "") << "only binary data is code";
}

TEST_F(DriverFeatureMapTest, ListsWithoutTheirFinalEmptyTextAreReadInsideTheBuffer)
{
    // A feature list that fills the whole first buffer and ends in a cut
    // text: the whole texts are read, the cut one is dropped, nothing past
    // the buffer is touched.
    std::string list = std::string("KVStapleMode\0KVCollate\0", 23);
    while (list.size() < kFeatureListBufferSize) list += 'X';
    core.raw["EnumFeatures"] = list;
    // An option list of the KVCollate feature cut in the same way.
    core.raw["EnumOptions KVCollate"] = std::string("True\0", 5) + std::string(kOptionBufferSize - 5, 'Y');
    // Selections that end in a feature without its option.
    core.raw["GetOptions"] = std::string("KVCollate\0True\0KVStapleMode", 27);
    core.features.push_back({"KVCollate", {{"True", "t"}}});
    // InputSlot is not in the replaced feature list, so it gets no entry.
    const DriverFeatureMap map = Read();
    // NonStaple stays Listed because the selection reply ends before KVStapleMode's option.
    EXPECT_EQ(Describe(map), (std::vector<std::string>{
                                 "KVCollate True selected t",
                                 "KVStapleMode 1StapleLeft listed s\nl",
                                 "KVStapleMode NonStaple listed userdict /KVStapleMode (NonStaple) put",
                             }));
    EXPECT_EQ(core.lastRequest, std::string("KVStapleMode\0KVCollate\0\0", 24)) << "the request ends in its empty text";
}

}  // namespace
