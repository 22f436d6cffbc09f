/*
 * Builds, on first use, one constant table from a country's name to the states or provinces
 * offered for it. Each country's list comes from its own function holding a function-local static
 * vector. statesByCountry copies those vectors into a function-local static map, so every call
 * after the first returns a reference to the same map. The keys must match the country names used
 * elsewhere character for character, since std::map lookup compares whole strings exactly.
 */
#include "core/StatesByCountry.h"

namespace kandorell {

namespace {
// Each list keeps the order written here, which is the order it is offered in; nothing sorts it.
const std::vector<std::string>& unitedStatesStates() {
  // Built once on the first call; the language runs a local static's initialization once even with
  // concurrent callers, and the vector lives until program exit.
  static const std::vector<std::string> states{
      "Alabama",       "Alaska",      "Arizona",        "Arkansas",      "California",
      "Colorado",      "Connecticut", "Delaware",       "Florida",       "Georgia",
      "Hawaii",        "Idaho",       "Illinois",       "Indiana",       "Iowa",
      "Kansas",        "Kentucky",    "Louisiana",      "Maine",         "Maryland",
      "Massachusetts", "Michigan",    "Minnesota",      "Mississippi",   "Missouri",
      "Montana",       "Nebraska",    "Nevada",         "New Hampshire", "New Jersey",
      "New Mexico",    "New York",    "North Carolina", "North Dakota",  "Ohio",
      "Oklahoma",      "Oregon",      "Pennsylvania",   "Rhode Island",  "South Carolina",
      "South Dakota",  "Tennessee",   "Texas",          "Utah",          "Washington",
      "West Virginia", "Wisconsin",   "Wyoming"};
  return states;
}

const std::vector<std::string>& australianStates() {
  static const std::vector<std::string> states{"Australian Capital Territory",
                                               "New South Wales",
                                               "Northern Territory",
                                               "Queensland",
                                               "South Australia",
                                               "Tasmania",
                                               "Victoria",
                                               "Western Australia"};
  return states;
}

const std::vector<std::string>& canadianProvinces() {
  static const std::vector<std::string> provinces{"Alberta",
                                                  "British Columbia",
                                                  "Manitoba",
                                                  "New Brunswick",
                                                  "Newfoundland And Labrador",
                                                  "Nova Scotia",
                                                  "Ontario",
                                                  "Saskatchewan",
                                                  "Quebec",
                                                  "Yukon"};
  return provinces;
}

// Punjab appears here and under Pakistan; entries are unique only within one country's list, so a
// state name alone does not tell which country it belongs to.
const std::vector<std::string>& indianStates() {
  static const std::vector<std::string> states{
      "Gujarat", "Karnataka", "Kerala", "Madhya Pradesh", "Maharashtra", "Punjab", "Tamil Nadu"};
  return states;
}

// A one-entry list: a country whose key is present always gets a list, however short, while a
// country absent from the map gets none.
const std::vector<std::string>& pakistaniProvinces() {
  static const std::vector<std::string> provinces{"Punjab"};
  return provinces;
}

// Mexico is both a key of the map and an entry in this list; a lookup by country key never reaches
// the state entry.
const std::vector<std::string>& mexicanStates() {
  static const std::vector<std::string> states{"Baja",
                                               "California",
                                               "Baja California Sur",
                                               "Campeche",
                                               "Chiapas",
                                               "Chihuahua",
                                               "Coahuila",
                                               "Colima",
                                               "Durango",
                                               "Guanajuato",
                                               "Guerrero-Cocula",
                                               "Guerrero-Juchitan",
                                               "Hidalgo",
                                               "Jalisco",
                                               "Mexico",
                                               "Michoacan",
                                               "Morelos",
                                               "Nayarit",
                                               "Nuevo Leon",
                                               "Oaxaca",
                                               "Puebla",
                                               "San Luis Potosi",
                                               "Sinaloa",
                                               "Sonora",
                                               "Tabasco",
                                               "Tamaulipas",
                                               "Veracruz",
                                               "Yucatan",
                                               "Zacatecas"};
  return states;
}
}  // namespace

// The map's values are copies of the lists above, taken once when the map is built; the
// per-country functions matter only for that first build.
const std::map<std::string, std::vector<std::string>>& statesByCountry() {
  // std::map iterates in key order, not in the order written here: Australia, Canada, India,
  // Mexico, Pakistan, United States of America.
  static const std::map<std::string, std::vector<std::string>> states{
      {"United States of America", unitedStatesStates()},
      {"Australia", australianStates()},
      {"Canada", canadianProvinces()},
      {"India", indianStates()},
      {"Pakistan", pakistaniProvinces()},
      {"Mexico", mexicanStates()},
  };
  return states;
}

}  // namespace kandorell
