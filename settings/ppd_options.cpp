/*
 * Turns a settings record into the ordered PPD feature and option pairs sent for it, and lists
 * every feature and option that the option tables hold. BuildPpdOptionList walks the field table
 * in record order. It sends a few fields through their own Append helpers and the rest by field
 * kind, then adds the page-level defaults. Every pair goes through AddPair into a PairWriter,
 * which reuses the caller's list in place and trims it on Finish. Numeric fields are snapped to
 * the nearest listed value by Nearest. Nearest uses numbers from FindListedNumbers when it has
 * them and otherwise parses the texts.
 */
#include "settings/ppd_options.h"

#include <algorithm>
#include <cstring>

#include "base/text_parse.h"
#include "settings/option_values.h"
#include "settings/settings_fields.h"

namespace {

// A null pointer and a zero-length text count alike, so a slot, keyword or option given as either
// adds no pair.
bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// Writes a list from its start over the pairs it held, so that a list
// built again keeps the storage of its texts and, mostly, the texts
// themselves; Finish drops the pairs left over.
class PairWriter {
public:
    // The writer holds a reference, so the list must outlive it. Finish must follow the last Add,
    // or pairs from an earlier, longer build stay at the end.
    explicit PairWriter(PpdOptionList& list) : list_(list) {}

    void Add(const char* keyword, const char* option)
    {
        // Pair number written_ overwrites the entry at that position when there is one and is
        // appended otherwise. A 98-pair list rebuilt from a record giving 97 pairs reuses the
        // first 97 entries, and Finish drops the 98th.
        if (written_ < list_.size()) {
            Overwrite(list_[written_].keyword, keyword);
            Overwrite(list_[written_].option, option);
        } else {
            list_.push_back({keyword, option});
        }
        ++written_;
    }

    void Finish() { list_.resize(written_); }

private:
    static void Overwrite(std::string& text, const char* with)
    {
        const size_t length = std::strlen(with);
        // Assigns only when the length or bytes differ, so an unchanged text keeps its buffer.
        // `with` must not be null, since strlen reads it; AddPair ensures that.
        if (text.size() != length || std::memcmp(text.data(), with, length) != 0) text.assign(with, length);
    }

