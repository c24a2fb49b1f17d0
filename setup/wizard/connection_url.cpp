#include "setup/wizard/connection_url.h"

#include <strings.h>

namespace {

constexpr USHORT kNoPortText = 65535;

enum class PortText { Missing, NotANumber, Number };

// Reads the port text as atoi would (blanks, a sign, digits), without
// wrapping: a value too large stays too large.
PortText ReadPortText(const std::string& text, long long* value)
{
    if (text.empty()) return PortText::Missing;
    size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos) return PortText::NotANumber;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return PortText::NotANumber;
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (v < 100000) v = v * 10 + (text[i] - '0');  // beyond any port already
    }
    *value = negative ? -v : v;
    return PortText::Number;
}

}  // namespace

bool SplitConnectionUrl(const std::string& url, std::string* host, USHORT* port)
{
    std::string scheme, rest = url;
    const size_t separator = url.find("://");
    if (separator != std::string::npos) {
        scheme = url.substr(0, separator);
        rest = url.substr(separator + 3);
    }
    rest = rest.substr(0, rest.find('/'));

    std::string portText;
    const size_t close = rest.find(']');
    if (rest.size() > 2 && rest[0] == '[' && close != std::string::npos) {
        // An IPv6 address: its colons are not the port separator.
        *host = rest.substr(1, close - 1);
        if (close + 1 < rest.size() && rest[close + 1] == ':') portText = rest.substr(close + 2);
    } else {
        const size_t colon = rest.rfind(':');
        *host = rest.substr(0, colon);
        if (colon != std::string::npos) portText = rest.substr(colon + 1);
    }
    if (host->empty()) return false;

    long long value = 0;
    const PortText read = ReadPortText(portText, &value);
    // 0 and -1 name no port: the scheme's own is taken, as without a number.
    if (read == PortText::Number && value != 0 && value != -1) {
        if (value < 1 || value > 65535) return false;
        *port = static_cast<USHORT>(value);
        return true;
    }
    if (strcasecmp(scheme.c_str(), "http") == 0) {
        *port = 80;
    } else if (strcasecmp(scheme.c_str(), "ipp") == 0) {
        *port = 631;
    } else {
        *port = read == PortText::Missing ? kNoPortText : 0;
    }
    return true;
}
