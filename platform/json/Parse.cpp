#include "platform/json/Value.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace platform::json {

namespace {

// Nesting deeper than this is refused rather than risking the stack.
constexpr std::size_t kMaxDepth = 512;

// Builds the value from the reader's events, so that each one costs the same however large the
// document has grown.
class ValueBuilder {
 public:
  Value result() && { return std::move(root_); }

  bool null() { return add(Value()); }
  bool boolean(bool value) { return add(Value(value)); }
  bool number_integer(std::int64_t value) { return add(Value(value)); }
  bool number_unsigned(std::uint64_t value) {
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return add(Value(static_cast<std::int64_t>(value)));
    return add(Value(static_cast<double>(value)));
  }
  bool number_float(double value, const std::string&) { return add(Value(value)); }
  bool string(std::string& value) { return add(Value(std::move(value))); }
  bool binary(nlohmann::json::binary_t&) { return false; }

  bool start_object(std::size_t) { return open(Dictionary()); }
  bool key(std::string& key) {
    open_.back().key = std::move(key);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(Array()); }
  bool end_array() { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

 private:
  struct Container {
    Value value;
    std::string key;  // of the member being read, in a dictionary
  };

  bool open(Value container) {
    if (open_.size() >= kMaxDepth)
      return false;
    open_.push_back({std::move(container), {}});
    return true;
  }

  bool close() {
    Value finished = std::move(open_.back().value);
    open_.pop_back();
    return add(std::move(finished));
  }

  bool add(Value value) {
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (auto* array = open_.back().value.mutableArray()) {
      array->push_back(std::move(value));
    } else {
      // As in most readers, the last of repeated keys wins.
      open_.back().value.mutableDictionary()->insert_or_assign(std::move(open_.back().key),
                                                               std::move(value));
    }
    return true;
  }

  std::vector<Container> open_;
  Value root_;
};

}  // namespace

Value parse(std::string_view bytes) {
  // The reader takes a NUL byte for the end of the input and would ignore what follows; no JSON
  // text holds one.
  if (bytes.find('\0') != std::string_view::npos)
    return Value();
  ValueBuilder builder;
  if (!nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &builder,
                                 nlohmann::json::input_format_t::json, /*strict=*/true)) {
    return Value();
  }
  return std::move(builder).result();
}

Value parse(std::span<const std::uint8_t> bytes) {
  return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace platform::json
