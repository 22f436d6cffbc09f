/*
 * Parses a visual-format line by recursive descent over one cursor, at_. parseFormat reads the
 * axis prefix and an optional leading "|". It then alternates views and connections until a
 * trailing "|" or the end of the line. Views and connections read predicate lists, predicates read
 * constants, and constants read numbers or metric names, whose values replace them at once. Every
 * failure goes through fail, which stores one message with the cursor position and returns false,
 * so callers propagate it by returning.
 */
#include "platform/ui/layout/VisualFormatParser.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace platform::ui::layout {

namespace {
// Error messages quote at most this many characters of the format.
constexpr std::size_t longestQuotedFormat = 120;
constexpr std::size_t longestNumber = 64;
}  // namespace

VisualFormatParser::Result VisualFormatParser::parse(std::string_view format,
                                                     const std::map<std::string, double>& metrics) {
  VisualFormatParser parser(format, metrics);
  ParsedVisualFormat out;
  if (!parser.parseFormat(out))
    return parser.error_;
  return out;
}

bool VisualFormatParser::parseFormat(ParsedVisualFormat& out) {
  skipSpaces();
  // Without a prefix the axis stays horizontal, so "H:" is optional.
  if (accept("V:")) {
    out.axis = LayoutAxis::vertical;
  } else {
    accept("H:");
  }
  skipSpaces();
  if (accept("|")) {
    out.toLeadingSuperview.emplace();
    if (!parseConnection(*out.toLeadingSuperview))
      return false;
  }
  for (;;) {
    ParsedVisualFormat::View view;
    if (!parseView(view))
      return false;
    out.views.push_back(std::move(view));
    ParsedVisualFormat::Connection connection;
    if (!parseConnection(connection))
      return false;
    skipSpaces();
    if (accept("|")) {
      out.toTrailingSuperview = std::move(connection);
      break;
    }
    // At the end of the line a flush connection simply ends it, while "[a]-" or "[a]-8-" is
    // spacing that leads nowhere.
    if (at_ == format_.size()) {
      if (connection.standard || !connection.predicates.empty()) {
        return fail("Expected a view or '|' after the spacing");
      }
      break;
    }
    // Only a connection followed by another view is kept. "[a]-8-[b]" stores one connection with
    // constant 8.
    out.betweenViews.push_back(std::move(connection));
  }
  skipSpaces();
  return at_ == format_.size() || fail("Expected the end of the format");
}

bool VisualFormatParser::parseConnection(ParsedVisualFormat::Connection& out) {
  skipSpaces();
  // Nothing is consumed for flush, so the caller sees the next '[' or '|' itself.
  if (!accept("-"))
    return true;  // flush
  skipSpaces();
  if (at_ == format_.size() || format_[at_] == '[' || format_[at_] == '|') {
    out.standard = true;
    return true;
  }
  // Connections take constants only, not view names: "-8-" or "-(>=8@750)-".
  if (!parsePredicateList(out.predicates, false))
    return false;
  skipSpaces();
  return accept("-") || fail("Expected '-' after the spacing");
}

bool VisualFormatParser::parseView(ParsedVisualFormat::View& out) {
  skipSpaces();
  if (!accept("["))
    return fail("Expected '['");
  skipSpaces();
  if (!parseName(out.name))
    return fail("Expected a view name");
  skipSpaces();
  if (at_ < format_.size() && format_[at_] == '(') {
    if (!parsePredicateList(out.predicates, true))
      return false;
    skipSpaces();
  }
  return accept("]") || fail("Expected ']'");
}

bool VisualFormatParser::parsePredicateList(std::vector<ParsedVisualFormat::Predicate>& out,
                                            bool viewsAllowed) {
  // A bare constant without parentheses is the connection form; parseView calls this only when '('
  // is next.
  if (!accept("(")) {
    ParsedVisualFormat::Predicate single;
    if (!parseConstant(single.constant))
      return false;
    out.push_back(single);
    return true;
  }
  do {
    ParsedVisualFormat::Predicate predicate;
    if (!parsePredicate(predicate, viewsAllowed))
      return false;
    out.push_back(std::move(predicate));
    skipSpaces();
  } while (accept(","));
  return accept(")") || fail("Expected ')' or ','");
}

