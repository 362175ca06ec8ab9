#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>

namespace vt::testing {

// The HTTP library builds a few tables once, the first time a server of the process parses a
// request (the request line's method names among them), and later requests on any worker read
// them after a check of their guard that is compiled into the library. The library is built
// without ThreadSanitizer, so the sanitizer sees the first worker build a table and another
// worker read it with nothing between them, and reports a race, whenever the builder has not yet
// answered by then: a slow answer that the client gave up on, for one.
//
// Serving one request with a server of its own and joining its threads, before a test starts its
// servers, builds the tables before every later worker thread starts, an order the sanitizer
// does see. Once a process: further calls return at once.
inline void PrepareHttpServers() {
  static std::once_flag once;
  std::call_once(once, [] {
    httplib::Server server;
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      constexpr std::string_view kRequest =
          "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
      if (::send(fd, kRequest.data(), kRequest.size(), 0) ==
          static_cast<ssize_t>(kRequest.size())) {
        char answer[512];
        while (::recv(fd, answer, sizeof answer, 0) > 0) {
        }
      }
    }
    if (fd >= 0) ::close(fd);
    server.stop();
    serving.join();
  });
}

}  // namespace vt::testing
