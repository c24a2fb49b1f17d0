/*
 * Rejects network names that are empty, too long, "." or "..", or hold control characters or path
 * separators.
 */
#include "setup/services/network_names.h"

#include "setup/services/text_helpers.h"

bool IsSafeNetworkName(const std::u16string& name)
{
    if (name.empty() || name.size() > kMaxNetworkNameLength || name == u"." || name == u"..") return false;
    return !HasControlCharacter(name) && name.find_first_of(u"\\/") == std::u16string::npos;
}
