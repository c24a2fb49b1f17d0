// A found print server and the list of one discovery pass.
#pragma once

#include "setup/services/ref_ptr.h"

#include <deque>
#include <list>
#include <string>

struct ServerRecord {
    std::list<std::u16string> QueueNames;  // insertion order
    std::u16string DisplayName;
    std::u16string HostName;
    std::u16string Address;
    bool Resolved = false;
};

using ServerList = std::deque<RefPtr<ServerRecord>>;

// By DisplayName, then HostName, then Address, each by UTF-16 code units.
bool CompareServerRecords(const ServerRecord& a, const ServerRecord& b);
// Records by CompareServerRecords; an empty entry sorts by its address, so
// before any record.
bool CompareServerPointers(const RefPtr<ServerRecord>& p, const RefPtr<ServerRecord>& q);
