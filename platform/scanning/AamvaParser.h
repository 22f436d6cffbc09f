#pragma once

#include <optional>
#include <string_view>

#include "platform/scanning/DriverLicense.h"

namespace platform::scanning {

// Whether the text starts like the record of an AAMVA driving licence or ID card: the compliance
// indicator "@", its separators and the file type "ANSI " (or the older "AAMVA").
bool isAamvaText(std::string_view text);

// The holder's fields of AAMVA licence text (versions 1 to 10); absent when the text is not
// AAMVA. A field that is missing, cut off or not readable text is absent. When the header's
// offsets do not point at the licence subfile, or the subfile lacks its type, the subfile is
// looked for after the header by its first element.
std::optional<DriverLicense> parseAamva(std::string_view text);

}  // namespace platform::scanning
