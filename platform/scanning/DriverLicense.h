#pragma once

#include <optional>
#include <string>

namespace platform::scanning {

// The holder's fields of a driving licence or ID card barcode. Every field is optional: absent
// when the barcode does not carry it or it cannot be read. Dates are the digits the card holds,
// in the card's own order.
struct DriverLicense {
  std::optional<std::string> firstName;
  std::optional<std::string> middleName;
  std::optional<std::string> lastName;
  std::optional<std::string> addressCity;
  std::optional<std::string> addressState;
  std::optional<std::string> addressZip;
  std::optional<std::string> addressStreet;
  std::optional<std::string> birthDate;
  std::optional<std::string> issuingCountry;
  std::optional<std::string> documentType;
  std::optional<std::string> expiryDate;
  std::optional<std::string> gender;
  std::optional<std::string> issueDate;
  std::optional<std::string> licenseNumber;

  friend bool operator==(const DriverLicense&, const DriverLicense&) = default;

  // The printed form used in diagnostic lines, e.g. "DriverLicense(firstName: JOHN, …)".
  std::string description() const;
};

}  // namespace platform::scanning
