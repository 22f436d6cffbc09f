#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/storyboard/NibDocument.h"
#include "platform/ui/storyboard/StoryboardDocument.h"

namespace platform::ui::storyboard {

// Checks the identifiers of a whole file and resolves what refers to them. Ids are unique in the
// file. A scope is a scene (or all of a nib's top-level objects) without the prototype cells
// below its table views; each prototype cell is a scope of its own. Outlets name a node or
// constraint of their own scope; a constraint's second item is a node of the same tree.
class ReferenceResolver {
 public:
  using Failure = std::optional<foundation::Error>;

  explicit ReferenceResolver(std::string_view fileName) : fileName_(fileName) {}

  Failure resolve(StoryboardDocument& document);
  Failure resolve(NibDocument& document);

 private:
  struct Entry {
    OutletTargetKind kind;
    int tree;  // which top-level object of the scope
  };
  using Scope = std::map<std::string, Entry, std::less<>>;

  Failure resolveScope(std::vector<Node*> roots, std::vector<Outlet>* ownerOutlets);
  Failure collect(Node& node, int tree, Scope& scope, std::vector<Node*>& prototypes);
  Failure claim(const std::string& id, int line);
  Failure checkNode(Node& node, int tree, const Scope& scope);
  Failure checkOutlets(std::vector<Outlet>& outlets, const Scope& scope);

  std::string_view fileName_;
  std::map<std::string, int, std::less<>> seenIds_;  // id to the line that first used it
};

}  // namespace platform::ui::storyboard
