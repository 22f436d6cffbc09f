#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Object.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/ui/layout/LayoutConstraint.h"
#include "platform/ui/storyboard/Node.h"
#include "platform/ui/storyboard/Outlet.h"
#include "platform/ui/storyboard/Result.h"

namespace platform::ui::storyboard {

// Makes the objects of one scope (a scene, or a nib's top-level objects) from their nodes:
// views through the class registry, their properties, subviews, control actions and tap
// recognizers aimed at the owner, then the outlets; `awake` sends awakeFromNib to every view.
class ObjectGraphBuilder {
 public:
  ObjectGraphBuilder(std::string fileName, std::shared_ptr<foundation::Bundle> bundle,
                     std::shared_ptr<foundation::Object> owner);

  Result<std::shared_ptr<View>> build(const Node& node);
  // Connects the outlets by key: those of the owner (no owner node) and those of views.
  std::optional<foundation::Error> connect(const std::vector<Outlet>& outlets);
  std::optional<foundation::Error> connectNodeOutlets(const Node& node);
  // Activates the constraints of the node's tree, once every view of the scope exists.
  std::optional<foundation::Error> activateConstraints(const Node& node);
  void awake() const;

  // An object made for a class name, when the class is registered and makes a T.
  template <typename T>
  static Result<std::shared_ptr<T>> make(std::string_view className, std::string_view fileName,
                                         int line);

 private:
  std::optional<foundation::Error> connectActions(const Node& node, View& view);
  std::optional<foundation::Error> activateOwnConstraints(const Node& node);
  // Registers each prototype cell of a table under its reuse identifier.
  void registerPrototypes(const Node& node, TableView& table) const;
  static Result<std::shared_ptr<TableViewCell>> makeCell(
      const Node& prototype, const std::string& fileName,
      const std::shared_ptr<foundation::Bundle>& bundle,
      const std::shared_ptr<foundation::Object>& owner);

  std::string fileName_;
  std::shared_ptr<foundation::Bundle> bundle_;
  std::shared_ptr<foundation::Object> owner_;
  std::map<std::string, std::shared_ptr<View>, std::less<>> views_;
  std::map<std::string, std::shared_ptr<layout::LayoutConstraint>, std::less<>> constraints_;
  std::vector<std::shared_ptr<View>> made_;  // in the order made, for awakeFromNib
};

foundation::Error unknownClassError(std::string_view className, std::string_view fileName,
                                    int line);

template <typename T>
Result<std::shared_ptr<T>> ObjectGraphBuilder::make(std::string_view className,
                                                    std::string_view fileName, int line) {
  const foundation::Class* cls = foundation::Class::named(className);
  auto object = cls ? std::dynamic_pointer_cast<T>(cls->make()) : nullptr;
  if (!object)
    return unknownClassError(className, fileName, line);
  return object;
}

}  // namespace platform::ui::storyboard
