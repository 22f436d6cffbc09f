/*
 * Names the layout attributes and the two axes, and maps each attribute to the text used in
 * constraint descriptions.
 */
#pragma once

namespace platform::ui::layout {

// Leading and trailing are left and right: the stand-in lays out left to right only.
enum class LayoutAttribute {
  notAnAttribute,
  left,
  right,
  top,
  bottom,
  leading,
  trailing,
  width,
  height,
  centerX,
  centerY,
};

// Chooses which hugging and compression-resistance priority an item reports.
enum class LayoutAxis { horizontal, vertical };

// notAnAttribute, and any value outside the enumerators, falls through the switch to the same
// name.
inline const char* nameOf(LayoutAttribute attribute) {
  switch (attribute) {
    case LayoutAttribute::left:
      return "left";
    case LayoutAttribute::right:
      return "right";
    case LayoutAttribute::top:
      return "top";
    case LayoutAttribute::bottom:
      return "bottom";
    case LayoutAttribute::leading:
      return "leading";
    case LayoutAttribute::trailing:
      return "trailing";
    case LayoutAttribute::width:
      return "width";
    case LayoutAttribute::height:
      return "height";
    case LayoutAttribute::centerX:
      return "centerX";
    case LayoutAttribute::centerY:
      return "centerY";
    case LayoutAttribute::notAnAttribute:
      break;
  }
  return "notAnAttribute";
}

}  // namespace platform::ui::layout
