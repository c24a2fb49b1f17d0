#include "setup/services/server_record.h"

#include <functional>

bool CompareServerRecords(const ServerRecord& a, const ServerRecord& b)
{
    // std::u16string compares code units, the shorter of two agreeing texts first.
    if (a.DisplayName != b.DisplayName) return a.DisplayName < b.DisplayName;
    if (a.HostName != b.HostName) return a.HostName < b.HostName;
    return a.Address < b.Address;
}

bool CompareServerPointers(const RefPtr<ServerRecord>& p, const RefPtr<ServerRecord>& q)
{
    if (p && q) return CompareServerRecords(*p, *q);
    return std::less<const ServerRecord*>()(p.Get(), q.Get());
}
