#pragma once

#include <curl/curl.h>

#include <memory>

namespace platform::net {

// Whether the server ended a transfer's TLS connection with TLS's closing message. Only that
// message proves that an answer ended by the connection's end is whole: libcurl takes a cut
// connection as a clean end too. Worker thread only.
class TLSClosingMessage {
 public:
  // Watches the TLS connection that the transfer is on now.
  void follow(CURL* easy);
  bool received() const { return *received_; }

 private:
  // Shared with the connection, which may outlive the transfer.
  std::shared_ptr<bool> received_ = std::make_shared<bool>(false);
};

}  // namespace platform::net
