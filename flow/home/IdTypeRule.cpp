/*
 * Maps the free text of an ID type to a capture kind and filters a country's ID-type list for a
 * chosen state. It also spells capture kinds for diagnostics. The three functions share no state.
 * Two constant tables drive the state filter: a per-country exception table, checked first, and a
 * list of countries that offer every type in every state.
 */
#include "flow/home/IdTypeRule.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/foundation/TextOperations.h"

namespace kandorell {

using platform::foundation::localizedCaseInsensitiveContains;
using platform::foundation::sortedByCodePoints;

namespace {

// These words are matched by case-insensitive containment, so short ones match inside longer
// words. For example, "Proof of Age Card" is an ID card through "card", while "Birth Certificate"
// contains none of them and becomes anyid.
constexpr std::array<std::string_view, 9> kIdCardWords{
    "id", "card", "licence", "license", "permit", "KAD", "my", "pr", "pass"};

struct StateException {
  std::string_view country;
  std::string_view fullState;  // the one state that issues every type
  std::string_view withheld;   // the type the other states do not issue
};

constexpr std::array<StateException, 3> kStateExceptions{{
    {"United States of America", "Texas", "Weapon Permit"},
    {"Australia", "South Australia", "Proof of Age Card"},
    {"Canada", "British Columbia", "Public Services Card"},
}};

constexpr std::array<std::string_view, 3> kCountriesWithAllTypes{"India", "Pakistan", "Mexico"};

}  // namespace

CaptureType captureTypeForIdType(std::string_view idType) {
  // Passport is tested before the card words, so "Passport Card" is a passport even though it
  // contains "card" and "pass".
  if (localizedCaseInsensitiveContains(idType, "passport"))
    return CaptureType::passport;
  for (const auto word : kIdCardWords) {
    if (localizedCaseInsensitiveContains(idType, word))
      return CaptureType::id;
  }
  return CaptureType::anyid;
}

std::vector<std::string> idTypesForState(const std::string& country, const std::string& state,
                                         const std::vector<std::string>& countryList) {
  // The first exception whose country matches decides the result, so the all-types country list is
  // never consulted for these three countries. For example, Australia with Victoria gives the list
  // without "Proof of Age Card", while South Australia gives the whole list.
  for (const auto& exception : kStateExceptions) {
    if (country != exception.country)
      continue;
    if (state == exception.fullState)
      return sortedByCodePoints(countryList);
    std::vector<std::string> kept;
    std::copy_if(countryList.begin(), countryList.end(), std::back_inserter(kept),
                 [&](const std::string& type) { return type != exception.withheld; });
    return sortedByCodePoints(std::move(kept));
  }
  if (std::find(kCountriesWithAllTypes.begin(), kCountriesWithAllTypes.end(), country) !=
      kCountriesWithAllTypes.end())
    return sortedByCodePoints(countryList);
  // Any other country gets no types, whatever the state.
  return {};
}

std::string describeCaptureType(const std::optional<CaptureType>& type) {
  if (!type)
    return "nil";
  switch (*type) {
    case CaptureType::id:
      return "id";
    case CaptureType::passport:
      return "passport";
    case CaptureType::anyid:
      return "anyid";
  }
  // Reached only for a value outside the three enumerators.
  return "nil";
}

}  // namespace kandorell
