/*
 * Renders a RequestError as one line of text for diagnostics. The case name comes first. For
 * unknownError it is followed by the message, quoted and escaped; for authorizationError, by the
 * JSON value's description.
 */
#include "core/RequestError.h"

#include <cstdio>

namespace kandorell {

namespace {

const char* caseName(RequestError::Case c) {
  switch (c) {
    case RequestError::Case::unknownError:
      return "unknownError";
    case RequestError::Case::authorizationError:
      return "authorizationError";
    case RequestError::Case::connectionError:
      return "connectionError";
    case RequestError::Case::invalidRequest:
      return "invalidRequest";
    case RequestError::Case::notFound:
      return "notFound";
    case RequestError::Case::invalidResponse:
      return "invalidResponse";
    case RequestError::Case::serverError:
      return "serverError";
    case RequestError::Case::serverUnavailable:
      // serverUnavailable leaves the switch and reaches the final return, which also answers any
      // value outside the enum.
      break;
  }
  return "serverUnavailable";
}

// A text between double quotes, escaped so that a server's message stays on one line.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          // Codes that reach this branch are at most 0x7F, so the escape is at most six characters
          // plus the terminator.
          char escape[12];
          std::snprintf(escape, sizeof escape, "\\u{%X}", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace

std::string RequestError::description() const {
  std::string out = caseName(case_);
  if (case_ == Case::unknownError)
    return out + "(" + quoted(message_) + ")";
  if (case_ == Case::authorizationError)
    return out + "(" + value_.description() + ")";
  return out;
}

}  // namespace kandorell
