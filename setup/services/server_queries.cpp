/*
 * Fills a ServerRecord for a print server: the address is resolved by a name lookup, then the
 * server's HTTP pages are read as XML for its queue names and its own name. Each query tries its
 * paths in turn. A failed connection stops the query, while a failed read, a 404, an empty body or
 * unparsable XML moves on to the next path. The details are asked only after a queue list was
 * read. The fallback queues "Hold" and "Normal" stay at the front of the list, and the host name
 * stays as the display name unless the server gives an accepted name.
 */
#include "setup/services/server_queries.h"

#include "base/dual_string.h"
#include "setup/services/address_utils.h"
#include "setup/services/kv_http.h"
#include "setup/services/network_names.h"

#include <pugixml.hpp>

#include <unordered_set>

namespace {

// The pages of each query, in the order they are tried; the second is asked only when the first
// gives no usable page.
constexpr const char* kQueueListPaths[] = {"/getqueuelist.php", "/queuelist.fcgi"};
constexpr const char* kRipDetailsPaths[] = {"/getripdetails.php", "/ripdetails.fcgi"};

std::u16string ToUtf16(const char* text)
{
    DualString d;
    SetDualStringUtf8(&d, text);
    // A conversion that yields no UTF-16 text gives an empty string.
    return d.utf16 ? std::u16string(d.utf16) : std::u16string();
}

std::string ToUtf8(const std::u16string& text)
{
    DualString d;
    SetDualStringUtf16(&d, text.c_str());
    return d.utf8 ? std::string(d.utf8) : std::string();
}

// The text of the first text or CDATA child, empty when there is none.
std::string FirstText(const pugi::xml_node& node)
{
    // Only text and CDATA children count, so an element child before the text is skipped, and a
    // node holding only elements gives an empty string.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) return child.value();
    return std::string();
}

// NoConnection ends a query's loop at once; NextPath tries the next page; Parsed means the
// document holds the page.
enum class PageResult { Parsed, NextPath, NoConnection };

// One page of the server parsed into the document.
PageResult FetchPage(const ServerRecord& record, const char* path, USHORT port, pugi::xml_document* document)
{
    KvHttp http;
    // A failed connection is reported apart from a bad page, because the caller then stops instead
    // of trying the next path on the same host.
    if (!http.Connect(ToUtf8(record.Address).c_str(), port, false, kQueryTimeoutMs, kQueryTimeoutMs))
        return PageResult::NoConnection;
    std::string body;
    if (!http.GetBody(path, &body) || http.StatusCode() == 404 || body.empty()) return PageResult::NextPath;
    document->reset();
    if (!document->load_buffer(body.data(), body.size(), pugi::parse_default, pugi::encoding_utf8))
        return PageResult::NextPath;
    return PageResult::Parsed;
}

}  // namespace

bool QueryServerByAddress(const std::u16string& address, ServerRecord* target, USHORT port)
{
    // The UTF-16 address is converted to UTF-8 for the lookup; the port is passed through
    // unchanged.
    return FillServerRecord(ToUtf8(address).c_str(), target, port);
}

bool FillServerRecord(const char* address, ServerRecord* target, USHORT port)
{
    // The record is built locally and copied at the end, so target may be null; the result is true
    // even when no page was read.
    ServerRecord r;
    ResolveServerAddress(address, &r);
    r.DisplayName = r.HostName;
    r.QueueNames = {u"Hold", u"Normal"};
    // Example: a server whose pages each take longer than 2 s is asked the two queue-list pages
    // and nothing else.
    if (FetchQueueList(r, &r.QueueNames, port)) FetchRipDetails(r, &r.DisplayName, port);
    if (target) *target = r;
    return true;
}

void ResolveServerAddress(const char* text, ServerRecord* record)
{
    // A null text counts as empty; address and host name both start as the given text.
    std::string given = text ? text : "";
    std::string address = given, hostName = given;
    record->Resolved = LookupHostWithin(given.c_str(), &address, &hostName, kQueryTimeoutMs);
    record->Address = ToUtf16(address.c_str());
    record->HostName = ToUtf16(hostName.c_str());
    // A name from a reverse lookup is the network's word: one that could
    // not stand in a port name gives way to the text asked for.
    if (!IsSafeNetworkName(record->HostName)) record->HostName = ToUtf16(given.c_str());
}

bool FetchQueueList(const ServerRecord& record, std::list<std::u16string>* queues, USHORT port)
{
    for (const char* path : kQueueListPaths) {
        pugi::xml_document document;
        PageResult result = FetchPage(record, path, port, &document);
        if (result == PageResult::NoConnection) return false;
        if (result == PageResult::NextPath) continue;
        pugi::xml_node list = document.child("queues");
        // A page without a root queues element counts as no page, and the next path is tried.
        if (!list) continue;
        // A set keeps the duplicate check cheap on a server with very many queues.
        std::unordered_set<std::u16string> known(queues->begin(), queues->end());
        for (pugi::xml_node queue = list.child("queue"); queue; queue = queue.next_sibling("queue")) {
            for (pugi::xml_node name = queue.child("name"); name; name = name.next_sibling("name")) {
                pugi::xml_node first = name.first_child();
                // Only the first child of a name is looked at, so a name whose text follows
                // another child is skipped.
                if (!first || (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata)) continue;
                std::u16string text = ToUtf16(first.value());
                // Names that IsSafeNetworkName rejects are dropped, and a duplicate keeps its
                // first place in the list.
                if (IsSafeNetworkName(text) && known.insert(text).second) queues->push_back(text);
            }
        }
        // A page with a queues element ends the query even when it lists no queue.
        return true;
    }
    return false;
}

void FetchRipDetails(const ServerRecord& record, std::u16string* displayName, USHORT port)
{
    for (const char* path : kRipDetailsPaths) {
        pugi::xml_document document;
        PageResult result = FetchPage(record, path, port, &document);
        if (result == PageResult::NoConnection) return;
        if (result == PageResult::NextPath) continue;
        pugi::xml_node communication = document.child("rip").child("communication");
        if (!communication) continue;
        // ripname is preferred; ripnameCurrent is used only when ripname is missing or rejected by
        // IsSafeNetworkName.
        std::u16string name = ToUtf16(FirstText(communication.child("ripname")).c_str());
        if (!IsSafeNetworkName(name)) name = ToUtf16(FirstText(communication.child("ripnameCurrent")).c_str());
        // When neither name is accepted, the next path is tried, and displayName stays as it was
        // if no path gives one.
        if (IsSafeNetworkName(name)) {
            *displayName = name;
            return;
        }
    }
}

bool CanConnect(const char* host, USHORT port)
{
    RefPtr<KvSocket> s = ConnectTcpWithTimeouts(host, port, false, kQueryTimeoutMs, kQueryTimeoutMs);
    return s && s->Handle() != INVALID_SOCKET;
}
