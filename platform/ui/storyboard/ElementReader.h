#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/foundation/Error.h"
#include "platform/ui/storyboard/DocumentError.h"
#include "platform/ui/storyboard/NibDocument.h"
#include "platform/ui/storyboard/Scene.h"

namespace platform::ui::storyboard {

// Turns the elements of a parsed XML tree into the document model, checking each element's
// name, attributes and values on the way. Identifiers across elements are checked afterwards.
class ElementReader {
 public:
  using Failure = std::optional<foundation::Error>;

  ElementReader(std::string_view bytes, std::string_view fileName);

  Failure readScene(pugi::xml_node element, Scene& scene);
  // A top-level object of a nib.
  Failure readTopLevelNode(pugi::xml_node element, Node& node);
  // An outlet of the controller or nib owner.
  Failure readOwnerOutlet(pugi::xml_node element, Outlet& outlet);

  // Fails unless every attribute of the element is one of the allowed names and no text stands
  // inside it (only child elements may).
  Failure checkElement(pugi::xml_node element, std::span<const std::string_view> allowed);
  foundation::Error error(DocumentErrorCode code, pugi::xml_node at,
                          std::string_view message) const;
  // The line (from 1) of a byte offset into the bytes; 0 for an offset outside them.
  int lineAtOffset(std::ptrdiff_t offset) const;

 private:
  Failure checkAttributes(pugi::xml_node element, std::span<const std::string_view> allowed);
  // As checkElement, for an element that holds nothing at all.
  Failure checkLeaf(pugi::xml_node element, std::span<const std::string_view> allowed);
  Failure checkNoText(pugi::xml_node element);
  Failure checkNoChildren(pugi::xml_node element);
  Failure readNode(pugi::xml_node element, NodeKind kind, const std::string& parentId, int depth,
                   Node& node);
  Failure readNodeAttributes(pugi::xml_node element, Node& node);
  Failure readNodeChild(pugi::xml_node child, Node& node, const std::string& parentId, int depth);
  Failure readConstraint(pugi::xml_node element, Node& node, const std::string& parentId);
  Failure readOutlet(pugi::xml_node element, std::optional<std::string> owner, Outlet& outlet);
  Failure readAction(pugi::xml_node element, Node& node);
  Failure readTapGesture(pugi::xml_node element, Node& node);
  Failure readButtonState(pugi::xml_node element, Node& node);
  Failure readSegment(pugi::xml_node element, std::vector<std::string>& segments);
  Failure checkPrototypes(const Node& table);

  Failure required(pugi::xml_node element, const char* name, std::string& out);
  Failure readSelector(pugi::xml_node element, const char* name, std::string& selector);
  Failure readIdentifier(pugi::xml_node element, std::string& id);
  std::string generatedId() { return "#" + std::to_string(++generated_); }
  int lineOf(pugi::xml_node node) const { return lineAtOffset(node.offset_debug()); }

  std::string_view bytes_;
  std::vector<std::size_t> lineStarts_;
  std::string_view fileName_;
  int generated_ = 0;
};

}  // namespace platform::ui::storyboard
