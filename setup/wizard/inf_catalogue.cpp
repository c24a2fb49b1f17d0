/*
 * Reads the manufacturers and models of a driver INF through SetupAPI. Each reader clears its
 * output, then opens the file afresh through InfHolder, which closes it when the reader returns,
 * and walks one section with SetupFindFirstLineW and SetupFindNextLine. A manufacturer's models
 * section gains ".NTamd64" only when its line carries that decoration and UsesAmd64Sections holds.
 * WithoutAmd64Decoration strips that suffix again.
 */
#include "setup/wizard/inf_catalogue.h"

#include "setup/services/inf_strings.h"
#include "setup/services/is_wow64.h"
#include "setupapi/setupapi.h"
#include "win32/strings.h"

#include <unordered_set>

namespace {

// The INF opened as a Windows 4 style INF, closed with the holder.
class InfHolder {
public:
    // A failed open leaves INVALID_HANDLE_VALUE, which IsOpen reports and the destructor skips.
    explicit InfHolder(const std::u16string& path)
        : inf_(SetupOpenInfFileW(path.c_str(), nullptr, INF_STYLE_WIN4, nullptr))
    {
    }
    ~InfHolder()
    {
        if (inf_ != INVALID_HANDLE_VALUE) SetupCloseInfFile(inf_);
    }
    // Copying is deleted so that only one holder closes the handle.
    InfHolder(const InfHolder&) = delete;
    InfHolder& operator=(const InfHolder&) = delete;

    bool IsOpen() const { return inf_ != INVALID_HANDLE_VALUE; }
    HINF Handle() const { return inf_; }

private:
    HINF inf_;
};

// Field 0 is the key, so only fields 1 to the count are compared, ignoring case.
bool IsAmd64Decorated(const INFCONTEXT& line)
{
    const DWORD fields = SetupGetFieldCount(&line);
    for (DWORD i = 1; i <= fields; ++i) {
        if (lstrcmpiW(ReadInfField(line, i).c_str(), kAmd64Decoration) == 0) return true;
    }
    return false;
}

}  // namespace

bool UsesAmd64Sections()
{
    // Decided at compile time: a 64-bit build always uses the decorated sections.
    constexpr bool k32BitBuild = sizeof(void*) == 4;
    return !k32BitBuild || IsWow64();
}

bool ReadInfManufacturers(const std::u16string& infPath, std::vector<InfManufacturer>* manufacturers)
{
    // Cleared before the open, so a failed read returns false with an empty list.
    manufacturers->clear();
    InfHolder inf(infPath);
    if (!inf.IsOpen()) return false;
    INFCONTEXT line{};
    for (BOOL more = SetupFindFirstLineW(inf.Handle(), u"Manufacturer", nullptr, &line); more;
         more = SetupFindNextLine(&line, &line)) {
        InfManufacturer m;
        m.name = ReadInfField(line, 0);
        if (m.name.empty()) continue;
        // The models section is what the line names; INFs whose keys are
        // string tokens name it apart from the shown text.
        m.modelsSection = ReadInfField(line, 1);
        if (m.modelsSection.empty()) m.modelsSection = m.name;
        // For a line such as "Vessa Works" = Vessa, NTamd64, the section becomes "Vessa.NTamd64".
        if (IsAmd64Decorated(line) && UsesAmd64Sections()) m.modelsSection += std::u16string(u".") + kAmd64Decoration;
        manufacturers->push_back(std::move(m));
    }
    return true;
}

bool ReadInfModels(const std::u16string& infPath, const std::u16string& section, std::vector<std::u16string>* models)
{
    models->clear();
    InfHolder inf(infPath);
    if (!inf.IsOpen()) return false;
    std::unordered_set<std::u16string> listed;
    INFCONTEXT line{};
    for (BOOL more = SetupFindFirstLineW(inf.Handle(), section.c_str(), nullptr, &line); more;
         more = SetupFindNextLine(&line, &line)) {
        std::u16string key = ReadInfField(line, 0);
        // A line without a key names no driver.
        if (key.empty()) continue;
        // The first occurrence of a key keeps its place, and later repeats are dropped.
        if (listed.insert(key).second) models->push_back(std::move(key));
    }
    return true;
}

std::u16string WithoutAmd64Decoration(const std::u16string& section)
{
    const std::u16string suffix = std::u16string(u".") + kAmd64Decoration;
    // The size check keeps the pointer inside the string. "NTamd64" alone has no dot, so it is
    // returned unchanged.
    if (section.size() >= suffix.size() &&
        lstrcmpiW(section.c_str() + (section.size() - suffix.size()), suffix.c_str()) == 0) {
        return section.substr(0, section.size() - suffix.size());
    }
    return section;
}
