#include "platform/json/Value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform::json {

namespace {
const Value& nullValue() {
  static const Value null;
  return null;
}

Value fromNlohmann(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::boolean:
      return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return Value(j.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
      const auto u = j.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return Value(static_cast<std::int64_t>(u));
      }
      return Value(static_cast<double>(u));
    }
    case nlohmann::json::value_t::number_float:
      return Value(j.get<double>());
    case nlohmann::json::value_t::string:
      return Value(j.get_ref<const std::string&>());
    case nlohmann::json::value_t::array: {
      Array array;
      array.reserve(j.size());
      for (const auto& element : j)
        array.push_back(fromNlohmann(element));
      return Value(std::move(array));
    }
    case nlohmann::json::value_t::object: {
      Dictionary dictionary;
      for (const auto& [key, element] : j.items())
        dictionary.emplace(key, fromNlohmann(element));
      return Value(std::move(dictionary));
    }
    default:
      return Value();
  }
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

// Nesting deeper than this is refused rather than risking the stack.
constexpr int kMaxDepth = 512;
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
      if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18)
        return 0;
      return static_cast<std::int64_t>(d);
    }
    case Kind::text: {
      const auto& s = std::get<std::string>(data_);
      std::int64_t out = 0;
      const char* begin = s.data();
      if (!s.empty() && s.front() == '+')
        ++begin;
      auto [end, error] = std::from_chars(begin, s.data() + s.size(), out);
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

void Value::detach() {
  if (auto* d = std::get_if<std::shared_ptr<Dictionary>>(&data_); d && d->use_count() > 1) {
    *d = std::make_shared<Dictionary>(**d);
  }
  if (auto* a = std::get_if<std::shared_ptr<Array>>(&data_); a && a->use_count() > 1) {
    *a = std::make_shared<Array>(**a);
  }
}

Dictionary* Value::mutableDictionary() {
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
  return toNlohmann(*this).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool operator==(const Value& a, const Value& b) {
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
      return a.data_ == b.data_;
  }
}

Value parse(std::string_view bytes) {
  int depth = 0;
  bool tooDeep = false;
  auto limitDepth = [&](int, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if (event == nlohmann::json::parse_event_t::object_start ||
        event == nlohmann::json::parse_event_t::array_start) {
      if (++depth > kMaxDepth)
        tooDeep = true;
    } else if (event == nlohmann::json::parse_event_t::object_end ||
               event == nlohmann::json::parse_event_t::array_end) {
      --depth;
    }
    return !tooDeep;
  };
  auto parsed = nlohmann::json::parse(bytes.begin(), bytes.end(), limitDepth,
                                      /*allow_exceptions=*/false);
  if (parsed.is_discarded() || tooDeep)
    return Value();
  return fromNlohmann(parsed);
}

Value parse(std::span<const std::uint8_t> bytes) {
  return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace platform::json
