/*
 * Classifies, compares and formats IPv4 and IPv6 socket addresses, lists the machine's own
 * addresses and resolves host texts. Each socket-address test first narrows its input through AsV4
 * or AsV6, which accept only a length of 16 or 28, so a null pointer or any other length yields
 * false or an empty result. The adapter queries load GetAdaptersAddresses on each call and read
 * into a buffer sized by a first probing call. Text conversion tries the system's formatters and
 * falls back to FormatAddressText. HasIPv4Interface and HasIPv6Interface compute their answer once
 * per process and cache it.
 */
#include "setup/services/address_utils.h"

#include "base/owned_buffer.h"
#include "base/static_lock.h"
#include "base/system_library.h"
#include "base/text_format.h"
#include "setup/services/bounded_call.h"
#include "setup/services/kv_socket.h"
#include "setup/services/text_helpers.h"
#include "winsock/iphlpapi.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Length, not sa_family, picks the view: a length of 16 is read as sockaddr_in whatever the family
// field says.
const sockaddr_in* AsV4(const sockaddr* address, int length)
{
    return address && length == 16 ? reinterpret_cast<const sockaddr_in*>(address) : nullptr;
}

const sockaddr_in6* AsV6(const sockaddr* address, int length)
{
    return address && length == 28 ? reinterpret_cast<const sockaddr_in6*>(address) : nullptr;
}

// Group k of the 8 in a 16-byte IPv6 address, big-endian: bytes 0x20, 0x01 give group 0 = 0x2001.
WORD Group(const BYTE* bytes, int k) { return static_cast<WORD>((bytes[2 * k] << 8) | bytes[2 * k + 1]); }

bool IsLinkLocalIPv6Group(WORD group) { return group >= 0xFE80 && group <= 0xFEBF; }

bool IsLinkLocalIPv4(const BYTE* b) { return b[0] == 169 && b[1] == 254 && b[2] >= 1 && b[2] <= 254; }

bool AllZero(const BYTE* bytes, size_t n)
{
    return std::all_of(bytes, bytes + n, [](BYTE b) { return b == 0; });
}

// The first `bits` bits of two addresses are equal.
bool SamePrefix(const BYTE* a, const BYTE* b, int bits)
{
    // Whole bytes are compared first, then the high `rest` bits of the next byte: bits = 20
    // compares 2 bytes, then byte 2 under mask 0xF0. With bits = 0, any pair matches.
    int whole = bits / 8;
    if (std::memcmp(a, b, static_cast<size_t>(whole)) != 0) return false;
    int rest = bits % 8;
    if (rest == 0) return true;
    BYTE mask = static_cast<BYTE>(0xFF << (8 - rest));
    return (a[whole] & mask) == (b[whole] & mask);
}

using InetNtopFunction = const char*(int, const void*, char*, socklen_t);
using GetAdaptersAddressesFunction = ULONG(ULONG, ULONG, PVOID, IP_ADAPTER_ADDRESSES*, ULONG*);

// The adapters of the family into a zeroed buffer; false when the library,
// the export or the data is missing.
bool ReadAdapters(ULONG family, OwnedBuffer<BYTE>* buffer)
{
    ScopedSystemLibrary library(u"Iphlpapi.dll");
    auto* getAdapters = library.Find<GetAdaptersAddressesFunction>("GetAdaptersAddresses");
    if (!getAdapters) return false;
    ULONG size = 0;
    // The first call, with no buffer, only reports the size needed; a size of 0 means there is
    // nothing to read.
    getAdapters(family, 0, nullptr, nullptr, &size);
    if (size == 0) return false;
    // Zero-filled, so any bytes the second call leaves unwritten read as zero.
    buffer->data = new BYTE[size]();
    buffer->count = size;
    // Only a zero result from the filling call counts; any error code yields false.
    return getAdapters(family, 0, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer->data), &size) == 0;
}

