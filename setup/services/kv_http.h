// A minimal HTTP/1.0 client over one KvSocket: one request, its status line
// and headers, then the body until the server closes the connection.
#pragma once

#include "setup/services/kv_socket.h"

#include <map>
#include <string>
#include <strings.h>

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

struct KvHttpState {
    RefPtr<KvSocket> socket;
    std::map<std::string, std::string, CaseInsensitiveLess> headers;
    LONG statusCode = 0;
    std::string statusText;
};

// Limits on what a server may send, so that a hostile or broken one cannot
// exhaust memory.
constexpr size_t kMaxHttpLineLength = 8192;
constexpr size_t kMaxHttpHeaderBytes = 65536;
constexpr size_t kMaxHttpBodyLength = 4 * 1024 * 1024;

// A request (sending it, reading its status line, headers and body) ends
// at the latest this many I/O time-outs after it was sent, however the
// server paces its bytes.
constexpr ULONGLONG kIoTimeoutsPerRequest = 2;

// One client per connection: it cannot be copied, so no two objects ever
// read from one socket.
class KvHttp {
public:
    KvHttp() = default;
    KvHttp(const KvHttp&) = delete;
    KvHttp& operator=(const KvHttp&) = delete;

    bool Connect(const char* host, USHORT port, bool flag, ULONGLONG connectTimeoutMs, ULONGLONG ioTimeoutMs);
    void SetHeader(const std::string& name, const std::string& value);
    bool GetHeader(const std::string& name, std::string* value) const;
    bool Get(const std::string& path);
    // False for a missing body with a non-zero length.
    bool Post(const std::string& path, const void* body, ULONGLONG length);
    bool Read(void* buffer, ULONGLONG length, ULONGLONG* received);
    LONG StatusCode() const { return state_.statusCode; }
    std::string StatusText() const { return state_.statusText; }
    // On failure the body holds what arrived before it.
    bool GetBody(const std::string& path, std::string* body);

private:
    bool SendRequest(const std::string& path, const void* body, ULONGLONG length);
    bool ReadLine(std::string* line);
    bool SendAll(const char* data, size_t length);

    KvHttpState state_;
    ULONGLONG ioTimeoutMs_ = 0;
};
