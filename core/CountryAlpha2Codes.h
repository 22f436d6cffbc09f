#pragma once

#include <map>
#include <string>

namespace kandorell {

// Country names as the selection screen shows them, to their ISO 3166-1 alpha-2 codes (Kosovo:
// "XK"). Names compare exactly, case included.
const std::map<std::string, std::string>& countryAlpha2Codes();

}  // namespace kandorell