void AppendDistinct(std::vector<AddressRecord>* list, const sockaddr* address, int length)
{
    // Other lengths are dropped rather than stored as empty records, and duplicates by address and
    // port are skipped, so the list keeps first-seen order.
    if (length != 16 && length != 28) return;
    AddressRecord record = MakeAddressRecord(address, length);
    for (const AddressRecord& r : *list)
        if (AddressRecordEquals(r, record)) return;
    list->push_back(record);
}

// A per-family answer computed once: `computed` is set only after `answer` is written, so a reader
// that sees it true may return `answer` without the lock.
struct InterfaceCache {
    StaticLock lock;
    std::atomic<bool> computed{false};
    bool answer = false;
};

InterfaceCache g_ipv4Cache;
InterfaceCache g_ipv6Cache;

bool HasInterfaceOf(InterfaceCache* cache, int family)
{
    // The second test under the lock keeps two first callers from both scanning. The answer is
    // never refreshed, so interfaces added later are not seen.
    if (cache->computed.load()) return cache->answer;
    EnterCriticalSection(&InitStaticLock(&cache->lock)->section);
    LockGuard guard(&cache->lock.section);
    if (cache->computed.load()) return cache->answer;
    bool answer = false;
    for (const AddressRecord& r : LocalAddressList()) {
        // A family counts only when one of its addresses is nonzero.
        if (RecordAddress(r)->sa_family == family && IsUsableAddress(RecordAddress(r), r.Length)) {
            answer = true;
            break;
        }
    }
    cache->answer = answer;
    cache->computed.store(true);
    return answer;
}

}  // namespace

bool IsUsableAddress(const sockaddr* address, int length)
{
    // Usable means a nonzero address; the port is not looked at.
    if (const sockaddr_in* v4 = AsV4(address, length)) return v4->sin_addr.s_addr != 0;
    if (const sockaddr_in6* v6 = AsV6(address, length)) return !AllZero(v6->sin6_addr.s6_addr, 16);
    return false;
}

bool IsLinkLocalAddress(const sockaddr* address, int length)
{
    if (const sockaddr_in* v4 = AsV4(address, length))
        return IsLinkLocalIPv4(reinterpret_cast<const BYTE*>(&v4->sin_addr.s_addr));
    if (const sockaddr_in6* v6 = AsV6(address, length)) return IsLinkLocalIPv6Group(Group(v6->sin6_addr.s6_addr, 0));
    return false;
}

bool IsLoopbackAddress(const sockaddr* address, int length)
{
    if (const sockaddr_in* v4 = AsV4(address, length)) return v4->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
    if (const sockaddr_in6* v6 = AsV6(address, length)) return IsLoopbackIPv6Bytes(v6->sin6_addr.s6_addr);
    return false;
}

bool IsLinkLocalIPv4Bytes(const BYTE* bytes) { return bytes && IsLinkLocalIPv4(bytes); }

bool IsLoopbackIPv6Bytes(const BYTE* bytes)
{
    if (!bytes) return false;
    // Groups 1 to 6 must be zero and group 7 must be 1. Group 0 may be 0 (::1) or any value from
    // 0xFE80 to 0xFEBF, so fe80::1 and febf::1 also return true.
    for (int k = 1; k < 7; ++k)
        if (Group(bytes, k) != 0) return false;
    WORD first = Group(bytes, 0);
    return Group(bytes, 7) == 1 && (first == 0 || IsLinkLocalIPv6Group(first));
}

AddressRecord MakeAddressRecord(const sockaddr* address, int length)
{
    // Value-initialised, so a rejected input gives Length 0 and an all-zero address, and a 16-byte
    // address leaves the last 12 bytes zero.
    AddressRecord record{};
    if (!address || (length != 16 && length != 28)) return record;
    record.Length = length;
    std::memcpy(record.Address, address, static_cast<size_t>(length));
    return record;
}

