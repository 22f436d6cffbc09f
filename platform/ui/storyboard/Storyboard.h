#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Bundle.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/storyboard/Result.h"
#include "platform/ui/storyboard/StoryboardDocument.h"

namespace platform::ui::storyboard {

// The file "name.storyboard" of a bundle (the main bundle when none is given), read once.
// Every request for a scene makes a new controller with a new view tree. A file that cannot be
// read, a missing scene, an unknown class or an outlet that cannot be connected gives one
// diagnostic line and no controller.
class Storyboard {
 public:
  Storyboard(std::string name, std::shared_ptr<foundation::Bundle> bundle = nullptr);

  std::shared_ptr<ViewController> instantiateViewController(std::string_view identifier) const;
  Result<std::shared_ptr<ViewController>> makeViewController(std::string_view identifier) const;

 private:
  std::shared_ptr<foundation::Bundle> bundle_;
  Result<StoryboardDocument> document_;
};

}  // namespace platform::ui::storyboard
