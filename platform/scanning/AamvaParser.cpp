#include "platform/scanning/AamvaParser.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform::scanning {
namespace {

constexpr std::size_t npos = std::string_view::npos;
// Cards end elements with line feed, carriage return or both (either order), and the subfile
// with carriage return; older ones use the record separator too. A run of them is one break.
constexpr std::string_view kSeparators = "\n\r\x1e";
constexpr std::size_t kIssuerNumberLength = 6;
constexpr std::size_t kDesignatorLength = 10;
// Between "@" and the file type: element separator (two characters when it is CR LF), record
// separator and segment terminator, and on some cards one more line break.
constexpr std::size_t kMaxHeaderControls = 6;

bool isControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}
bool isUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The position just after the file type, or npos when the text is not AAMVA.
std::size_t fileTypeEnd(std::string_view text) {
  if (text.empty() || text[0] != '@')
    return npos;
  std::size_t pos = 1;
  // Some issuers also drop or swap one of the separators.
  while (pos < text.size() && pos <= kMaxHeaderControls && isControl(text[pos]))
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
    if (!isDigit(c))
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

// Where the header's digits and designators (two letters, then digits) end, also when a
// designator is cut or the header holds more of them than it counts.
std::size_t headerEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size()) {
    if (isDigit(text[pos])) {
      ++pos;
    } else if (text.size() - pos > 2 && isUpper(text[pos]) && isUpper(text[pos + 1]) &&
               isDigit(text[pos + 2])) {
      pos += 2;
    } else {
      break;
    }
  }
  return pos;
}

bool isElementId(std::string_view text, std::size_t pos) {
  return pos <= text.size() && text.size() - pos >= 3 && isUpper(text[pos]) &&
         isUpper(text[pos + 1]) && isUpper(text[pos + 2]);
}
// Every element of a licence subfile has an identifier "D" and two letters.
bool isLicenceElementId(std::string_view text, std::size_t pos) {
  return isElementId(text, pos) && text[pos] == 'D';
}
bool isLicenceType(std::string_view type) {
  return type == "DL" || type == "ID";
}
// A licence subfile that starts with its type and then its first element ("DLDAQ…").
bool isTypedSubfileStart(std::string_view text, std::size_t pos) {
  return isLicenceType(text.substr(pos, 2)) && isLicenceElementId(text, pos + 2);
}

struct Subfile {
  std::optional<std::string_view> type;
  std::size_t firstElement;
  // Where the header says the subfile ends; 0 when unknown.
  std::size_t statedEnd = 0;
};

// Locates the licence subfile: where the header's offset points, when a subfile (with or
// without its type) starts there, else at the first subfile start after the header. A start
// without the type counts only at the header's end or after a separator, so that an element
// identifier inside a value is not taken for one; the same holds for a start with the type
// when the search runs.
std::optional<Subfile> findSubfile(std::string_view text, std::size_t headerStart) {
  const std::size_t afterHeader = headerEnd(text, headerStart);
  const auto atBoundary = [&](std::size_t pos) {
    return pos == afterHeader || (pos > 0 && isControl(text[pos - 1]));
  };
  std::optional<std::string_view> headerType;
  for (const Designator& d : readDesignators(text, headerStart)) {
    if (!isLicenceType(d.type))
      continue;
    headerType = headerType.value_or(d.type);
    if (d.offset >= text.size())
      continue;
    const std::size_t statedEnd = d.offset + d.length;
    if (isTypedSubfileStart(text, d.offset))
      return Subfile{text.substr(d.offset, 2), d.offset + 2, statedEnd};
    if (isLicenceElementId(text, d.offset) && atBoundary(d.offset))
      return Subfile{d.type, d.offset, statedEnd};
  }
  for (std::size_t pos = headerStart; pos < text.size(); ++pos) {
    if (!atBoundary(pos))
      continue;
    if (isTypedSubfileStart(text, pos))
      return Subfile{text.substr(pos, 2), pos + 2};
    if (isLicenceElementId(text, pos))
      return Subfile{headerType, pos};
  }
  return std::nullopt;
}

// A line that belongs to the next subfile: another licence subfile or a jurisdiction's ("Z…").
bool startsOtherSubfile(std::string_view line) {
  return isTypedSubfileStart(line, 0) || (isElementId(line, 0) && line[0] == 'Z');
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

std::string_view trimSpaces(std::string_view value) {
  const std::size_t first = value.find_first_not_of(' ');
  if (first == npos)
    return {};
  return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

// A field's text without its padding; absent when it is not readable text.
std::optional<std::string> cleanValue(std::string_view value) {
  value = trimSpaces(value);
  for (char c : value) {
    if (isControl(c))
      return std::nullopt;
  }
  if (!isUtf8(value))
    return std::nullopt;
  return std::string(value);
}

// The data elements of the licence subfile by identifier, each ending at its separator; the
// first of a repeated identifier counts. When the text ends before the subfile's stated end, its
// last element is left out rather than read in part.
std::map<std::string_view, std::string_view> readElements(std::string_view text,
                                                          const Subfile& subfile) {
  std::map<std::string_view, std::string_view> elements;
  std::size_t pos = subfile.firstElement;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find_first_of(kSeparators, pos), text.size());
    if (end == text.size() && text.size() < subfile.statedEnd)
      break;
    const std::string_view line = text.substr(pos, end - pos);
    if (startsOtherSubfile(line))
      break;
    if (isElementId(line, 0))
      elements.emplace(line.substr(0, 3), line.substr(3));
    pos = end + 1;
  }
  return elements;
}

// A part of a full name; absent when empty.
std::optional<std::string> namePart(std::string_view part) {
  part = trimSpaces(part);
  return part.empty() ? std::nullopt : std::optional<std::string>(part);
}

struct FullName {
  std::optional<std::string> last;
  std::optional<std::string> first;
  std::optional<std::string> middle;
};

// The one-element name of version 1 cards: "LAST,FIRST,MIDDLE" (a part past the third is a
// suffix), or the same parts between spaces on cards without a comma.
FullName splitFullName(std::string_view name) {
  std::vector<std::string_view> parts;
  const char separator = name.find(',') != npos ? ',' : ' ';
  for (std::size_t pos = 0; pos <= name.size() && parts.size() < 3;) {
    const std::size_t end = std::min(name.find(separator, pos), name.size());
    if (separator == ',' || end > pos)
      parts.push_back(name.substr(pos, end - pos));
    pos = end + 1;
  }
  parts.resize(3);
  FullName full{namePart(parts[0]), namePart(parts[1]), namePart(parts[2])};
  if (!full.last && !full.first && !full.middle)
    full.last = std::string();
  return full;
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
  if (subfile->type)
    licence.documentType = std::string(*subfile->type);

  const auto elements = readElements(text, *subfile);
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
  // Version 1 cards, and some of version 2, name the holder in one element; a separate name
  // element that has text wins over its part.
  if (const auto full = field("DAA")) {
    FullName parts = splitFullName(*full);
    const auto fillIn = [](std::optional<std::string>& name, std::optional<std::string>& part) {
      if (part && (!name || name->empty()))
        name = std::move(part);
    };
    fillIn(licence.lastName, parts.last);
    fillIn(licence.firstName, parts.first);
    fillIn(licence.middleName, parts.middle);
  }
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