bool AddressRecordEquals(const AddressRecord& a, const AddressRecord& b)
{
    // For lengths 16 and 28, only the address and the port are compared, so IPv6 scope id and flow
    // info are ignored. Records of any other equal length, such as two empty ones, compare equal.
    if (&a == &b) return true;
    if (a.Length != b.Length) return false;
    if (const sockaddr_in* x = AsV4(RecordAddress(a), a.Length)) {
        const sockaddr_in* y = AsV4(RecordAddress(b), b.Length);
        return x->sin_addr.s_addr == y->sin_addr.s_addr && x->sin_port == y->sin_port;
    }
    if (const sockaddr_in6* x = AsV6(RecordAddress(a), a.Length)) {
        const sockaddr_in6* y = AsV6(RecordAddress(b), b.Length);
        return std::memcmp(&x->sin6_addr, &y->sin6_addr, 16) == 0 && x->sin6_port == y->sin6_port;
    }
    return true;  // two empty records
}

std::string SocketAddressToText(const sockaddr* address, int length)
{
    char buffer[66] = {};
    const char* text = nullptr;
    // Length and family must both agree; a 16-byte address whose family is not AF_INET gives an
    // empty string. The port never appears in the text.
    if (const sockaddr_in* v4 = AsV4(address, length); v4 && v4->sin_family == AF_INET)
        text = AddressToText(AF_INET, &v4->sin_addr, buffer, sizeof(buffer));
    else if (const sockaddr_in6* v6 = AsV6(address, length); v6 && v6->sin6_family == AF_INET6)
        text = AddressToText(AF_INET6, &v6->sin6_addr, buffer, sizeof(buffer));
    return text ? std::string(text) : std::string();
}

std::string AddressRecordToText(const AddressRecord& record)
{
    return SocketAddressToText(RecordAddress(record), record.Length);
}

std::string IPv4BytesToText(const BYTE* bytes)
{
    if (!bytes || AllZero(bytes, 4)) return std::string();
    return FormatAddressText(AF_INET, bytes);
}

std::string IPv6BytesToText(const BYTE* bytes)
{
    if (!bytes || AllZero(bytes, 16)) return std::string();
    char buffer[65] = {};
    const char* text = AddressToText(AF_INET6, bytes, buffer, sizeof(buffer));
    return text ? std::string(text) : std::string();
}

std::string FormatAddressText(int family, const BYTE* address)
{
    char piece[16];
    if (family == AF_INET) {
        FormatToBuffer(piece, sizeof(piece), "%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
        return piece;
    }
    std::string text;
    for (int k = 0; k < 8; ++k) {
        // Each group is written as `_` plus lowercase hex with no leading zeros, so `_0` marks
        // exactly a zero group: 0x10 gives `_10`, which contains no `_0`.
        FormatToBuffer(piece, sizeof(piece), "_%x", Group(address, k));
        if (k) text += ':';
        text += piece;
    }
    // The longest run of at least two zero groups (the leftmost when runs are equal) becomes `::`,
    // and a single zero group stays. For 1,0,0,2,0,0,0,3 the text `_1:_0:_0:_2:_0:_0:_0:_3` has a
    // run of 3, which gives `_1:_0:_0:_2::::_3`.
    for (int zeros = 8; zeros >= 2; --zeros) {
        std::string pattern = "_0";
        for (int k = 1; k < zeros; ++k) pattern += ":_0";
        size_t at = text.find(pattern);
        if (at != std::string::npos) {
            text.replace(at, pattern.size(), "::");
            break;
        }
    }
    text.erase(std::remove(text.begin(), text.end(), '_'), text.end());
    // A replaced run keeps its neighbouring colons, so three or four colons can appear; each pass
    // turns `:::` into `::`, and `::::` takes two passes. The example ends as 1:0:0:2::3, and a
    // leading run (`::` then `:_1`) ends as ::1.
    for (size_t at; (at = text.find(":::")) != std::string::npos;) text.replace(at, 3, "::");
    return text;
}

char* AddressToText(int family, const void* address, char* buffer, size_t size)
{
    // This check runs before any library is loaded, so another family returns null at once.
    if ((family != AF_INET && family != AF_INET6) || !address) return nullptr;
    const size_t addressSize = family == AF_INET ? 4 : 16;
    {
        ScopedSystemLibrary library(u"Ws2_32.dll");
        auto* ntop = library.Find<InetNtopFunction>("inet_ntop");
        // inet_ntop is tried first and InetNtopA only when that name is not exported; whichever is
        // found decides the result, including null.
        if (!ntop) ntop = library.Find<InetNtopFunction>("InetNtopA");
        if (ntop) {
            // The 4 or 16 address bytes are copied into a zeroed 28-byte local array, and the
            // formatter reads from that array.
            BYTE copy[28] = {};
            std::memcpy(copy, address, addressSize);
            return const_cast<char*>(ntop(family, copy, buffer, static_cast<socklen_t>(size)));
        }
    }
    // Without either export, the address is wrapped in a zeroed socket address of its family with
    // port 0 and formatted numerically through SystemGetNameInfo.
    sockaddr_storage socketAddress{};
    socklen_t length;
    if (family == AF_INET) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&socketAddress);
        v4->sin_family = AF_INET;
        std::memcpy(&v4->sin_addr, address, 4);
        length = sizeof(sockaddr_in);
    } else {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&socketAddress);
        v6->sin6_family = AF_INET6;
        std::memcpy(&v6->sin6_addr, address, 16);
        length = sizeof(sockaddr_in6);
    }
    if (buffer && size > 0 &&
        SystemGetNameInfo(reinterpret_cast<sockaddr*>(&socketAddress), length, buffer, static_cast<socklen_t>(size),
                          NI_NUMERICHOST | NI_NUMERICSERV) == 0)
        return buffer;
    std::string text = FormatAddressText(family, static_cast<const BYTE*>(address));
    if (text.empty()) return nullptr;
    return CopyUtf8(buffer, text.c_str(), size);
}

