/*
 * Implements the reading, converting and writing side of Value. Lists and dictionaries sit behind
 * shared pointers, so copies of a Value share one container until a mutable accessor calls detach,
 * which copies it only when another owner exists. Lookups that miss return a reference to one
 * static null rather than a temporary, so callers may chain them, as in v["a"][0]. Text output
 * goes through a conversion to nlohmann::json, which also does the serialising.
 */
#include "platform/json/Value.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace platform::json {

namespace {
// A function-local static, so the returned reference stays valid for the whole program and is
// built on first use.
const Value& nullValue() {
  static const Value null;
  return null;
}

nlohmann::json toNlohmann(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::null:
      return nullptr;
    case Value::Kind::boolean:
      return v.boolValue();
    case Value::Kind::integer:
      return v.intValue();
    case Value::Kind::number: {
      const double d = v.doubleValue();
      // JSON has no form for NaN or the infinities, so those print as null.
      return std::isfinite(d) ? nlohmann::json(d) : nlohmann::json(nullptr);
    }
    case Value::Kind::text:
      return *v.text();
    case Value::Kind::list: {
      auto out = nlohmann::json::array();
      for (const auto& element : *v.array())
        out.push_back(toNlohmann(element));
      return out;
    }
    case Value::Kind::dictionary: {
      auto out = nlohmann::json::object();
      for (const auto& [key, element] : *v.dictionary())
        out[key] = toNlohmann(element);
      return out;
    }
  }
  return nullptr;
}

}  // namespace

const Value& Value::operator[](std::string_view key) const {
  if (const auto* d = dictionary()) {
    if (auto it = d->find(key); it != d->end())
      return it->second;
  }
  return nullValue();
}

const Value& Value::operator[](std::size_t index) const {
  if (const auto* a = array(); a && index < a->size())
    return (*a)[index];
  return nullValue();
}

std::string Value::stringValue() const {
  const auto* s = text();
  return s ? *s : std::string();
}

std::int64_t Value::intValue() const {
  switch (kind()) {
    case Kind::integer:
      return std::get<std::int64_t>(data_);
    case Kind::number: {
      const double d = std::get<double>(data_);
      // Bounds just inside the int64 range (about ±9.22e18), so the cast below never overflows;
      // 1e19 gives 0, while 2.9 gives 2 by truncation toward zero.
      if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18)
        return 0;
      return static_cast<std::int64_t>(d);
    }
    case Kind::text: {
      const auto& s = std::get<std::string>(data_);
      std::int64_t out = 0;
      const char* begin = s.data();
      // from_chars accepts a leading minus but not a plus, so "+42" is stepped past its sign and
      // read as 42.
      if (!s.empty() && s.front() == '+')
        ++begin;
      auto [end, error] = std::from_chars(begin, s.data() + s.size(), out);
      // The whole text must be consumed: "42abc" stops early and gives 0, and "+" alone leaves
      // begin equal to end.
      if (error != std::errc() || end != s.data() + s.size() || begin == end)
        return 0;
      return out;
    }
    default:
      return 0;
  }
}

bool Value::boolValue() const {
  if (isBool())
    return std::get<bool>(data_);
  // Any nonzero integer or number is true; texts, lists and dictionaries are false.
  if (isNumber())
    return doubleValue() != 0;
  return false;
}

double Value::doubleValue() const {
  if (kind() == Kind::number)
    return std::get<double>(data_);
  if (kind() == Kind::integer)
    return static_cast<double>(std::get<std::int64_t>(data_));
  return 0;
}

const Dictionary* Value::dictionary() const {
  const auto* p = std::get_if<std::shared_ptr<Dictionary>>(&data_);
  return p ? p->get() : nullptr;
}

const Array* Value::array() const {
  const auto* p = std::get_if<std::shared_ptr<Array>>(&data_);
  return p ? p->get() : nullptr;
}

const std::string* Value::text() const {
  return std::get_if<std::string>(&data_);
}

// A use_count above one means another Value shares the container; the copy makes this Value its
// sole owner, so edits through the mutable accessors never show in the others.
void Value::detach() {
  if (auto* d = std::get_if<std::shared_ptr<Dictionary>>(&data_); d && d->use_count() > 1) {
    *d = std::make_shared<Dictionary>(**d);
  }
  if (auto* a = std::get_if<std::shared_ptr<Array>>(&data_); a && a->use_count() > 1) {
    *a = std::make_shared<Array>(**a);
  }
}

Dictionary* Value::mutableDictionary() {
  // Only null is promoted; a Value holding a list, a text or another kind keeps it, and the get_if
  // below then gives nullptr.
  if (isNull())
    data_ = std::make_shared<Dictionary>();
  detach();
  auto* p = std::get_if<std::shared_ptr<Dictionary>>(&data_);
  return p ? p->get() : nullptr;
}

Array* Value::mutableArray() {
  if (isNull())
    data_ = std::make_shared<Array>();
  detach();
  auto* p = std::get_if<std::shared_ptr<Array>>(&data_);
  return p ? p->get() : nullptr;
}

std::string Value::description() const {
  // Indent -1 gives the compact form; the replace handler puts the replacement character in place
  // of invalid UTF-8 instead of throwing.
  return toNlohmann(*this).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool operator==(const Value& a, const Value& b) {
  // Integers and doubles compare across kinds by value, so 1 equals 1.0; two integers compare
  // exactly, without the precision a double loses above 2^53.
  if (a.isNumber() && b.isNumber()) {
    if (a.kind() == Value::Kind::integer && b.kind() == Value::Kind::integer) {
      return a.intValue() == b.intValue();
    }
    return a.doubleValue() == b.doubleValue();
  }
  if (a.kind() != b.kind())
    return false;
  switch (a.kind()) {
    case Value::Kind::list:
      return *a.array() == *b.array();
    case Value::Kind::dictionary:
      return *a.dictionary() == *b.dictionary();
    default:
      // Covers null, booleans and texts: the variants compare by alternative and then by value, so
      // null equals null.
      return a.data_ == b.data_;
  }
}

}  // namespace platform::json
