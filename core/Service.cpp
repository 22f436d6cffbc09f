/*
 * Sends the module's two kinds of request: JSON calls to the identity base through the shared HTTP
 * client, and multipart image uploads to the media base through the shared URL session. Each
 * answer is printed as a diagnostic line, turned into an ApiResult holding the raw bytes or an
 * unknownError, and passed to the caller's completion. Identity calls succeed on a 2xx HTTP
 * status; uploads succeed when the body's statusCode field is 200 or 201. An answer that brings
 * neither data nor an error calls no completion.
 */
#include "core/Service.h"

#include <random>

#include "core/ServiceAddresses.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/URL.h"
#include "platform/json/Value.h"
#include "platform/net/URLSession.h"

namespace kandorell {

namespace json = platform::json;
namespace net = platform::net;
using platform::foundation::print;

namespace {

constexpr std::string_view kParametersLine = "Parameters:::::::::::::::>>>>>>>>>";
constexpr std::string_view kResultLine = "result:::::::::::::::>>>>>>>>>";
constexpr std::string_view kUploadedLine = "image uploaded successfully ";

// Copies the text parameters into a JSON dictionary only to print them; absent parameters print as
// an empty dictionary.
std::string textualForm(const std::optional<TextDictionary>& parameters) {
  json::Dictionary dictionary;
  if (parameters) {
    for (const auto& [key, value] : *parameters)
      dictionary.emplace(key, value);
  }
  return json::Value(std::move(dictionary)).description();
}

// The textual form of an answer for its diagnostic line. A large one is cut to its first few KB
// and followed by the answer's length, so that one answer cannot flood the output.
std::string diagnosticForm(const json::Value& body, std::size_t answerLength) {
  static constexpr std::size_t kShown = 4096;
  std::string text = body.description();
  if (text.size() <= kShown)
    return text;
  std::size_t cut = kShown;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut lands on the first byte of a
  // character; text[4096] exists because the text is longer than that.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;  // not inside a UTF-8 sequence
  text.resize(cut);
  // For a 10,000-byte answer this prints at most 4096 characters and then "... (10000 bytes)", a
  // length measured on the raw body rather than on the printed text.
  return text + "... (" + std::to_string(answerLength) + " bytes)";
}

std::string messageOr(const json::Value& body, std::string fallback) {
  std::string message = body["message"].stringValue();
  // An empty message gives the caller's fallback text.
  return message.empty() ? fallback : message;
}

void append(net::Data& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

void Service::request(const std::string& path, const net::HTTPMethod& method,
                      const std::optional<json::Dictionary>& parameters, Completion completion) {
  // Absent parameters are sent and printed as an empty dictionary.
  const json::Dictionary sent = parameters.value_or(json::Dictionary{});
  print(std::string(kParametersLine) + json::Value(sent).description());
  net::HTTPClient::shared().request(
      ServiceAddresses::identityBase() + path, method, sent,
      [completion = std::move(completion)](net::DataResponse response) {
        handleIdentityResponse(std::move(response), completion);
      });
}

void Service::handleIdentityResponse(net::DataResponse response, const Completion& completion) {
  std::optional<ApiResult> result;
  if (response.data) {
    // A missing HTTP response counts as status 0, which fails even when there is a body.
    const int status = response.response ? response.response->statusCode : 0;
    const json::Value body = json::parse(*response.data);
    // The answer is printed whatever its status.
    print(std::string(kResultLine) + diagnosticForm(body, response.data->size()));
    if (status >= 200 && status <= 299) {
      // The caller receives the raw bytes, not the parsed value.
      result = ApiResult::success(std::move(*response.data));
    } else {
      result =
          ApiResult::failure(RequestError::unknownError(messageOr(body, "Error reading document")));
    }
  } else if (response.error) {
    // On a transport failure with no data, the system's localized text becomes the unknownError
    // message.
    result = ApiResult::failure(RequestError::unknownError(response.error->localizedDescription));
  }
  // With neither data nor error the result stays empty and the completion is never called.
  if (result)
    completion(std::move(*result));
}

void Service::upload(const std::string& path, const net::HTTPMethod& method,
                     const std::optional<TextDictionary>& parameters,
                     const std::optional<std::vector<UploadFile>>& files, Completion completion) {
  auto url = platform::foundation::URL::fromString(ServiceAddresses::mediaBase() + path);
  // An address that does not parse returns without calling the completion.
  if (!url)
    return;
  net::URLRequest request(*url, net::URLRequest::CachePolicy::useProtocolCachePolicy,
                          platform::dispatch::Duration(60));
  request.httpMethod = method.rawValue;
  const std::string boundary = makeBoundary();
  request.setValue("multipart/form-data; boundary=" + boundary, "Content-Type");
  // Without files the request has no body, though the multipart header is still set.
  if (files)
    request.httpBody = makeMultipartBody("files", *files, boundary);
  net::URLSession::shared()
      .dataTask(std::move(request),
                [parameters, completion = std::move(completion)](
                    std::optional<net::Data> data, std::optional<net::HTTPURLResponse> response,
                    std::optional<platform::foundation::Error> error) {
                  // The parameters are captured for the diagnostic print in the handler and are
                  // not written into the request.
                  handleUploadResponse(std::move(data), response, error, parameters, completion);
                })
      ->resume();
}

void Service::handleUploadResponse(std::optional<net::Data> data,
                                   const std::optional<net::HTTPURLResponse>&,
                                   const std::optional<platform::foundation::Error>& error,
                                   const std::optional<TextDictionary>& parameters,
                                   const Completion& completion) {
  std::optional<ApiResult> result;
  if (data) {
    const json::Value body = json::parse(*data);
    print(std::string(kParametersLine) + textualForm(parameters));
    // Only a JSON object answer is printed as an upload line.
    if (body.isDictionary())
      print(std::string(kUploadedLine) + diagnosticForm(body, data->size()));
    // Success is read from the body's statusCode field; this handler ignores the HTTP response.
    const auto statusCode = body["statusCode"].intValue();
    if (statusCode == 200 || statusCode == 201) {
      result = ApiResult::success(std::move(*data));
    } else {
      result =
          ApiResult::failure(RequestError::unknownError(messageOr(body, "Error uploading image")));
    }
  } else if (error) {
    print(error->localizedDescription);
    result = ApiResult::failure(RequestError::unknownError(error->localizedDescription));
  }
  if (result)
    completion(std::move(*result));
}

std::string Service::makeBoundary() {
  // thread_local gives each thread its own random device.
  static thread_local std::random_device device;
  std::uniform_int_distribution<int> digits(1000, 9999);
  // Produces boundaries such as Boundary-4821, with four digits from 1000 to 9999.
  return "Boundary-" + std::to_string(digits(device));
}

net::Data Service::makeMultipartBody(const std::string& name, const std::vector<UploadFile>& files,
                                     const std::string& boundary) {
  static constexpr std::string_view crlf = "\r\n";
  const std::string disposition =
      "Content-Disposition: form-data; name=\"" + name + "\"; filename=\"";
  // Every part is labelled image/png, whatever its bytes are.
  static constexpr std::string_view type = "Content-Type: image/png\r\n\r\n";

  // The size is counted exactly so that one reserve holds the whole body; the closing line "--",
  // boundary, "--\r\n" accounts for the 2 + boundary + 4 here.
  std::size_t size = 2 + boundary.size() + 4;
  for (const auto& file : files) {
    // Each file adds "--", the boundary and CRLF, the disposition and file name, the three bytes
    // of quote and CRLF, the type header, the data, and a closing CRLF.
    size += 2 + boundary.size() + 2 + disposition.size() + file.fileName.size() + 3 + type.size() +
            file.data.size() + 2;
  }
  net::Data body;
  body.reserve(size);
  for (const auto& file : files) {
    append(body, "--");
    append(body, boundary);
    append(body, crlf);
    append(body, disposition);
    append(body, file.fileName);
    append(body, "\"\r\n");
    append(body, type);
    body.insert(body.end(), file.data.begin(), file.data.end());
    append(body, crlf);
  }
  // The closing delimiter is the boundary with two dashes on each side.
  append(body, "--");
  append(body, boundary);
  append(body, "--\r\n");
  return body;
}

}  // namespace kandorell
