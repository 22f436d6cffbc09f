/*
 * Builds the request bodies that carry uploaded image locations and reads the media service's
 * answer into those locations. storedLocations produces the ImageLinks map from a media answer.
 * ocrRequestBody and addStoredImages then look up images in that map by file name.
 */
#include "flow/result/RequestBodies.h"

#include <array>
#include <string_view>
#include <utility>

namespace kandorell {

namespace json = platform::json;

json::Dictionary ocrRequestBody(const std::string& merchantId, const std::string& documentType,
                                const ImageLinks& imageLinks,
                                const std::optional<std::string>& countryCode,
                                std::size_t uploadFileCount) {
  // A missing front image is sent as an empty text rather than leaving out the key.
  const auto front = imageLinks.find("frontImgData");
  json::Dictionary body{
      {"publicMerchantID", merchantId},
      {"documentType", documentType},
      {"frontImgData", front != imageLinks.end() ? front->second : std::string()},
      {"countryCode", countryCode.value_or("")},
  };
  const auto back = imageLinks.find("backImgData");
  // Both conditions must hold: a stored back image is left out when fewer than two files were
  // uploaded.
  if (uploadFileCount >= 2 && back != imageLinks.end())
    body["backImgData"] = back->second;
  return body;
}

void addStoredImages(json::Dictionary& documentCaptureBody, const ImageLinks& imageLinks) {
  // Each pair maps a request key to the uploaded file name under which its location is stored.
  constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kImages{{
      {"fullDocumentFrontImage", "frontImgData"},
      {"fullDocumentBackImage", "backImgData"},
      {"faceImage", "faceImage"},
  }};
  for (const auto& [key, fileName] : kImages) {
    const auto stored = imageLinks.find(std::string(fileName));
    if (stored != imageLinks.end())
      documentCaptureBody[std::string(key)] = stored->second;
    else if (const auto present = documentCaptureBody.find(key);
             present != documentCaptureBody.end())
      documentCaptureBody.erase(present);
  }
}

std::optional<ImageLinks> storedLocations(const json::Value& answer) {
  const json::Array* entries = answer.array();
  if (!entries)
    return std::nullopt;
  // The check runs first, so a single non-dictionary entry rejects the whole answer before any
  // link is made.
  for (const auto& entry : *entries) {
    if (!entry.isDictionary())
      return std::nullopt;
  }
  ImageLinks links;
  for (const auto& entry : *entries) {
    const std::string* name = entry["originalname"].text();
    const std::string* location = entry["location"].text();
    if (name && location)
      links[*name] = *location;
  }
  return links;
}

}  // namespace kandorell
