/*
 * Reads the identity service's answers for the result screen. documentData extracts the answer's
 * data dictionary. readOcrAnswer rewrites its three dates from ISO stamps to "yyyy-MM-dd", builds
 * the header name and country, and renames the "id_card" type. readCaptureAnswer rewrites the same
 * dates to "dd-MM-yyyy" and then overlays the licence fields. Both answer readers rely on
 * rewriteDates, which touches only keys whose values are text.
 */
#include "flow/result/OcrAnswer.h"

#include <array>
#include <functional>
#include <string_view>

#include "flow/result/DateOperations.h"

namespace kandorell {

namespace json = platform::json;

namespace {

constexpr std::array<std::string_view, 3> kDateKeys{"dateOfExpiry", "dateOfBirth", "dateOfIssue"};

// Keys that are absent or hold a non-text value are left as they are.
void rewriteDates(json::Dictionary& data,
                  const std::function<std::string(const std::string&)>& rewrite) {
  for (const auto key : kDateKeys) {
    const auto found = data.find(key);
    if (found == data.end())
      continue;
    if (const std::string* text = found->second.text())
      found->second = rewrite(*text);
  }
}

const std::string* textOf(const json::Dictionary& data, std::string_view key) {
  const auto found = data.find(key);
  return found == data.end() ? nullptr : found->second.text();
}

}  // namespace

std::optional<json::Dictionary> documentData(const Response& response) {
  if (!response.object)
    return std::nullopt;
  // When "data" is missing or is not a dictionary, the result is absent.
  const json::Dictionary* data = (*response.object)["data"].dictionary();
  return data ? std::optional<json::Dictionary>(*data) : std::nullopt;
}

OcrAnswer readOcrAnswer(json::Dictionary data) {
  rewriteDates(data, [](const std::string& text) {
    // For example, "1990-01-15T10:20:30.250+0000" becomes "15-01-1990" in UTC and then
    // "1990-01-15". An unparsable stamp becomes "", which convertDate passes through as "".
    return convertDate(formatIsoDate(text), "dd-MM-yyyy", "yyyy-MM-dd");
  });
  OcrAnswer answer;
  if (const std::string* first = textOf(data, "firstName"))
    answer.name = *first;
  if (const std::string* last = textOf(data, "lastName"))
    answer.name += " " + *last;
  // The full name is used only when neither a first nor a last name was found. A last name alone
  // still gives " Doe", which is not empty.
  if (const std::string* full = textOf(data, "fullName"); answer.name.empty() && full)
    answer.name = *full;
  if (const std::string* country = textOf(data, "documentCountry"))
    answer.country = *country;
  if (const std::string* type = textOf(data, "documentType"); type && *type == "id_card")
    data["documentType"] = "ID Card";
  answer.data = std::move(data);
  return answer;
}

json::Dictionary readCaptureAnswer(json::Dictionary data, const json::Dictionary& licenceFields) {
  rewriteDates(data, [](const std::string& text) { return formatIsoDate(text); });
  // Licence fields overwrite the answer's values under the same key, but only with non-empty text.
  for (const auto& [key, value] : licenceFields) {
    if (const std::string* text = value.text(); text && !text->empty())
      data[key] = *text;
  }
  return data;
}

}  // namespace kandorell
