#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

// A compiled ICU regular expression. Copies share the compiled pattern; any thread.
class RegularExpression {
 public:
  // Absent when ICU rejects the pattern.
  static std::optional<RegularExpression> make(std::string_view pattern);

  // Every match replaced by the template ("$1" names a group, "\$" is a literal dollar).
  // The text unchanged when the template is malformed.
  std::string stringByReplacingMatches(std::string_view in, std::string_view withTemplate) const;

 private:
  struct Compiled;
  explicit RegularExpression(std::shared_ptr<const Compiled> compiled);
  std::shared_ptr<const Compiled> compiled_;
};

}  // namespace platform::foundation