    PpdOptionList& list_;
    // Counts the pairs added so far, which is also the index of the next entry to overwrite.
    size_t written_ = 0;
};

bool AddPair(PairWriter& list, const char* keyword, const char* option)
{
    // A field without a usable keyword or option gets no pair and the list is one shorter.
    // BuildPpdOptionList ignores the returned flag.
    if (IsEmpty(keyword) || IsEmpty(option)) return false;
    list.Add(keyword, option);
    return true;
}

bool AppendOptionPair(PairWriter& list, const OptionTable& table, BYTE value)
{
    if (IsEmpty(table.ppdKeyword)) return false;
    // The option text for an index field comes from LookupOptionKeyword on the table and the
    // stored index.
    return AddPair(list, table.ppdKeyword, LookupOptionKeyword(table, value).keyword);
}

// Mixed sizes go out as the duplex of the small pages.
bool AppendDuplexPair(PairWriter& list, const SettingsRecord& record)
{
    const OptionTable& table = kDuplexOptions;
    if (IsEmpty(table.ppdKeyword)) return false;
    const BYTE duplex = record.GetIndex(FieldId::Duplex);
    BYTE option = Duplex::Simplex;
    // Indexes up to ShortEdge are used as table positions. MixedSizeL and MixedSizeS take the
    // small pages' setting. Any other index, or a small-page setting that is neither LongEdge nor
    // ShortEdge, stays at Simplex; a duplex of 9 sends Simplex.
    if (duplex <= Duplex::ShortEdge) {
        option = duplex;
    } else if (duplex == Duplex::MixedSizeL || duplex == Duplex::MixedSizeS) {
        const BYTE small = record.GetIndex(FieldId::DuplexSmallPages);
        if (small == DuplexSmallPages::LongEdge) option = Duplex::LongEdge;
        if (small == DuplexSmallPages::ShortEdge) option = Duplex::ShortEdge;
    }
    return AddPair(list, table.ppdKeyword, table.entries[option].ppdOption);
}

// One staple without a corner goes out at the corner of the finishing side.
bool AppendStaplePair(PairWriter& list, const SettingsRecord& record)
{
    const OptionTable& table = kStapleModeOptions;
    const BYTE staple = record.GetIndex(FieldId::StapleMode);
    if (staple != StapleMode::N1Staple) return AppendOptionPair(list, table, staple);
    if (IsEmpty(table.ppdKeyword)) return false;
    // Any finishing side but Right, Top among them, takes the left-corner entry.
    const bool right = record.GetIndex(FieldId::FinishSide) == FinishSide::Right;
    return AddPair(list, table.ppdKeyword,
                   table.entries[right ? StapleMode::N1StapleRight : StapleMode::N1StapleLeft].ppdOption);
}

// A custom target size is not a PPD option: it goes out as Auto.
bool AppendTargetPaperPair(PairWriter& list, const SettingsRecord& record)
{
    const OptionTable& table = kTargetPaperSizeOptions;
    if (IsEmpty(table.ppdKeyword)) return false;
    const BYTE target = record.GetIndex(FieldId::TargetPaperSize);
    // Custom and every index above it map to Auto. Smaller indexes are table positions.
    const BYTE option = target < TargetPaperSize::Custom ? target : BYTE{TargetPaperSize::Auto};
    return AddPair(list, table.ppdKeyword, table.entries[option].ppdOption);
}

// The profile identifier goes out as it stands, without a table lookup.
bool AppendProfilePair(PairWriter& list, const SettingsRecord& record, FieldId id, const OptionTable& table)
{
    if (IsEmpty(table.ppdKeyword)) return false;
    // The record text is copied into a local string so the pointer stays valid until AddPair
    // copies it. Because c_str() is never null, a named table returns this text and not its
    // default, so an empty profile text gives no pair.
    const std::string text = record.GetText(id);
    return AddPair(list, table.ppdKeyword, ResolveProfileOption(table, text.c_str()).option);
}

bool AppendNumericPair(PairWriter& list, const SettingsRecord& record, FieldId id, const FieldInfo& field)
{
    const NumericOptionTable& table = *field.numeric;
    if (IsEmpty(table.ppdKeyword)) return false;
    std::string option;
    // The record is read by the field's width and sign: two bytes unsigned, else four bytes signed
    // or unsigned. An empty result means the list could not be used, and it gives no pair.
    if (field.size == 2) {
        option = NearestListedValue(table.values, record.GetU16(id));
    } else if (field.isSigned) {
        option = NearestListedValue(table.values, record.GetI32(id));
    } else {
        option = NearestListedValue(table.values, record.GetU32(id));
    }
    return AddPair(list, table.ppdKeyword, option.c_str());
}

bool AppendPageLevelDefault(PairWriter& list, const OptionTable& table)
{
    // The first entry of a page-level table is its default. AddPair drops it when the keyword or
    // that option is empty.
    return AddPair(list, table.ppdKeyword, table.entries[0].ppdOption);
}

// The overload picks the parser for the type that the Nearest instantiation compares in.
bool ParseListed(const char* text, DWORD& value) { return ParseUInt32(text, &value); }
bool ParseListed(const char* text, LONG& value) { return ParseInt32(text, &value); }

// The position of the listed number nearest to `value` in a list of
// ascending numbers, chosen as below from the texts; -1 for a list of fewer
// than two.
int NearestNumber(const ListedNumbers& numbers, LONGLONG value)
{
    if (numbers.count < 2) return -1;
    const LONGLONG* first = numbers.values;
    const LONGLONG* last = numbers.values + numbers.count;
    // lower_bound finds the first number not below value, then the gaps to it and to its
    // predecessor decide. For 10, 20, 40 and value 30, the bound is 40 at position 2. The gaps are
    // 10 and 10, the lower one is not strictly smaller, so 2 comes back. Value 5 gives 0 and value
    // 99 gives 2.
    const LONGLONG* upper = std::lower_bound(first, last, value);
    if (upper == first) return 0;
    if (upper == last) return static_cast<int>(numbers.count) - 1;
    const int position = static_cast<int>(upper - first);
    if (*upper == value) return position;
    return value - upper[-1] < *upper - value ? position - 1 : position;
}

// Every test and difference in the signedness of T; the differences in 64
// bits so that no listed value can overflow them.  The catalogue's lists go
// by the numbers read from them when the program was built.
template <typename T>
std::string Nearest(const char* const (&values)[kNumericSlots], T value)
{
    // A position of -1, from fewer than two numbers, becomes the empty text.
    if (const ListedNumbers* numbers = FindListedNumbers(values)) {
        const int position = NearestNumber(*numbers, value);
        return position < 0 ? std::string() : values[position];
    }
    // The texts are then walked one neighbouring pair at a time and parsed as they are reached. A
    // bad text only fails the call if the walk gets to it: with 10, 20 and x, value 15 is decided
    // before x is read.
    if (IsEmpty(values[0]) || IsEmpty(values[1])) return std::string();
    for (size_t i = 0;; ++i) {
        // A null or empty next slot ends the list, so the value lies above every listed number and
        // the current text is returned.
        if (IsEmpty(values[i + 1])) return values[i];
        T lower = 0, upper = 0;
        if (!ParseListed(values[i], lower)) return std::string();
        if (value == lower) return values[i];
        if (!ParseListed(values[i + 1], upper)) return std::string();
        if (value == upper) return values[i + 1];
        // Only the first pair can meet a value below the list. Later pairs start above their lower
        // number.
        if (i == 0 && value < lower) return values[0];
        // Strictly between two numbers, the nearer one wins and a tie goes to the upper. Value 29
        // between 20 and 40 has gaps 9 and 11 and picks 20.
        if (value > lower && value < upper) {
            const LONGLONG below = static_cast<LONGLONG>(value) - lower;
            const LONGLONG above = static_cast<LONGLONG>(upper) - value;
            return below < above ? values[i] : values[i + 1];
        }
        // The final slot has no successor to test, so a value above its number returns it without
        // reading past the array.
        if (i + 1 == kNumericSlots - 1) return values[kNumericSlots - 1];
    }
}

void AddCatalogFeature(FeatureCatalog& catalog, const OptionTable& table)
{
    // Only a null keyword skips the table. Null options are left out, duplicate options stay, and
    // a feature with no options is not added.
    if (table.ppdKeyword == nullptr) return;
    CatalogFeature feature{table.ppdKeyword, {}};
    for (DWORD i = 0; i < table.count; ++i) {
        const char* option = table.entries[i].ppdOption;
        if (option != nullptr) feature.options.push_back({table.ppdKeyword, option});
    }
    if (!feature.options.empty()) catalog.push_back(std::move(feature));
}

void AppendNumericOptionList(FeatureCatalog& catalog, const NumericOptionTable& table)
{
    CatalogFeature feature{table.ppdKeyword, {}};
    // Options run to the first null or empty slot, or to kNumericSlots.
    for (size_t i = 0; i < kNumericSlots && !IsEmpty(table.values[i]); ++i) {
        feature.options.push_back({table.ppdKeyword, table.values[i]});
    }
    if (!feature.options.empty()) catalog.push_back(std::move(feature));
}

}  // namespace

