/*
 * Tracks whether a TLS close_notify alert arrived by hanging a heap copy of a shared flag on the
 * OpenSSL connection, in an ex-data slot, and installing an info callback that sets the flag. The
 * slot's free callback deletes that copy when the connection is freed.
 */
#include "platform/net/TLSClosingMessage.h"

#include <openssl/ssl.h>

namespace platform::net {

namespace {

using Flag = std::shared_ptr<bool>;

void forgetFlag(void*, void* flag, CRYPTO_EX_DATA*, int, long, void*) {
  delete static_cast<Flag*>(flag);
}

// Where a TLS connection keeps the flag of the transfer that follows it.
int flagIndex() {
  // Reserved once per process; forgetFlag frees the flag copy together with the connection.
  static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, forgetFlag);
  return index;
}

void noteAlert(const SSL* ssl, int where, int alert) {
  // Only an alert read from the peer counts; the low byte of alert holds the alert's description.
  if ((where & SSL_CB_READ_ALERT) != SSL_CB_READ_ALERT || (alert & 0xff) != SSL_AD_CLOSE_NOTIFY)
    return;
  if (auto* flag = static_cast<Flag*>(SSL_get_ex_data(ssl, flagIndex())))
    **flag = true;
}

}  // namespace

void TLSClosingMessage::follow(CURL* easy) {
  curl_tlssessioninfo* session = nullptr;
  if (curl_easy_getinfo(easy, CURLINFO_TLS_SSL_PTR, &session) != CURLE_OK || !session ||
      session->backend != CURLSSLBACKEND_OPENSSL || !session->internals)
    return;
  auto* ssl = static_cast<SSL*>(session->internals);
  auto* current = static_cast<Flag*>(SSL_get_ex_data(ssl, flagIndex()));
  // The connection already carries this transfer's flag; a kept connection reached by a new
  // transfer gets the new transfer's flag in place of the old one.
  if (current && *current == received_)
    return;
  delete current;
  SSL_set_ex_data(ssl, flagIndex(), new Flag(received_));
  SSL_set_info_callback(ssl, noteAlert);
}

}  // namespace platform::net
