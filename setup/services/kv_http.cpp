/*
 * Implements KvHttp. Connect opens the socket and sets Host. SendRequest writes one HTTP/1.0
 * request, shuts the sending side, and parses the status line and headers into the state; Read or
 * GetBody then take the body from the same socket. The header map serves both ways: before a
 * request it holds the request headers, and after it holds only the response's. ReadLine takes one
 * byte at a time, so no body byte is consumed while reading headers.
 */
#include "setup/services/kv_http.h"

#include "base/text_format.h"
#include "setup/services/text_helpers.h"

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// A socket counts only when present with a valid handle; Read, ReadLine and SendRequest refuse
// without one.
bool HasSocket(const KvHttpState& state) { return state.socket && state.socket->Handle() != INVALID_SOCKET; }

// Written first, in this order, when set; every other header follows in the map's case-insensitive
// order.
constexpr const char* kFirstHeaders[] = {"Host", "User-Agent", "Content-Length"};

}  // namespace

bool KvHttp::Connect(const char* host, USHORT port, bool flag, ULONGLONG connectTimeoutMs, ULONGLONG ioTimeoutMs)
{
    // Each Connect drops any earlier connection and status first, so a failed Connect leaves no
    // socket behind.
    state_.socket.Release();
    state_.statusCode = 0;
    state_.statusText.clear();
    if (!host) return false;
    RefPtr<KvSocket> s = ConnectTcpWithTimeouts(host, port, flag, connectTimeoutMs, ioTimeoutMs);
    // Only address lengths of 16 bytes (sockaddr_in) or 28 bytes (sockaddr_in6) are accepted.
    if (!s || s->Handle() == INVALID_SOCKET || (s->AddressLength() != 16 && s->AddressLength() != 28)) return false;
    state_.socket = s;
    ioTimeoutMs_ = ioTimeoutMs;
    std::string value = host;
    // An IPv6 literal gets brackets: "::1" on port 8080 becomes "[::1]:8080".
    if (s->AddressLength() == 28 && value.find(':') != std::string::npos) value = "[" + value + "]";
    if (flag || port != 80) value += ":" + FormatUInt16(port);
    SetHeader("Host", value);
    return true;
}

void KvHttp::SetHeader(const std::string& name, const std::string& value)
{
    auto found = state_.headers.find(name);
    if (found != state_.headers.end())
        found->second = value;
    else
        state_.headers.emplace(name, value);
}

bool KvHttp::GetHeader(const std::string& name, std::string* value) const
{
    auto found = state_.headers.find(name);
    if (found == state_.headers.end()) return false;
    // A null value only asks whether the header exists.
    if (value) *value = found->second;
    return true;
}

bool KvHttp::Get(const std::string& path) { return SendRequest(path, nullptr, 0); }

bool KvHttp::Post(const std::string& path, const void* body, ULONGLONG length)
{
    if (!body && length != 0) return false;
    // A missing body would turn the request into a GET; an empty one is
    // refused after the request head, as any empty body is.
    static const char empty = 0;
    return SendRequest(path, body ? body : &empty, length);
}

bool KvHttp::Read(void* buffer, ULONGLONG length, ULONGLONG* received)
{
    if (!HasSocket(state_)) return false;
    return ReceiveExact(state_.socket, buffer, length, received);
}

bool KvHttp::GetBody(const std::string& path, std::string* body)
{
    if (!body || !Get(path)) return false;
    for (;;) {
        // The buffer is zeroed and read one byte short, so strnlen finds the end of what arrived;
        // a NUL byte cuts the piece there, so "body\0hidden" yields "body".
        char buffer[4096] = {};
        ULONGLONG received = 0;
        const bool read = Read(buffer, sizeof(buffer) - 1, &received);
        size_t piece = strnlen(buffer, sizeof(buffer) - 1);
        // The limit is checked before appending, so the body never grows past kMaxHttpBodyLength.
        if (body->size() + piece > kMaxHttpBodyLength) return false;
        body->append(buffer, piece);
        // What a failing read delivered is appended first, so on failure the body keeps it.
        if (!read) return false;
        // A successful read of zero bytes means the server closed, so the body is complete.
        if (received == 0) return true;
    }
}

