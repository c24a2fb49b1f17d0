#include "setup/services/network_names.h"

#include <algorithm>

bool IsSafeNetworkName(const std::u16string& name)
{
    if (name.empty() || name.size() > kMaxNetworkNameLength || name == u"." || name == u"..") return false;
    return std::none_of(name.begin(), name.end(),
                        [](char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == u'\\' || c == u'/'; });
}
