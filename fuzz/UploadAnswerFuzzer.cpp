// Any bytes as the body of a media-upload answer: never a crash, exactly one completion, a
// success that holds the body as it came or a failure with a text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/Service.h"
#include "platform/foundation/Console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::net::Data body(data, data + size);
  const platform::foundation::ConsoleCapture console;
  int calls = 0;
  kandorell::Service::handleUploadResponse(
      body, platform::net::HTTPURLResponse{"https://media.test/", 200}, std::nullopt,
      kandorell::TextDictionary{{"type", "front"}}, [&](kandorell::ApiResult result) {
        ++calls;
        if (result.isSuccess() ? *result.body() != body : result.error()->message().empty())
          std::abort();
      });
  if (calls != 1)
    std::abort();
  return 0;
}
