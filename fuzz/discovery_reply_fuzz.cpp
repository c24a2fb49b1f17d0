// The wizard's discovery reply handler: one datagram from any host (cut to
// the 91 bytes a reply is read with), and the sender's address as the
// socket reports it.  The servers it names are not queried: the target's
// query is a stand-in.
//
// Input: U8 family (even IPv4, odd IPv6), the sender's 4 or 16 address
// bytes, then the datagram.

#include "fuzz/fuzz_input.h"
#include "setup/services/address_utils.h"
#include "setup/services/discovery.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const bool ipv6 = input.U8() % 2;
    AddressRecord sender{};
    if (ipv6) {
        sockaddr_in6 from{};
        from.sin6_family = AF_INET6;
        const std::vector<BYTE> bytes = input.Bytes(16);
        std::copy(bytes.begin(), bytes.end(), reinterpret_cast<BYTE*>(&from.sin6_addr));
        sender = MakeAddressRecord(reinterpret_cast<const sockaddr*>(&from), sizeof from);
    } else {
        sockaddr_in from{};
        from.sin_family = AF_INET;
        const std::vector<BYTE> bytes = input.Bytes(4);
        std::copy(bytes.begin(), bytes.end(), reinterpret_cast<BYTE*>(&from.sin_addr));
        sender = MakeAddressRecord(reinterpret_cast<const sockaddr*>(&from), sizeof from);
    }
    const std::vector<BYTE> datagram = input.Rest();

    auto* param = new DiscoveryReplyParam{};
    param->sender = sender;
    param->received = std::min<size_t>(datagram.size(), kMaxDatagramLength);
    param->buffer = RefPtr<ReplyBuffer>(new ReplyBuffer{});
    std::copy_n(datagram.begin(), param->received, param->buffer->begin());
    RefPtr<DiscoveryTarget> target(new DiscoveryTarget{});
    target->query = [](const std::u16string& address, ServerRecord* record) { record->Address = address; };
    param->target = target;
    // The handler owns its parameter.
    HandleDiscoveryReply(param);
    return 0;
}
