/*
 * Keeps one proxy per class in a static map, each created on its first request from the main
 * thread. A proxy records key-value pairs, checked against its class's property table. applyTo
 * walks the view's class chain from the root down and replays each proxy's values through the
 * view's key-value setter. A subclass's values are therefore set after, and override, its
 * superclass's.
 */
#include "platform/ui/AppearanceProxy.h"

#include <map>
#include <memory>

#include "platform/dispatch/MainThread.h"
#include "platform/ui/View.h"

namespace platform::ui {

namespace {
std::map<const foundation::Class*, std::unique_ptr<AppearanceProxy>>& proxies() {
  static std::map<const foundation::Class*, std::unique_ptr<AppearanceProxy>> all;
  return all;
}
}  // namespace

AppearanceProxy& AppearanceProxy::forClass(const foundation::Class& cls) {
  dispatch::assertMainThread("AppearanceProxy::forClass");
  auto& slot = proxies()[&cls];
  // The constructor is private, so make_unique cannot reach it and the proxy is built with new
  // inside the class.
  if (!slot)
    slot.reset(new AppearanceProxy(cls));
  return *slot;
}

bool AppearanceProxy::setValue(std::string key, std::any value) {
  auto property = class_.property(key);
  // Keys the class's table lacks, or cannot set, are rejected and nothing is recorded.
  if (!property || !property->second)
    return false;
  // Duplicate keys are kept; on replay the later value is set last and wins.
  values_.emplace_back(std::move(key), std::move(value));
  return true;
}

void AppearanceProxy::applyTo(View& view, const std::set<std::string, std::less<>>& customized) {
  std::vector<const foundation::Class*> chain;
  for (const foundation::Class* cls = &view.objectClass(); cls; cls = cls->superclass()) {
    // Inserting at the front puts the root class first and the view's own class last.
    chain.insert(chain.begin(), cls);
  }
  // The skip set is copied before any setter runs. If setters add keys to the caller's set, that
  // does not change what is skipped here.
  const auto skipped = customized;
  for (const foundation::Class* cls : chain) {
    auto found = proxies().find(cls);
    if (found == proxies().end())
      continue;
    // Iterating a copy of values_ keeps the loop valid if a setter records new proxy values.
    for (const auto& [key, value] : std::vector(found->second->values_)) {
      if (!skipped.contains(key))
        view.setValueForKey(key, value);
    }
  }
}

}  // namespace platform::ui
