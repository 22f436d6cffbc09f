#pragma once

#include <map>
#include <string>
#include <vector>

namespace kandorell {

// The states or provinces offered for a country, keyed by its name as in countryAlpha2Codes(),
// each list in the order it is offered.
const std::map<std::string, std::vector<std::string>>& statesByCountry();

}  // namespace kandorell