bool VisualFormatParser::parsePredicate(ParsedVisualFormat::Predicate& out, bool viewsAllowed) {
  skipSpaces();
  if (accept("==")) {
    out.relation = Relation::equal;
  } else if (accept("<=")) {
    out.relation = Relation::lessThanOrEqual;
  } else if (accept(">=")) {
    out.relation = Relation::greaterThanOrEqual;
  }
  skipSpaces();
  const std::size_t start = at_;
  std::string name;
  // A name that is also a metric is read as the metric. Otherwise the cursor rewinds and a
  // constant is parsed.
  if (viewsAllowed && parseName(name) && !metrics_.count(name)) {
    out.viewName = std::move(name);
  } else {
    at_ = start;
    if (!parseConstant(out.constant))
      return false;
  }
  skipSpaces();
  if (accept("@")) {
    skipSpaces();
    double priority = 0;
    if (!parseConstant(priority))
      return false;
    // "@0" is refused here, since the range starts at 1.
    if (!(priority >= 1 && priority <= priority::required)) {
      return fail("A priority must be from 1 to 1000");
    }
    out.priority = static_cast<float>(priority);
  }
  return true;
}

// A number or the name of a metric.
bool VisualFormatParser::parseConstant(double& out) {
  skipSpaces();
  if (startsNumber())
    return parseNumber(out);
  std::string name;
  if (!parseName(name))
    return fail("Expected a number or a metric name");
  auto metric = metrics_.find(name);
  if (metric == metrics_.end()) {
    // Rewinds so that the reported position points at the start of the unknown name.
    at_ -= name.size();
    return fail("No metric named '" + name + "'");
  }
  // Infinite and NaN metrics are refused, so every parsed constant is finite.
  if (!std::isfinite(metric->second))
    return fail("The metric '" + name + "' is not a number");
  out = metric->second;
  return true;
}

bool VisualFormatParser::parseNumber(double& out) {
  const std::size_t start = at_;
  // A sign counts toward the length, and at most one '.' is taken. So "-12.5.3-" reads 12.5 and
  // then fails on the second '.'.
  if (format_[at_] == '-' || format_[at_] == '+')
    ++at_;
  bool digits = false, point = false;
  while (at_ < format_.size()) {
    const char c = format_[at_];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    ++at_;
  }
  if (!digits) {
    at_ = start;
    return fail("Expected a number");
  }
  if (at_ - start > longestNumber) {
    at_ = start;
    return fail("The number is too long");
  }
  const std::string text(format_.substr(start, at_ - start));
  // strtod needs a null-terminated string, which a string_view slice is not, hence the copy.
  out = std::strtod(text.c_str(), nullptr);
  return true;
}

bool VisualFormatParser::parseName(std::string& out) {
  if (!startsName())
    return false;
  const std::size_t start = at_;
  while (at_ < format_.size() &&
         (std::isalnum(static_cast<unsigned char>(format_[at_])) || format_[at_] == '_')) {
    ++at_;
  }
  out.assign(format_.substr(start, at_ - start));
  return true;
}

bool VisualFormatParser::startsNumber() const {
  if (at_ >= format_.size())
    return false;
  const char c = format_[at_];
  if (c == '-' || c == '+') {
    // A sign starts a number only before a digit. A bare '.' does count as a start, and
    // parseNumber reports it when no digit follows.
    return at_ + 1 < format_.size() && std::isdigit(static_cast<unsigned char>(format_[at_ + 1]));
  }
  return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
}

bool VisualFormatParser::startsName() const {
  if (at_ >= format_.size())
    return false;
  const auto c = static_cast<unsigned char>(format_[at_]);
  return std::isalpha(c) || c == '_';
}

void VisualFormatParser::skipSpaces() {
  while (at_ < format_.size() && (format_[at_] == ' ' || format_[at_] == '\t'))
    ++at_;
}

bool VisualFormatParser::accept(std::string_view token) {
  // substr stops at the end, so a token longer than the remaining text just fails to match.
  if (format_.substr(at_, token.size()) != token)
    return false;
  at_ += token.size();
  return true;
}

bool VisualFormatParser::fail(const std::string& message) {
  std::string quoted(format_.substr(0, longestQuotedFormat));
  if (format_.size() > longestQuotedFormat)
    quoted += "...";
  error_ = "Unable to parse constraint format: " + message + " at position " + std::to_string(at_) +
           " in \"" + quoted + "\"";
  return false;
}

}  // namespace platform::ui::layout