std::string NearestListedValue(const char* const (&values)[kNumericSlots], DWORD value)
{
    return Nearest(values, value);
}

std::string NearestListedValue(const char* const (&values)[kNumericSlots], WORD value)
{
    // WORD is widened to DWORD so both unsigned overloads share one comparison.
    return Nearest(values, static_cast<DWORD>(value));
}

std::string NearestListedValue(const char* const (&values)[kNumericSlots], LONG value)
{
    return Nearest(values, value);
}

ProfileOption ResolveProfileOption(const OptionTable& table, const char* text)
{
    if (table.name == nullptr) return {nullptr, false};
    if (text != nullptr) return {text, true};
    if (table.defaultIndex >= table.count) return {nullptr, false};
    return {table.entries[table.defaultIndex].ppdOption, false};
}

void BuildPpdOptionList(const SettingsRecord& record, PpdOptionList& pairs)
{
    // Writing over `pairs` instead of clearing it keeps the storage of texts that come out alike
    // on each build.
    PairWriter list(pairs);
    for (size_t i = 0; i < kSettingsFieldCount; ++i) {
        const FieldId id = static_cast<FieldId>(i);
        const FieldInfo& field = kSettingsFields[i];
        switch (id) {
        // These fields are skipped here, though BuildFeatureCatalog still lists them.
        case FieldId::PageSize:
        case FieldId::InputSlot:
            continue;
        case FieldId::Duplex:
            AppendDuplexPair(list, record);
            continue;
        case FieldId::StapleMode:
            AppendStaplePair(list, record);
            continue;
        case FieldId::TargetPaperSize:
            AppendTargetPaperPair(list, record);
            continue;
        default:
            break;
        }
        // A field that matches none of these branches gives no pair.
        if (field.kind == FieldKind::Option && field.size == 1) {
            AppendOptionPair(list, *field.options, record.GetIndex(id));
        } else if (field.kind == FieldKind::Text && field.options != nullptr) {
            AppendProfilePair(list, record, id, *field.options);
        } else if (field.numeric != nullptr) {
            AppendNumericPair(list, record, id, field);
        }
    }
    // kPageTrayOptions is catalogued but gets no pair.
    for (const OptionTable* page : {&kPagesFromToOptions, &kSubsetFinishingOptions, &kSubsetBeginOptions,
                                    &kDuplexPathOptions, &kPbMultiBookBeginOptions}) {
        AppendPageLevelDefault(list, *page);
    }
    list.Finish();
}

void BuildFeatureCatalog(FeatureCatalog& catalog)
{
    // Unlike the pair list, the catalogue is cleared before it is rebuilt.
    catalog.clear();
    for (const FieldInfo& field : kSettingsFields) {
        // When a field has both tables, only its option table is listed. No field id is skipped
        // here.
        if (field.options != nullptr) {
            AddCatalogFeature(catalog, *field.options);
        } else if (field.numeric != nullptr) {
            AppendNumericOptionList(catalog, *field.numeric);
        }
    }
    for (const OptionTable* page : {&kPagesFromToOptions, &kSubsetFinishingOptions, &kSubsetBeginOptions,
                                    &kDuplexPathOptions, &kPageTrayOptions, &kPbMultiBookBeginOptions}) {
        AddCatalogFeature(catalog, *page);
    }
}
