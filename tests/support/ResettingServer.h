#pragma once

#include <string>
#include <thread>

namespace kd_test {

// A TCP listener on 127.0.0.1 that answers every connection with a reset once the client has
// spoken.
class ResettingServer {
 public:
  ResettingServer();
  ~ResettingServer();
  ResettingServer(const ResettingServer&) = delete;
  ResettingServer& operator=(const ResettingServer&) = delete;

  std::string baseAddress() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// Binds the socket to a port of 127.0.0.1 that the system picks, and returns the port.
int bindToFreeLoopbackPort(int fd);

// An address on 127.0.0.1 where nothing listens: connections are refused.
std::string refusedAddress();

}  // namespace kd_test
