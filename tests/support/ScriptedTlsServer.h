#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kd_test {

// How a scripted server answers one request it has read in full.
struct ScriptedAnswer {
  // What happens to the connection once the answer is sent.
  enum class Then {
    keepOpen,     // wait for the next request on it
    closeNotify,  // TLS's closing message, then close
    cut,          // close the TCP connection without TLS's closing message
  };

  std::string bytes;     // sent as they are: status line, headers, body (may be empty)
  std::string repeated;  // then sent over and over until the client goes away
  Then then = Then::keepOpen;
};

// An HTTPS server on 127.0.0.1 with the stand-in's test certificate, which answers the requests
// it reads, on whichever connection they come, with the scripted answers in order. It serves a
// fixed number of connections and then stops listening by itself; a request beyond the script
// gets its connection cut. The client trusts the test authority alone while it lives.
class ScriptedTlsServer {
 public:
  ScriptedTlsServer(std::vector<ScriptedAnswer> answers, int connections);
  ~ScriptedTlsServer();
  ScriptedTlsServer(const ScriptedTlsServer&) = delete;
  ScriptedTlsServer& operator=(const ScriptedTlsServer&) = delete;

  std::string url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/" + path;
  }
  // How many requests it has read in full so far.
  int requestsRead() const { return requestsRead_; }

 private:
  void serve(std::vector<ScriptedAnswer> answers, int connections);
  // The open connection's socket, so that the destructor can wake a read that waits on it.
  void setCurrent(int fd);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> requestsRead_{0};
  std::mutex mutex_;
  int current_ = -1;
  bool stopping_ = false;
  std::thread thread_;
};

// An HTTP/1.1 answer with the given status line's code, extra header lines and body.
std::string httpAnswer(int status, const std::string& headers, const std::string& body);

}  // namespace kd_test
