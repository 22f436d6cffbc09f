#pragma once

#include <map>
#include <string>

namespace kandorell {

// Country and territory names to their ISO 3166-1 alpha-3 codes, one name a code; searched by
// value to name a licence's issuing country.
const std::map<std::string, std::string>& countryAlpha3Codes();

}  // namespace kandorell