std::vector<AddressRecord> LocalAddressList()
{
    std::vector<AddressRecord> list;
    ScopedSystemLibrary library(u"Iphlpapi.dll");
    // The export is only probed here; ReadAdapters loads the library again to call it.
    if (!library.Find<void()>("GetAdaptersAddresses")) {
        // Without IP Helper the resolver's list of the empty name stands in.
        addrinfo hints{};
        // Zeroed hints ask for no particular family or socket type; each result passes the same
        // length and duplicate filter as adapter addresses.
        RefPtr<AddressList> resolved = ResolveHost("", nullptr, &hints);
        for (const addrinfo* e = resolved->Head; e; e = e->ai_next)
            AppendDistinct(&list, e->ai_addr, static_cast<int>(e->ai_addrlen));
        return list;
    }
    OwnedBuffer<BYTE> buffer;
    // A failed adapter read gives an empty list; the resolver is not tried then.
    if (!ReadAdapters(AF_UNSPEC, &buffer)) return list;
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data); a; a = a->Next)
        for (IP_ADAPTER_UNICAST_ADDRESS* u = a->FirstUnicastAddress; u; u = u->Next)
            AppendDistinct(&list, u->Address.lpSockaddr, u->Address.iSockaddrLength);
    return list;
}

bool IsOnLocalNetwork(const sockaddr* address, int length)
{
    const BYTE* bytes = nullptr;
    int family = 0;
    if (const sockaddr_in* v4 = AsV4(address, length)) {
        bytes = reinterpret_cast<const BYTE*>(&v4->sin_addr);
        family = AF_INET;
    } else if (const sockaddr_in6* v6 = AsV6(address, length)) {
        bytes = v6->sin6_addr.s6_addr;
        family = AF_INET6;
    } else {
        return false;
    }
    OwnedBuffer<BYTE> buffer;
    if (!ReadAdapters(static_cast<ULONG>(family), &buffer)) return false;
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data); a; a = a->Next) {
        for (IP_ADAPTER_UNICAST_ADDRESS* u = a->FirstUnicastAddress; u; u = u->Next) {
            const sockaddr* own = u->Address.lpSockaddr;
            // Only own addresses of the same family and the same socket-address length are
            // compared.
            if (!own || own->sa_family != family || u->Address.iSockaddrLength != length) continue;
            const BYTE* ownBytes =
                family == AF_INET ? reinterpret_cast<const BYTE*>(&reinterpret_cast<const sockaddr_in*>(own)->sin_addr)
                                  : reinterpret_cast<const sockaddr_in6*>(own)->sin6_addr.s6_addr;
            if (SamePrefix(bytes, ownBytes, std::min<int>(u->OnLinkPrefixLength, family == AF_INET ? 32 : 128)))
                return true;
        }
    }
    return false;
}

