// The XML replies of a print server, the queue list and the server's own
// details, served on loopback behind a plain successful HTTP header.
// Input: the XML body.

#include "fuzz/loopback_server.h"
#include "setup/services/server_queries.h"

#include <list>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static LoopbackServer* server = new LoopbackServer;
    server->SetReply("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n" +
                     std::string(reinterpret_cast<const char*>(data), size));
    ServerRecord record;
    record.Address = u"127.0.0.1";
    std::list<std::u16string> queues;
    FetchQueueList(record, &queues, server->Port());
    std::u16string displayName;
    FetchRipDetails(record, &displayName, server->Port());
    return 0;
}
