#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform::json {

class Value;
using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value, std::less<>>;

// A value of any of JSON's kinds: null, boolean, number (whole or not), text, list or
// text-keyed dictionary. It is also the "value of any kind" of dictionaries and parameters.
// Nothing here throws.
class Value {
 public:
  enum class Kind { null, boolean, integer, number, text, list, dictionary };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : data_(b) {}
  Value(int i) : data_(std::int64_t{i}) {}
  Value(std::int64_t i) : data_(i) {}
  Value(double d) : data_(d) {}
  Value(const char* s) : data_(std::string(s)) {}
  Value(std::string s) : data_(std::move(s)) {}
  Value(std::string_view s) : data_(std::string(s)) {}
  Value(Array a) : data_(std::make_shared<Array>(std::move(a))) {}
  Value(Dictionary d) : data_(std::make_shared<Dictionary>(std::move(d))) {}

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool isNull() const { return kind() == Kind::null; }
  bool isBool() const { return kind() == Kind::boolean; }
  bool isNumber() const { return kind() == Kind::integer || kind() == Kind::number; }
  bool isText() const { return kind() == Kind::text; }
  bool isArray() const { return kind() == Kind::list; }
  bool isDictionary() const { return kind() == Kind::dictionary; }

  // The field of that key; null when absent or when this is not a dictionary.
  const Value& operator[](std::string_view key) const;
  // The element at that index; null when out of range or when this is not a list.
  const Value& operator[](std::size_t index) const;

  // The text, or the empty text when this is not a text.
  std::string stringValue() const;
  // The integer: a number truncated toward zero, a text holding a whole decimal number
  // converted, anything else 0.
  std::int64_t intValue() const;
  bool boolValue() const;
  double doubleValue() const;

  // Views; null unless this is a dictionary / a list.
  const Dictionary* dictionary() const;
  const Array* array() const;
  const std::string* text() const;

  // Mutable access; a null value becomes an empty dictionary / list first. Other kinds give null.
  Dictionary* mutableDictionary();
  Array* mutableArray();

  // Compact JSON text; null prints as null. Invalid UTF-8 in texts is replaced.
  std::string description() const;

  friend bool operator==(const Value& a, const Value& b);

 private:
  using Data = std::variant<std::monostate, bool, std::int64_t, double, std::string,
                            std::shared_ptr<Array>, std::shared_ptr<Dictionary>>;
  void detach();  // copy-on-write for the shared containers
  Data data_;
};

// Parses JSON bytes; anything that is not JSON (or is not valid UTF-8) gives the null value.
Value parse(std::string_view bytes);
Value parse(std::span<const std::uint8_t> bytes);

}  // namespace platform::json
