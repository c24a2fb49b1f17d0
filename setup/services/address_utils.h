// Small operations on network addresses: usable, link-local and loopback
// tests, address records and texts, the machine's own addresses and the
// lookup of a host text.
#pragma once

#include "setup/services/address_record.h"
#include "winsock/winsock.h"

#include <string>
#include <vector>

// Tests on a socket address of length 16 (IPv4) or 28 (IPv6); false for a
// null address or another length.
bool IsUsableAddress(const sockaddr* address, int length);
bool IsLinkLocalAddress(const sockaddr* address, int length);
bool IsLoopbackAddress(const sockaddr* address, int length);

// Tests on the raw address bytes of a discovery reply, network order.
bool IsLinkLocalIPv4Bytes(const BYTE* bytes);
bool IsLoopbackIPv6Bytes(const BYTE* bytes);

AddressRecord MakeAddressRecord(const sockaddr* address, int length);
bool AddressRecordEquals(const AddressRecord& a, const AddressRecord& b);
inline const sockaddr* RecordAddress(const AddressRecord& record)
{
    return reinterpret_cast<const sockaddr*>(record.Address);
}

std::string SocketAddressToText(const sockaddr* address, int length);
std::string AddressRecordToText(const AddressRecord& record);
std::string IPv4BytesToText(const BYTE* bytes);
std::string IPv6BytesToText(const BYTE* bytes);
// The numeric text of 4 or 16 address bytes of the family into the buffer;
// the buffer, or null for another family, no address or no text.
char* AddressToText(int family, const void* address, char* buffer, size_t size);
// The formatter used where the system offers none.
std::string FormatAddressText(int family, const BYTE* address);

std::vector<AddressRecord> LocalAddressList();
// True when the address lies on the on-link network of one of the
// machine's own addresses (same family, same prefix).
bool IsOnLocalNetwork(const sockaddr* address, int length);
bool HasIPv4Interface();
bool HasIPv6Interface();
std::vector<std::string> GetIPv6ZoneIndices();

// Resolves the text; its first address's numeric text goes to `address` and
// its name, when it has one that resolves again, to `hostName`.
bool LookupHost(const char* text, std::string* address, std::string* hostName);
// LookupHost that waits at most `milliseconds`; when the time runs out it
// returns false and leaves both outputs unchanged.
bool LookupHostWithin(const char* text, std::string* address, std::string* hostName, DWORD milliseconds);
