// fake_print_server: the print server's discovery and web answers, for
// tests and demos on loopback or inside a private network namespace.
// Prints "ready" with its ports once it listens; ends on SIGINT or SIGTERM.
#include "setup/fakeserver/fake_print_server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Printed to stdout for --help and appended to each usage error on stderr.
const char kUsage[] = "usage: fake_print_server [options]\n"
                      "  --queue NAME             a queue of the queue list (repeatable)\n"
                      "  --rip-name NAME          the server's own name (ripname)\n"
                      "  --rip-name-current NAME  the ripnameCurrent element\n"
                      "  --reply-ipv4 ADDR        the IPv4 address the discovery reply names\n"
                      "  --reply-ipv6 ADDR        the IPv6 address the discovery reply names\n"
                      "  --probe-address4 ADDR    where to take IPv4 probes (default 0.0.0.0; \"\" for none)\n"
                      "  --probe-port4 PORT       (default 2289)\n"
                      "  --probe-address6 ADDR    where to take IPv6 probes (default ::; \"\" for none)\n"
                      "  --probe-port6 PORT       (default 2287)\n"
                      "  --http-address ADDR      where to serve the pages (default ::, IPv4 too)\n"
                      "  --http-port PORT         (default 80)\n"
                      "misbehaviour:\n"
                      "  --slow-reply MS          wait before answering a probe\n"
                      "  --slow-page MS           wait before sending a page\n"
                      "  --trickle MS             send pages a byte at a time, MS apart\n"
                      "  --reply-length N         bytes of a discovery reply (default 91; more: oversized)\n"
                      "  --oversized-pages        pad pages past what a client accepts\n"
                      "  --malformed              replies without the magic's terminator, pages that are not XML\n"
                      "  --repeat N               answer each probe N times\n"
                      "  --keep-open              leave page connections open\n";

// Decimal only; fails on empty text, trailing characters such as "80x", overflow and values
// outside low..high, and leaves out untouched when it fails.
bool ParseNumber(const char* text, long low, long high, long* out)
{
    char* end = nullptr;
    // strtol sets errno only when it fails, so a stale value from an earlier call would otherwise
    // reject a good number.
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) return false;
    *out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    fakeserver::FakeServerOptions options;
    // Options are applied in order: a repeated option overwrites the earlier value, except
    // --queue, which appends one more queue each time.
    for (int k = 1; k < argc; ++k) {
        const std::string option = argv[k];
        auto flag = [&](const char* name, bool* target) {
            if (option != name) return false;
            *target = true;
            return true;
        };
        // The switches take no value, so they are matched before the check that a value follows.
        if (flag("--oversized-pages", &options.oversizedPages) || flag("--malformed", &options.malformed) ||
            flag("--keep-open", &options.keepOpen))
            continue;
        // Exits at once with status 0, whatever options came before it.
        if (option == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Every remaining option needs a value, so an unknown option given last is reported as
        // needing a value, not as unknown; usage errors exit with 2.
        if (k + 1 >= argc) {
            std::fprintf(stderr, "fake_print_server: %s needs a value\n%s", option.c_str(), kUsage);
            return 2;
        }
        // Advancing k here makes the loop skip the value on its next step.
        const char* value = argv[++k];
        long number = 0;
        // Port 0 is allowed and lets the system choose; the chosen ports are read back after Start
        // and printed.
        auto port = [&](uint16_t* target) {
            if (!ParseNumber(value, 0, 65535, &number)) return false;
            *target = static_cast<uint16_t>(number);
            return true;
        };
        // Shared by the millisecond, length and repeat options, each passing its own bounds: up to
        // 600000 ms, up to 1400 reply bytes, 1 to 100 repeats.
        auto count = [&](int* target, long low, long high) {
            if (!ParseNumber(value, low, high, &number)) return false;
            *target = static_cast<int>(number);
            return true;
        };
        bool ok = true;
        if (option == "--queue")
            options.queues.push_back(value);
        else if (option == "--rip-name")
            options.ripName = value;
        else if (option == "--rip-name-current")
            options.ripNameCurrent = value;
        else if (option == "--reply-ipv4")
            options.replyIPv4 = value;
        else if (option == "--reply-ipv6")
            options.replyIPv6 = value;
        else if (option == "--probe-address4")
            options.probeAddress4 = value;
        else if (option == "--probe-address6")
            options.probeAddress6 = value;
        else if (option == "--http-address")
            options.httpAddress = value;
        else if (option == "--probe-port4")
            ok = port(&options.probePort4);
        else if (option == "--probe-port6")
            ok = port(&options.probePort6);
        else if (option == "--http-port")
            ok = port(&options.httpPort);
        else if (option == "--slow-reply")
            ok = count(&options.slowReplyMs, 0, 600000);
        else if (option == "--slow-page")
            ok = count(&options.slowPageMs, 0, 600000);
        else if (option == "--trickle")
            ok = count(&options.trickleMs, 0, 600000);
        else if (option == "--reply-length")
            ok = count(&options.replyLength, 0, 1400);
        else if (option == "--repeat")
            ok = count(&options.repeat, 1, 100);
        else {
            std::fprintf(stderr, "fake_print_server: unknown option %s\n%s", option.c_str(), kUsage);
            return 2;
        }
        // Only the port and count parsers can set ok to false; the string options take any text.
        if (!ok) {
            std::fprintf(stderr, "fake_print_server: bad value for %s: %s\n", option.c_str(), value);
            return 2;
        }
    }

    // SIGINT and SIGTERM are blocked instead of handled, so their default action never ends the
    // process; sigwait below takes them and Stop runs first.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts, so all inherit it

    fakeserver::FakePrintServer server(options);
    std::string error;
    // A failed bind or socket call exits with status 1, after the reason, as distinct from the
    // usage status 2.
    if (!server.Start(&error)) {
        std::fprintf(stderr, "fake_print_server: %s\n", error.c_str());
        return 1;
    }
    // Callers wait for this line; with port 0 it is the only place the real ports appear.
    std::printf("ready probe4=%u probe6=%u http=%u\n", server.ProbePort4(), server.ProbePort6(), server.HttpPort());
    // When stdout is a pipe it is fully buffered, so without the flush the ready line would sit in
    // the buffer while the server runs.
    std::fflush(stdout);
    int received = 0;
    // Blocks the main thread until one of the two signals arrives; which one does not matter.
    sigwait(&signals, &received);
    // Joins every server thread and closes the sockets before the process exits with 0.
    server.Stop();
    return 0;
}
