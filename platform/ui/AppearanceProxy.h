#pragma once

#include <any>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Class.h"

namespace platform::ui {

class View;

// The appearance proxy of a view class: property values recorded in order, applied through the
// class's property setters to each instance when it first enters a window. Values set on the
// instance itself win.
class AppearanceProxy {
 public:
  static AppearanceProxy& forClass(const foundation::Class& cls);

  // Records a value for a property that the class's table can set; false for any other key.
  bool setValue(std::string key, std::any value);
  const std::vector<std::pair<std::string, std::any>>& values() const { return values_; }

  // Applies the proxies of the view's class and its superclasses (the most general first),
  // skipping the keys the instance set itself.
  static void applyTo(View& view, const std::set<std::string, std::less<>>& customized);

 private:
  explicit AppearanceProxy(const foundation::Class& cls) : class_(cls) {}
  const foundation::Class& class_;
  std::vector<std::pair<std::string, std::any>> values_;
};

}  // namespace platform::ui
