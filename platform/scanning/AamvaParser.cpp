#include "platform/scanning/AamvaParser.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace platform::scanning {
namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr char kSegmentTerminator = '\r';
constexpr std::string_view kElementEnds = "\n\x1e";
constexpr std::size_t kIssuerNumberLength = 6;
constexpr std::size_t kDesignatorLength = 10;

bool isControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}
bool isUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// The position just after the file type, or npos when the text is not AAMVA.
std::size_t fileTypeEnd(std::string_view text) {
  if (text.empty() || text[0] != '@')
    return npos;
  std::size_t pos = 1;
  // Normally line feed, record separator and carriage return; some issuers drop or swap one.
  while (pos < text.size() && pos < 4 && isControl(text[pos]))
    ++pos;
  const std::string_view type = text.substr(pos, 5);
  return type == "ANSI " || type == "AAMVA" ? pos + 5 : npos;
}

std::optional<std::size_t> number(std::string_view text, std::size_t pos, std::size_t count) {
  if (pos > text.size() || text.size() - pos < count)
    return std::nullopt;
  std::size_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9')
      return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return value;
}

struct Designator {
  std::string_view type;
  std::size_t offset;
  std::size_t length;
};

// The subfile designators of the header, up to the first one that cannot be read.
std::vector<Designator> readDesignators(std::string_view text, std::size_t pos) {
  if (!number(text, pos, kIssuerNumberLength))
    return {};
  pos += kIssuerNumberLength;
  const auto version = number(text, pos, 2);
  if (!version)
    return {};
  pos += 2;
  if (*version >= 2)
    pos += 2;  // the jurisdiction's version, since version 2
  const auto entries = number(text, pos, 2);
  if (!entries)
    return {};
  pos += 2;
  std::vector<Designator> designators;
  for (std::size_t i = 0; i < *entries; ++i, pos += kDesignatorLength) {
    const auto offset = number(text, pos + 2, 4);
    const auto length = number(text, pos + 6, 4);
    if (!offset || !length)
      break;
    designators.push_back({text.substr(pos, 2), *offset, *length});
  }
  return designators;
}

bool isLicenceType(std::string_view type) {
  return type == "DL" || type == "ID";
}

// A licence subfile starts with its type and then its first element's identifier ("DLDAQ…").
bool isSubfileStart(std::string_view text, std::size_t pos) {
  return isLicenceType(text.substr(pos, 2)) && text.size() - pos >= 5 && text[pos + 2] == 'D' &&
         isUpper(text[pos + 3]) && isUpper(text[pos + 4]);
}

struct Subfile {
  std::string_view type;
  std::string_view body;
  // The text ends before the subfile's stated end, so its last element may be cut.
  bool cutShort = false;
};

Subfile subfileAt(std::string_view text, std::size_t pos, std::size_t statedEnd = 0) {
  std::string_view body = text.substr(pos + 2);
  const std::size_t end = body.find(kSegmentTerminator);
  return {text.substr(pos, 2), body.substr(0, end), end == npos && text.size() < statedEnd};
}

// Lengths in the header are often wrong, so a subfile runs to its segment terminator.
std::optional<Subfile> findSubfile(std::string_view text, std::size_t headerStart) {
  for (const Designator& d : readDesignators(text, headerStart)) {
    if (isLicenceType(d.type) && d.offset < text.size() && text.substr(d.offset, 2) == d.type) {
      return subfileAt(text, d.offset, d.offset + d.length);
    }
  }
  for (std::size_t pos = headerStart; pos + 2 <= text.size(); ++pos) {
    if (isSubfileStart(text, pos))
      return subfileAt(text, pos);
  }
  return std::nullopt;
}

bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
      extra = 1;
    } else if ((lead & 0xf0) == 0xe0) {
      extra = 2;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      extra = 3;
    } else if (lead >= 0x80) {
      return false;
    }
    if (text.size() - i <= extra)
      return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80)
        return false;
    }
    i += extra + 1;
  }
  return true;
}

// A field's text without its padding; absent when it is not readable text.
std::optional<std::string> cleanValue(std::string_view value) {
  const std::size_t first = value.find_first_not_of(' ');
  if (first == npos)
    return std::string();
  value = value.substr(first, value.find_last_not_of(' ') - first + 1);
  for (char c : value) {
    if (isControl(c))
      return std::nullopt;
  }
  if (!isUtf8(value))
    return std::nullopt;
  return std::string(value);
}

// The data elements of a subfile by identifier; the first of a repeated identifier counts. The
// last element of a subfile that was cut short is left out rather than read in part.
std::map<std::string_view, std::string_view> readElements(const Subfile& subfile) {
  const std::string_view body = subfile.body;
  std::map<std::string_view, std::string_view> elements;
  std::size_t pos = 0;
  while (pos < body.size()) {
    const std::size_t end = std::min(body.find_first_of(kElementEnds, pos), body.size());
    if (end == body.size() && subfile.cutShort)
      break;
    const std::string_view line = body.substr(pos, end - pos);
    if (line.size() >= 3 && isUpper(line[0]) && isUpper(line[1]) && isUpper(line[2])) {
      elements.emplace(line.substr(0, 3), line.substr(3));
    }
    pos = end + 1;
  }
  return elements;
}

}  // namespace

bool isAamvaText(std::string_view text) {
  return fileTypeEnd(text) != npos;
}

std::optional<DriverLicense> parseAamva(std::string_view text) {
  const std::size_t headerStart = fileTypeEnd(text);
  if (headerStart == npos)
    return std::nullopt;
  DriverLicense licence;
  const std::optional<Subfile> subfile = findSubfile(text, headerStart);
  if (!subfile)
    return licence;
  licence.documentType = std::string(subfile->type);

  const auto elements = readElements(*subfile);
  const auto field = [&](std::string_view id) -> std::optional<std::string> {
    const auto it = elements.find(id);
    return it == elements.end() ? std::nullopt : cleanValue(it->second);
  };
  const auto either = [&](std::string_view id, std::string_view older) {
    auto value = field(id);
    return value ? value : field(older);
  };

  licence.firstName = field("DAC");
  licence.middleName = field("DAD");
  // Versions 2 and 3 carry the given names in one element: first, then middle after a comma.
  if (!licence.firstName) {
    if (const auto given = field("DCT")) {
      const std::size_t comma = given->find(',');
      licence.firstName = given->substr(0, comma);
      if (comma != npos && !licence.middleName) {
        licence.middleName = cleanValue(std::string_view(*given).substr(comma + 1));
      }
    }
  }
  licence.lastName = either("DCS", "DAB");
  licence.addressCity = field("DAI");
  licence.addressState = field("DAJ");
  licence.addressZip = field("DAK");
  licence.addressStreet = field("DAG");
  licence.birthDate = field("DBB");
  licence.issuingCountry = field("DCG");
  licence.expiryDate = field("DBA");
  licence.gender = field("DBC");
  licence.issueDate = field("DBD");
  licence.licenseNumber = field("DAQ");
  return licence;
}

}  // namespace platform::scanning
