/*
 * Answers the version-resource calls from an in-process registry of file names and fixed file
 * information, guarded by a mutex. GetFileVersionInfoSizeW reports the size of a Block.
 * GetFileVersionInfoW copies a marked Block with the file's information into the caller's buffer.
 * VerQueryValueW accepts only buffers carrying that mark and points into the buffer itself.
 * SetFileVersion adds, replaces or removes the registry entry.
 */
#include "win32/file_version.h"

#include "win32/errors.h"
#include "win32/strings.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// A version block: a signature word that tells a block of ours from any
// other memory, then the fixed information.
constexpr DWORD kBlockMark = 0x4B424C56;  // "VLBK"

struct Block {
    DWORD mark;
    VS_FIXEDFILEINFO info;
};

struct Registered {
    std::u16string file;
    VS_FIXEDFILEINFO info;
};

struct Versions {
    std::mutex mutex;
    std::vector<Registered> files;
};

Versions& TheVersions()
{
    static Versions v;
    return v;
}

// Names are compared without regard to case; SetFileVersion keeps at most one entry per name, so
// the first match is the only one.
bool Find(LPCWSTR fileName, VS_FIXEDFILEINFO* info)
{
    if (!fileName) return false;
    Versions& v = TheVersions();
    std::lock_guard<std::mutex> hold(v.mutex);
    for (const Registered& r : v.files) {
        if (lstrcmpiW(r.file.c_str(), fileName) == 0) {
            *info = r.info;
            return true;
        }
    }
    return false;
}

}  // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle)
{
    // The handle is always reported as zero, whether or not the file is found.
    if (handle) *handle = 0;
    VS_FIXEDFILEINFO info;
    if (!Find(fileName, &info)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return 0;
    }
    return sizeof(Block);
}

BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD, DWORD size, LPVOID data)
{
    Block block{kBlockMark, {}};
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A file with no version is reported before a buffer that is too small, so a null name gives
    // ERROR_RESOURCE_TYPE_NOT_FOUND rather than a size error.
    if (!Find(fileName, &block.info)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    if (size < sizeof(Block)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(data, &block, sizeof(Block));
    return TRUE;
}

BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* value, UINT* length)
{
    if (!block || !subBlock || !value || !length) return FALSE;
    DWORD mark;
    // The mark is read with memcpy, so the caller's buffer need not be aligned for a DWORD.
    std::memcpy(&mark, block, sizeof(mark));
    if (mark != kBlockMark || std::u16string(subBlock) != u"\\") return FALSE;
    *value = const_cast<char*>(static_cast<const char*>(block) + offsetof(Block, info));
    *length = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
}

namespace winsim {

void SetFileVersion(const std::u16string& fileName, DWORD versionMS, DWORD versionLS)
{
    Versions& v = TheVersions();
    std::lock_guard<std::mutex> hold(v.mutex);
    // Any earlier entry for the name is removed first, so a repeated call replaces the version
    // instead of adding a second entry.
    for (auto it = v.files.begin(); it != v.files.end(); ++it) {
        if (lstrcmpiW(it->file.c_str(), fileName.c_str()) == 0) {
            v.files.erase(it);
            break;
        }
    }
    if (versionMS == 0 && versionLS == 0) return;
    VS_FIXEDFILEINFO info{};
    info.dwSignature = VS_FFI_SIGNATURE;
    info.dwStrucVersion = 0x00010000;
    info.dwFileVersionMS = versionMS;
    info.dwFileVersionLS = versionLS;
    // The product version is always the same as the file version.
    info.dwProductVersionMS = versionMS;
    info.dwProductVersionLS = versionLS;
    v.files.push_back({fileName, info});
}

}  // namespace winsim