bool HasIPv4Interface() { return HasInterfaceOf(&g_ipv4Cache, AF_INET); }
bool HasIPv6Interface() { return HasInterfaceOf(&g_ipv6Cache, AF_INET6); }

std::vector<std::string> GetIPv6ZoneIndices()
{
    std::vector<std::string> zones;
    OwnedBuffer<BYTE> buffer;
    if (!ReadAdapters(AF_INET6, &buffer)) return zones;
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data); a; a = a->Next) {
        // Zone index 0 is skipped; the others are kept once each as decimal text in first-seen
        // order, so adapters with zones 2 and 3 give {"2", "3"}.
        for (ULONG zone : a->ZoneIndices) {
            if (zone == 0) continue;
            std::string text = UInt64ToString(zone);
            if (std::find(zones.begin(), zones.end(), text) == zones.end()) zones.push_back(text);
        }
    }
    return zones;
}

bool LookupHost(const char* text, std::string* address, std::string* hostName)
{
    // A null or empty text fails before any lookup; no false return touches either output.
    if (!text || !*text) return false;
    RefPtr<AddressList> list = ResolveHost(text, nullptr, nullptr);
    const addrinfo* first = list->Head;
    if (!first) return false;
    std::string numeric = SocketAddressToText(first->ai_addr, static_cast<int>(first->ai_addrlen));
    // `address` is written only for a nonempty numeric text, yet true is returned either way.
    if (address && !numeric.empty()) *address = numeric;
    if (hostName) {
        char name[1025] = {};
        int result = SystemGetNameInfo(first->ai_addr, first->ai_addrlen, name, sizeof(name), NI_NOFQDN);
        // The resolver's result becomes the thread's socket error code, success included.
        WSASetLastError(WsaErrorFromResolver(result));
        // A name is kept only when it is nonempty, differs from the numeric text and resolves
        // forward again through a recursive call with no outputs. Otherwise `hostName` keeps its
        // old value.
        if (result == 0 && name[0] != '\0' && std::strncmp(name, numeric.c_str(), 66) != 0 &&
            LookupHost(name, nullptr, nullptr))
            *hostName = name;
    }
    return true;
}

bool LookupHostWithin(const char* text, std::string* address, std::string* hostName, DWORD milliseconds)
{
    if (!text || !*text) return false;
    // The lookup works on copies of its own, which it keeps when it ends
    // after the caller has stopped waiting.
    struct Lookup {
        std::string text, address, hostName;
        bool found = false;
    };
    // Shared ownership keeps the copies alive for a job that outlives the wait. The copies start
    // from the caller's values, so an output the lookup leaves alone is copied back unchanged.
    auto lookup = std::make_shared<Lookup>();
    lookup->text = text;
    if (address) lookup->address = *address;
    if (hostName) lookup->hostName = *hostName;
    // A null output stays null inside the job, so the inner call skips the same work the caller
    // skipped.
    const bool wantAddress = address != nullptr, wantName = hostName != nullptr;
    // A time-out, or a thread that cannot start, returns false with both outputs untouched; a late
    // result reaches only the shared copies.
    if (!RunWithin(milliseconds, [lookup, wantAddress, wantName] {
            lookup->found = LookupHost(lookup->text.c_str(), wantAddress ? &lookup->address : nullptr,
                                       wantName ? &lookup->hostName : nullptr);
        }))
        return false;
    if (!lookup->found) return false;
    if (address) *address = lookup->address;
    if (hostName) *hostName = lookup->hostName;
    return true;
}
