/*
 * Provides loopback addresses for connection-failure tests: one where connecting is refused, and a
 * listener whose thread reads once from each connection and then resets it.
 */
#include "tests/support/ResettingServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kd_test {

// The zeroed address leaves port 0, so bind lets the system choose a port; getsockname then reads
// that port back.
int bindToFreeLoopbackPort(int fd) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

std::string refusedAddress() {
  // A port the system just handed out and that nobody listens on any more.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const int port = bindToFreeLoopbackPort(fd);
  ::close(fd);
  return "https://127.0.0.1:" + std::to_string(port) + "/";
}

ResettingServer::ResettingServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  port_ = bindToFreeLoopbackPort(listener_);
  ::listen(listener_, 8);
  thread_ = std::thread([fd = listener_] {
    for (;;) {
      const int connection = ::accept(fd, nullptr, nullptr);
      if (connection < 0)
        return;
      char buffer[512];
      (void)::recv(connection, buffer, sizeof buffer, 0);
      // Lingering on with a zero time makes close send a reset instead of an orderly close.
      const linger reset{1, 0};
      ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      ::close(connection);
    }
  });
}

// Shutting the listener down makes the blocked accept fail, so the thread returns before join.
ResettingServer::~ResettingServer() {
  ::shutdown(listener_, SHUT_RDWR);
  ::close(listener_);
  thread_.join();
}

}  // namespace kd_test
