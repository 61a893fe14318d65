#include "engine/platform/desktop.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#if !defined(_WIN32)
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace vx {
namespace {

// Fixed here, never taken from content or input: the probe only ever asks this.
constexpr const char* kProbeHost = "www.wikipedia.org";
constexpr const char* kProbePort = "443";
constexpr int kProbeTimeoutMs = 3000;

std::future<bool> answered(bool online) {
    std::promise<bool> p;
    p.set_value(online);
    return p.get_future();
}

#if !defined(_WIN32)
// A TCP connection to the host's HTTPS port. No request is sent: reaching the port
// is the answer. The time-out is kept by `probeHttpsHost`, over the name look-up
// and every address tried.
bool connects() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(kProbeHost, kProbePort, &hints, &found) != 0) return false;
    bool ok = false;
    for (addrinfo* a = found; a && !ok; a = a->ai_next) {
        const int s = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0) continue;
        if (connect(s, a->ai_addr, a->ai_addrlen) == 0) {
            ok = true;
        } else {
            pollfd p{s, POLLOUT, 0};
            int err = 0;
            socklen_t len = sizeof err;
            ok = poll(&p, 1, kProbeTimeoutMs) == 1 && getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        }
        close(s);
    }
    freeaddrinfo(found);
    return ok;
}
#else
bool connects() { return false; }
#endif

}  // namespace

std::optional<Facility> facilityNamed(const std::string& name) {
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    if (n == "window") return Facility::Window;
    if (n == "files") return Facility::Files;
    if (n == "clipboard") return Facility::Clipboard;
    if (n == "print screen") return Facility::PrintScreen;
    if (n == "alt+f4") return Facility::AltF4;
    return std::nullopt;
}

std::future<bool> Desktop::probeOnline() { return answered(false); }

std::future<bool> probeHttpsHost() { return answerWithin(connects, std::chrono::milliseconds(kProbeTimeoutMs)); }

std::future<bool> answerWithin(std::function<bool()> ask, std::chrono::milliseconds timeout) {
    struct Answer {
        std::promise<bool> promise;
        std::once_flag once;
        void give(bool online) {
            std::call_once(once, [&] { promise.set_value(online); });
        }
    };
    auto answer = std::make_shared<Answer>();
    auto future = answer->promise.get_future();
    // Detached: a level left while the probe runs does not wait for it, and a name
    // look-up that hangs holds only its own thread.
    std::thread([answer, ask = std::move(ask)] { answer->give(ask()); }).detach();
    std::thread([answer, timeout] {
        std::this_thread::sleep_for(timeout);
        answer->give(false);
    }).detach();
    return future;
}

}  // namespace vx
