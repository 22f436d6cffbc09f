#pragma once

#include <optional>
#include <string>

#include "core/Response.h"
#include "platform/json/Value.h"

namespace kandorell {

// What the result screen takes from a successful OCR answer.
struct OcrAnswer {
  // The answer's `data`, its dates as "yyyy-MM-dd" (or empty) and "id_card" as "ID Card".
  platform::json::Dictionary data;
  // The header's name and country.
  std::string name;
  std::string country;
};

// The `data` object of an identity answer's body; absent when there is none.
std::optional<platform::json::Dictionary> documentData(const Response& response);

OcrAnswer readOcrAnswer(platform::json::Dictionary data);

// The document-capture answer's `data` with its dates as "dd-MM-yyyy" (or empty), and every
// licence field that is a text that is not empty put in under its display key.
platform::json::Dictionary readCaptureAnswer(platform::json::Dictionary data,
                                             const platform::json::Dictionary& licenceFields);

}  // namespace kandorell
