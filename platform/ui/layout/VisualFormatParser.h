#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ui/layout/Constraint.h"
#include "platform/ui/layout/LayoutAttribute.h"

namespace platform::ui::layout {

// The parts of a visual-format line. They are complete before ParsedVisualFormat, so that an
// optional of one is default-constructible inside it with every compiler.
struct VisualFormatPredicate {
  Relation relation = Relation::equal;
  double constant = 0;
  std::string viewName;  // set when the predicate relates to another view instead
  float priority = priority::required;
};
// Between two elements: flush (no predicates, not standard), standard, or predicates.
struct VisualFormatConnection {
  bool standard = false;
  std::vector<VisualFormatPredicate> predicates;
};
struct VisualFormatView {
  std::string name;
  std::vector<VisualFormatPredicate> predicates;
};

// The parts of one visual-format line, with metrics already replaced by their values.
struct ParsedVisualFormat {
  using Predicate = VisualFormatPredicate;
  using Connection = VisualFormatConnection;
  using View = VisualFormatView;

  LayoutAxis axis = LayoutAxis::horizontal;
  std::optional<Connection> toLeadingSuperview;
  std::vector<View> views;
  std::vector<Connection> betweenViews;  // one fewer than views
  std::optional<Connection> toTrailingSuperview;
};

// Reads "H:|-[a(>=40@750)]-8-[b]-(metric)-|" and its like. Scans once, left to right, and fails
// with a message at the first character it cannot take.
class VisualFormatParser {
 public:
  using Result = std::variant<ParsedVisualFormat, std::string>;

  static Result parse(std::string_view format, const std::map<std::string, double>& metrics);

 private:
  VisualFormatParser(std::string_view format, const std::map<std::string, double>& metrics)
      : format_(format), metrics_(metrics) {}

  bool parseFormat(ParsedVisualFormat& out);
  bool parseConnection(ParsedVisualFormat::Connection& out);
  bool parseView(ParsedVisualFormat::View& out);
  bool parsePredicateList(std::vector<ParsedVisualFormat::Predicate>& out, bool viewsAllowed);
  bool parsePredicate(ParsedVisualFormat::Predicate& out, bool viewsAllowed);
  bool parseNumber(double& out);
  bool parseName(std::string& out);
  bool parseConstant(double& out);
  bool startsNumber() const;
  bool startsName() const;
  void skipSpaces();
  bool accept(std::string_view token);
  bool fail(const std::string& message);

  std::string_view format_;
  const std::map<std::string, double>& metrics_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace platform::ui::layout
