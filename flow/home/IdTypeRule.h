#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CaptureType.h"

namespace kandorell {

// The capture kind of an ID type's text: "passport" first, then the words of cards and permits,
// else any document. Case-insensitive containment, so "Residence Permit" is an ID card because
// it holds "id".
CaptureType captureTypeForIdType(std::string_view idType);

// The ID types offered for a state: the country's whole list, or the list without the one type
// that only some states issue, sorted; none for a country without states.
std::vector<std::string> idTypesForState(const std::string& country, const std::string& state,
                                         const std::vector<std::string>& countryList);

// The capture kind as the diagnostic lines spell it; "nil" for none.
std::string describeCaptureType(const std::optional<CaptureType>& type);

}  // namespace kandorell
