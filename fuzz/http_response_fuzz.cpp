// The wizard's HTTP client reading a server's response (status line,
// headers, body) from a server on loopback.  Input: the response's bytes.

#include "fuzz/loopback_server.h"
#include "setup/services/kv_http.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static LoopbackServer* server = new LoopbackServer;
    server->SetReply(std::string(reinterpret_cast<const char*>(data), size));
    KvHttp http;
    if (!http.Connect("127.0.0.1", server->Port(), false, 1000, 1000)) return 0;
    std::string body;
    http.GetBody("/getqueuelist.php", &body);
    http.StatusCode();
    http.StatusText();
    std::string value;
    http.GetHeader("Content-Type", &value);
    return 0;
}
