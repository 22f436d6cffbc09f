#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "platform/json/Value.h"

namespace kandorell {

using ImageLinks = std::map<std::string, std::string>;

// The body of the OCR request. `backImgData` goes only with two or more upload files and a
// stored back image.
platform::json::Dictionary ocrRequestBody(const std::string& merchantId,
                                          const std::string& documentType,
                                          const ImageLinks& imageLinks,
                                          const std::optional<std::string>& countryCode,
                                          std::size_t uploadFileCount);

// Sets the stored image locations of the document-capture request, or removes the key of each
// image that was not stored.
void addStoredImages(platform::json::Dictionary& documentCaptureBody, const ImageLinks& imageLinks);

// Where the media service stored each file, by file name, in the answer's order (a later entry
// of the same name wins); entries without a text name and location are skipped. Absent unless
// the answer is a list of dictionaries.
std::optional<ImageLinks> storedLocations(const platform::json::Value& answer);

}  // namespace kandorell
