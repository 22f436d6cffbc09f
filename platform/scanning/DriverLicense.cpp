/*
 * Prints a driving licence's fields for diagnostic lines in a fixed order, showing each absent
 * field as nil.
 */
#include "platform/scanning/DriverLicense.h"

#include <utility>

namespace platform::scanning {

std::string DriverLicense::description() const {
  // Pointers to the fields avoid copying them; the order of this table is the printed order.
  const std::pair<const char*, const std::optional<std::string>*> fields[] = {
      {"firstName", &firstName},
      {"middleName", &middleName},
      {"lastName", &lastName},
      {"addressCity", &addressCity},
      {"addressState", &addressState},
      {"addressZip", &addressZip},
      {"addressStreet", &addressStreet},
      {"birthDate", &birthDate},
      {"issuingCountry", &issuingCountry},
      {"documentType", &documentType},
      {"expiryDate", &expiryDate},
      {"gender", &gender},
      {"issueDate", &issueDate},
      {"licenseNumber", &licenseNumber},
  };
  std::string out = "DriverLicense(";
  bool first = true;
  for (const auto& [name, value] : fields) {
    if (!first)
      out += ", ";
    first = false;
    out += name;
    out += ": ";
    // Gives, for example, "DriverLicense(firstName: JOHN, middleName: nil, …)"; values are printed
    // exactly as stored, with no quoting or escaping.
    out += value->has_value() ? **value : std::string("nil");
  }
  return out + ")";
}

}  // namespace platform::scanning
