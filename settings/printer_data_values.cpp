/*
 * Builds the settings model's view of a printer's data values from a PrinterHandle: a fixed
 * ten-byte installable-options record, a list of 148-byte custom paper records, and two probe
 * maps. The paper and probe readers first ask only for the value's length, then read exactly that
 * many bytes and refuse a value whose length changed between the calls. The probe maps are stored
 * as the current layout fingerprint in hex and a zero, then key records. ProbeMapBytes writes the
 * bytes that ReadProbeMap parses, so the two must change together.
 */
#include "settings/printer_data_values.h"

#include "base/text_format.h"
#include "settings/schema_fingerprint.h"

#include <cstring>

namespace {

constexpr char16_t kInstallableOptionsValue[] = u"InstallableOptions";
constexpr char16_t kLastCustomPapersValue[] = u"LastCustomPapers";
constexpr char16_t kOffsetMapValue[] = u"PScriptOffsets";
constexpr char16_t kValueMapValue[] = u"PScriptValues";

// Layout: the current fingerprint as hex text and a zero, then records of a
// zero-terminated key and a little-endian 16-bit value.
bool ReadProbeMap(const PrinterHandle& holder, LPCWSTR valueName, ProbeMap* map)
{
    // Cleared first, so every failure before the records leaves an empty map, while a cut-off
    // record later keeps the records before it.
    map->clear();
    if (!holder.IsUsable()) return false;
    size_t size = 0;
    GetPrinterDataValue(holder, valueName, nullptr, nullptr, 0, &size);
    // A length of 0 counts as no value.
    if (size == 0) return false;
    // One zero byte more than the value, so that every text read ends.
    std::vector<BYTE> buffer(size + 1, 0);
    size_t read = size;
    if (GetPrinterDataValue(holder, valueName, nullptr, buffer.data(), size, &read) != ERROR_SUCCESS || read != size) {
        return false;
    }
    const char* text = reinterpret_cast<const char*>(buffer.data());
    const size_t fingerprintLength = strlen(text);
    // Compared exactly, so a value of another layout, or one whose hex text is in lower case, is
    // refused whole.
    if (ToHexString(ComputeSchemaFingerprint()) != std::string(text, fingerprintLength)) return false;
    // Testing at < size first keeps size - at from wrapping when the fingerprint has no zero of
    // its own (at = size + 1). Fewer than three bytes left end the records and still give true.
    for (size_t at = fingerprintLength + 1; at < size && size - at >= 3;) {
        const size_t keyLength = strlen(text + at);
        // The key, its zero and two value bytes must all lie within the value.
        if (keyLength + 3 > size - at) return false;
        const BYTE* value = buffer.data() + at + keyLength + 1;
        (*map)[std::string(text + at, keyLength)] = static_cast<WORD>(value[0] | (value[1] << 8));
        at += keyLength + 3;
    }
    return true;
}

}  // namespace

InstallableOptionsRecord ReadInstallableOptions(const PrinterHandle& holder)
{
    InstallableOptionsRecord io{};
    BYTE bytes[sizeof io.bytes] = {};
    size_t size = 0;
    // Taken only when the call succeeds and reports exactly ten bytes; any other outcome returns
    // the all-zero record.
    if (GetPrinterDataValue(holder, kInstallableOptionsValue, nullptr, bytes, sizeof bytes, &size) == ERROR_SUCCESS &&
        size == sizeof bytes) {
        std::memcpy(io.bytes, bytes, sizeof bytes);
    }
    return io;
}

std::string CustomPaperName(const CustomPaperRecord& paper)
{
    // strnlen stops at the 132 bytes, so a name that fills them with no zero is still read within
    // the record.
    return std::string(paper.name, strnlen(paper.name, sizeof(paper.name)));
}

bool ReadLastCustomPapers(const PrinterHandle& holder, std::vector<CustomPaperRecord>* papers)
{
    papers->clear();
    size_t size = 0;
    GetPrinterDataValue(holder, kLastCustomPapersValue, nullptr, nullptr, 0, &size);
    // Tested before the empty case: 150 bytes leave 2 over and give false, while 0 bytes pass.
    if (size % sizeof(CustomPaperRecord) != 0) return false;
    if (size == 0) return true;
    std::vector<BYTE> buffer(size, 0);
    size_t read = size;
    // A read that fails, or finds the value changed in size, is not taken.
    if (GetPrinterDataValue(holder, kLastCustomPapersValue, nullptr, buffer.data(), size, &read) != ERROR_SUCCESS ||
        read != size) {
        return false;
    }
    for (size_t at = 0; at < size; at += sizeof(CustomPaperRecord)) {
        CustomPaperRecord paper;
        std::memcpy(&paper, buffer.data() + at, sizeof(paper));
        // The stored index is replaced, so a record stored with 3 comes back with 29.
        paper.paperIndex = kCustomPaperIndex;
        papers->push_back(paper);
    }
    return true;
}

bool ReadOffsetMap(const PrinterHandle& holder, ProbeMap* map) { return ReadProbeMap(holder, kOffsetMapValue, map); }

bool ReadValueMap(const PrinterHandle& holder, ProbeMap* map) { return ReadProbeMap(holder, kValueMapValue, map); }

std::vector<BYTE> ProbeMapBytes(const ProbeMap& map)
{
    std::string bytes = ToHexString(ComputeSchemaFingerprint());
    bytes.push_back('\0');
    // std::map order compares keys as unsigned bytes, so "\xe4" follows "KVPunch".
    for (const auto& [key, value] : map) {
        // Empty keys are left out and never come back on a read.
        if (key.empty()) continue;
        bytes.append(key).push_back('\0');
        bytes.push_back(static_cast<char>(value & 0xFF));
        bytes.push_back(static_cast<char>(value >> 8));
    }
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

std::string MakeValueKey(const std::string& feature, const std::string& option)
{
    // Feature, one underscore, then option: ("KVStapleMode", "1Staple") gives
    // "KVStapleMode_1Staple".
    return AppendUnderscore(feature) + option;
}