bool KvHttp::SendAll(const char* data, size_t length)
{
    const RefPtr<KvSocket>& s = state_.socket;
    // Lengths of INT_MAX or more are refused; a partial send is resumed until every byte is out or
    // Send fails.
    if (!s->Address() || s->AddressLength() <= 0 || length >= INT_MAX) return false;
    size_t sent = 0;
    while (sent < length) {
        ssize_t n = s->Send(data + sent, length - sent);
        if (n < 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool KvHttp::SendRequest(const std::string& path, const void* body, ULONGLONG length)
{
    if (!HasSocket(state_)) return false;
    state_.statusCode = 0;
    state_.statusText.clear();
    // One deadline covers the whole request: with an I/O time-out of 2000 ms it falls 4000 ms from
    // now, however the bytes are paced; a time-out of zero sets none.
    if (ioTimeoutMs_ != 0)
        state_.socket->SetDeadline(std::chrono::steady_clock::now() +
                                   std::chrono::milliseconds(ioTimeoutMs_ * kIoTimeoutsPerRequest));
    // Set only for a POST, it stays in the map so that the loops below write it.
    if (body) SetHeader("Content-Length", UInt64ToString(length));

    std::string request = std::string(body ? "POST" : "GET") + " " + path + " HTTP/1.0\r\n";
    for (const char* name : kFirstHeaders) {
        auto found = state_.headers.find(name);
        if (found != state_.headers.end()) request += std::string(name) + ": " + found->second + "\r\n";
    }
    for (const auto& [name, value] : state_.headers) {
        bool first = false;
        // Skips the headers already written, compared without case, so that none is sent twice.
        for (const char* f : kFirstHeaders) first = first || strcasecmp(f, name.c_str()) == 0;
        if (!first) request += name + ": " + value + "\r\n";
    }
    request += "\r\n";
    if (!SendAll(request.data(), request.size())) return false;
    // An empty body is refused here, after the head has already gone out.
    if (body && (length == 0 || length >= INT_MAX || !SendAll(static_cast<const char*>(body), length))) return false;
    // Shutting the sending side marks the request as complete; receiving goes on.
    shutdown(state_.socket->Handle(), SD_SEND);

    std::string line;
    if (!ReadLine(&line) || line.size() < 4 || strncasecmp(line.c_str(), "HTTP", 4) != 0) return false;
    size_t first = line.find(' ', 4);
    if (first == std::string::npos) return false;
    // The status line needs a second space, so "HTTP/1.0 200" with no reason is refused.
    size_t second = line.find(' ', first + 1);
    if (second == std::string::npos) return false;
    std::string code = line.substr(first + 1, second - first - 1);
    TrimRight(TrimLeft(code));
    if (code.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long number = std::strtoll(code.c_str(), &end, 10);
    if (end == code.c_str()) return false;
    // Clamped to 32 bits: "99999999999" becomes 2147483647.
    state_.statusCode = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<LONG>(number);
    // The status text keeps its line end, for example "OK\r\n".
    state_.statusText = line.substr(second + 1);

    // From here the map holds only the response's headers, and the request's Host is gone.
    state_.headers.clear();
    std::string previous;
    size_t headerBytes = 0;
    for (;;) {
        // The blank line ends the headers; a connection that closes before it fails the request.
        if (!ReadLine(&line) || line.empty()) return false;
        if (line == "\r\n") break;
        headerBytes += line.size();
        if (headerBytes > kMaxHttpHeaderBytes) return false;
        // A line that starts with a space or tab continues the last header: "a" followed by "  b
        // " gives "a b".
        if (line[0] == ' ' || line[0] == '\t') {
            auto found = previous.empty() ? state_.headers.end() : state_.headers.find(previous);
            if (found != state_.headers.end()) {
                std::string rest = line;
                found->second += " " + TrimRight(TrimLeft(rest));
            }
            continue;
        }
        size_t colon = line.find(':');
        // A line with no name is skipped, and a continuation after it has nothing to join.
        if (colon == std::string::npos || colon == 0) {
            previous.clear();
            continue;
        }
        std::string name = line.substr(0, colon);
        std::string value = line.substr(colon + 1);
        TrimRight(TrimLeft(value));
        auto found = state_.headers.find(name);
        if (found != state_.headers.end())
            found->second += "," + value;
        else
            state_.headers.emplace(name, value);
        previous = name;
    }
    return true;
}

bool KvHttp::ReadLine(std::string* line)
{
    if (!HasSocket(state_)) return false;
    std::string text;
    for (size_t bytesRead = 0;; ++bytesRead) {
        size_t n = text.size();
        // The line ends once it holds two or more bytes and either its next-to-last byte is \r or
        // its last is \n; the line end stays in the text.
        if (n >= 2 && (text[n - 2] == '\r' || text[n - 1] == '\n')) break;
        // A line past the limit is refused rather than read without end.
        if (bytesRead >= kMaxHttpLineLength) {
            *line = text;
            return false;
        }
        char c = 0;
        ssize_t got = state_.socket->Receive(&c, 1, 0);
        if (got < 0) {
            *line = text;
            return false;
        }
        // A closed connection ends the line with what has been read so far, which may be nothing.
        if (got == 0) break;
        // NUL bytes are dropped from the line.
        if (c != '\0') text += c;
    }
    *line = text;
    return true;
}
