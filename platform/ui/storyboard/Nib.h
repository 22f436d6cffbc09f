#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Object.h"
#include "platform/ui/storyboard/NibDocument.h"
#include "platform/ui/storyboard/Result.h"

namespace platform::ui::storyboard {

// The file "name.nib" of a bundle (the main bundle when none is given), read once. Each
// instantiation makes new top-level objects, in file order; the owner's outlets are connected
// when an owner is given. Failures give one diagnostic line and no objects.
class Nib {
 public:
  Nib(std::string name, std::shared_ptr<foundation::Bundle> bundle = nullptr);

  std::vector<std::shared_ptr<foundation::Object>> instantiate(
      const std::shared_ptr<foundation::Object>& owner = nullptr) const;
  Result<std::vector<std::shared_ptr<foundation::Object>>> makeObjects(
      const std::shared_ptr<foundation::Object>& owner) const;

 private:
  std::shared_ptr<foundation::Bundle> bundle_;
  Result<NibDocument> document_;
};

}  // namespace platform::ui::storyboard
