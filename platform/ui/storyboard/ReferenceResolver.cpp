/*
 * Resolves each scope in two passes, then treats each table view's prototype cells as scopes of
 * their own. collect claims every node and constraint id in seenIds_, which all scopes share, and
 * records it in the scope map. checkNode and checkOutlets then test references against the
 * finished map and store the kind of each outlet's target. The first failure stops everything and
 * is returned.
 */
#include "platform/ui/storyboard/ReferenceResolver.h"

#include <set>

#include "platform/ui/storyboard/DocumentError.h"

namespace platform::ui::storyboard {

namespace {
using Code = DocumentErrorCode;
std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}
}  // namespace

// Scene identifiers are a namespace apart from ids. Each scene is one scope, and its owner outlets
// are the controller's.
ReferenceResolver::Failure ReferenceResolver::resolve(StoryboardDocument& document) {
  std::set<std::string_view> identifiers;
  for (auto& scene : document.scenes) {
    if (!identifiers.insert(scene.identifier).second) {
      return documentError(Code::duplicateIdentifier, fileName_, scene.line,
                           "scene identifier " + quoted(scene.identifier) + " used twice");
    }
    if (auto failure = resolveScope({&scene.view}, &scene.outlets))
      return failure;
  }
  return std::nullopt;
}

// All top-level objects form one scope, with object i as tree i.
ReferenceResolver::Failure ReferenceResolver::resolve(NibDocument& document) {
  std::vector<Node*> roots;
  for (auto& object : document.objects)
    roots.push_back(&object);
  return resolveScope(std::move(roots), &document.outlets);
}

ReferenceResolver::Failure ReferenceResolver::resolveScope(std::vector<Node*> roots,
                                                           std::vector<Outlet>* ownerOutlets) {
  Scope scope;
  std::vector<Node*> prototypes;
  // Collecting every tree before checking any lets references point forward to nodes later in the
  // file.
  for (std::size_t tree = 0; tree < roots.size(); ++tree) {
    if (auto failure = collect(*roots[tree], static_cast<int>(tree), scope, prototypes))
      return failure;
  }
  for (std::size_t tree = 0; tree < roots.size(); ++tree) {
    if (auto failure = checkNode(*roots[tree], static_cast<int>(tree), scope))
      return failure;
  }
  if (ownerOutlets) {
    if (auto failure = checkOutlets(*ownerOutlets, scope))
      return failure;
  }
  // Prototypes run after their enclosing scope, with no owner outlets. Their ids still pass
  // through the shared claim.
  for (Node* prototype : prototypes) {
    if (auto failure = resolveScope({prototype}, nullptr))
      return failure;
  }
  return std::nullopt;
}

ReferenceResolver::Failure ReferenceResolver::claim(const std::string& id, int line) {
  const auto [it, added] = seenIds_.emplace(id, line);
  if (added)
    return std::nullopt;
  return documentError(Code::duplicateIdentifier, fileName_, line,
                       "id " + quoted(id) + " already used on line " + std::to_string(it->second));
}

ReferenceResolver::Failure ReferenceResolver::collect(Node& node, int tree, Scope& scope,
                                                      std::vector<Node*>& prototypes) {
  if (auto failure = claim(node.id, node.line))
    return failure;
  scope.emplace(node.id, Entry{OutletTargetKind::node, tree});
  for (const auto& constraint : node.constraints) {
    if (auto failure = claim(constraint.id, constraint.line))
      return failure;
    scope.emplace(constraint.id, Entry{OutletTargetKind::constraint, tree});
  }
  for (auto& child : node.children) {
    // Every child of a table view is a prototype cell and is left out of this scope.
    if (node.kind == NodeKind::tableView) {
      prototypes.push_back(&child);
      continue;
    }
    if (auto failure = collect(child, tree, scope, prototypes))
      return failure;
  }
  return std::nullopt;
}

ReferenceResolver::Failure ReferenceResolver::checkNode(Node& node, int tree, const Scope& scope) {
  for (const auto& constraint : node.constraints) {
    if (!constraint.hasSecondItem())
      continue;
    const auto it = scope.find(constraint.secondItem);
    // The second item must be a node, not a constraint, in the same top-level object. Anything
    // inside a prototype is absent from this map and fails.
    if (it == scope.end() || it->second.kind != OutletTargetKind::node || it->second.tree != tree) {
      return documentError(Code::danglingReference, fileName_, constraint.line,
                           "constraint of " + quoted(node.id) + " refers to " +
                               quoted(constraint.secondItem) +
                               ", which is no view of the same tree");
    }
  }
  if (auto failure = checkOutlets(node.outlets, scope))
    return failure;
  // Its children are prototypes, checked in their own scope.
  if (node.kind == NodeKind::tableView)
    return std::nullopt;
  for (auto& child : node.children) {
    if (auto failure = checkNode(child, tree, scope))
      return failure;
  }
  return std::nullopt;
}

ReferenceResolver::Failure ReferenceResolver::checkOutlets(std::vector<Outlet>& outlets,
                                                           const Scope& scope) {
  std::set<std::string_view> keys;
  for (auto& outlet : outlets) {
    // Keys must differ only within one outlet list.
    if (!keys.insert(outlet.key).second) {
      return documentError(Code::duplicateIdentifier, fileName_, outlet.line,
                           "outlet " + quoted(outlet.key) + " connected twice");
    }
    const auto it = scope.find(outlet.target);
    if (it == scope.end()) {
      return documentError(Code::danglingReference, fileName_, outlet.line,
                           "outlet " + quoted(outlet.key) + " refers to " + quoted(outlet.target) +
                               ", which is nothing in its scope");
    }
    // Targets may lie in any tree of the scope and may be nodes or constraints.
    outlet.targetKind = it->second.kind;
  }
  return std::nullopt;
}

}  // namespace platform::ui::storyboard
