/*
 * Registers the drop-down list's runtime class: a factory, typed property accessors and
 * selector-named operations, each adapted from a DropDown member to the std::any calling
 * convention. staticClass builds the class and runs the registration once, on its first call.
 * Property setters and tuple operations check the exact std::any type and ignore anything else, so
 * a caller must pass precisely the listed type.
 */
#include <tuple>

#include "dropdown/DropDown.h"

// What the dynamic message interface reaches on a drop-down list: the properties that the
// appearance proxy may set, and the named operations.
namespace kandorell {

using platform::foundation::Class;
using platform::foundation::method;
using platform::foundation::Object;
using platform::gfx::Color;
using platform::ui::IndexPath;
using platform::ui::TableView;
using platform::ui::TableViewCell;

namespace {

// Every adapter downcasts with static_cast, so the Object handed in must really be a DropDown.
DropDown& list(Object& self) {
  return static_cast<DropDown&>(self);
}

const DropDown& list(const Object& self) {
  return static_cast<const DropDown&>(self);
}

// A property read as V and written from a value of type V; a value of another type is ignored.
template <typename V, typename Getter, typename Setter>
void addDynamicProperty(const Class& cls, const char* key, Getter getter, Setter setter) {
  // The getter converts the member's result to V, so a read always yields V; a setter given, say,
  // an int for a double property leaves the list unchanged.
  cls.addProperty(
      key, [getter](const Object& self) -> std::any { return V((list(self).*getter)()); },
      [setter](Object& self, const std::any& value) {
        if (const V* typed = std::any_cast<V>(&value))
          (list(self).*setter)(*typed);
      });
}

// An operation whose arguments arrive together as one tuple.
template <typename Tuple, typename Body>
void addTupleMethod(const Class& cls, const char* selector, Body body) {
  cls.addMethod(selector, [body](Object& self, const std::any& argument) -> std::any {
    // The argument must hold exactly Tuple; otherwise the body is not called and an empty std::any
    // comes back.
    if (const Tuple* arguments = std::any_cast<Tuple>(&argument))
      return std::apply([&](const auto&... values) { return body(list(self), values...); },
                        *arguments);
    return {};
  });
}

void addProperties(const Class& cls) {
  addDynamicProperty<double>(cls, "cellHeight", &DropDown::cellHeight, &DropDown::setCellHeight);
  addDynamicProperty<Color>(cls, "tableViewBackgroundColor", &DropDown::tableViewBackgroundColor,
                            &DropDown::setTableViewBackgroundColor);
  // Unlike the typed properties, background colour accepts either a plain Color or a
  // std::optional<Color>, and the getter returns whatever backgroundColor() yields.
  cls.addProperty(
      "backgroundColor",
      [](const Object& self) -> std::any { return list(self).backgroundColor(); },
      [](Object& self, const std::any& value) {
        if (const auto* color = std::any_cast<Color>(&value))
          list(self).setBackgroundColor(*color);
        else if (const auto* optional = std::any_cast<std::optional<Color>>(&value))
          list(self).setBackgroundColor(*optional);
      });
  addDynamicProperty<Color>(cls, "selectionBackgroundColor", &DropDown::selectionBackgroundColor,
                            &DropDown::setSelectionBackgroundColor);
  addDynamicProperty<Color>(cls, "separatorColor", &DropDown::separatorColor,
                            &DropDown::setSeparatorColor);
  addDynamicProperty<double>(cls, "cornerRadius", &DropDown::cornerRadius,
                             &DropDown::setCornerRadius);
  addDynamicProperty<Color>(cls, "shadowColor", &DropDown::shadowColor, &DropDown::setShadowColor);
  addDynamicProperty<platform::gfx::Size>(cls, "shadowOffset", &DropDown::shadowOffset,
                                          &DropDown::setShadowOffset);
  addDynamicProperty<float>(cls, "shadowOpacity", &DropDown::shadowOpacity,
                            &DropDown::setShadowOpacity);
  addDynamicProperty<double>(cls, "shadowRadius", &DropDown::shadowRadius,
                             &DropDown::setShadowRadius);
  addDynamicProperty<double>(cls, "animationduration", &DropDown::animationduration,
                             &DropDown::setAnimationduration);
  addDynamicProperty<Color>(cls, "textColor", &DropDown::textColor, &DropDown::setTextColor);
  addDynamicProperty<Color>(cls, "selectedTextColor", &DropDown::selectedTextColor,
                            &DropDown::setSelectedTextColor);
  addDynamicProperty<platform::gfx::Font>(cls, "textFont", &DropDown::textFont,
                                          &DropDown::setTextFont);
}

void addOperations(const Class& cls) {
  cls.addMethod("setupCornerRadius:", method(&DropDown::setupCornerRadius));
  cls.addMethod("setupMaskedCorners:", method(&DropDown::setupMaskedCorners));
  // The keyboard listener is started through a static member, so the receiving object and the
  // argument are ignored.
  cls.addMethod("startListeningToKeyboard", [](Object&, const std::any&) -> std::any {
    DropDown::startListeningToKeyboard();
    return {};
  });
  cls.addMethod("updateConstraints", method(&DropDown::updateConstraints));
  cls.addMethod("keyboardUpdate", method(&DropDown::keyboardUpdate));
  cls.addMethod("show", method(&DropDown::showBridged));
  // The index and scroll position arrive together as one tuple; the operation always returns an
  // empty std::any.
  addTupleMethod<std::tuple<DropDown::Index, platform::ui::TableViewScrollPosition>>(
      cls, "selectRow:scrollPosition:", [](DropDown& self, auto index, auto position) {
        self.selectRow(index, position);
        return std::any();
      });
  cls.addMethod("deselectRow:", method(&DropDown::deselectRow));
  cls.addMethod("clearSelection", method(&DropDown::clearSelection));
  // Returns the selected index path wrapped in std::any; the argument is not read.
  cls.addMethod("indexPathForSelectedRow", [](Object& self, const std::any&) -> std::any {
    return list(self).indexPathForSelectedRow();
  });
  cls.addMethod("accessibilityPerformEscape", method(&DropDown::accessibilityPerformEscape));
  // The tuple's point and event pointer go to the list's own hitTest, and the view it finds comes
  // back wrapped in std::any.
  addTupleMethod<std::tuple<platform::gfx::Point, const platform::ui::Event*>>(
      cls, "hitTest:withEvent:", [](DropDown& self, auto point, auto event) {
        return std::any(self.hitTest(point, event));
      });
  cls.addMethod("dismissableViewTapped", method(&DropDown::dismissableViewTapped));
  // The table callbacks here take the table as a pointer; a null table returns an empty std::any
  // without calling the list.
  addTupleMethod<std::tuple<TableView*, int>>(
      cls, "tableView:numberOfRowsInSection:", [](DropDown& self, auto table, auto section) {
        return table ? std::any(self.numberOfRowsInSection(*table, section)) : std::any();
      });
  addTupleMethod<std::tuple<TableView*, IndexPath>>(
      cls, "tableView:cellForRowAtIndexPath:", [](DropDown& self, auto table, auto path) {
        return table ? std::any(self.cellForRowAt(*table, path)) : std::any();
      });
  addTupleMethod<std::tuple<TableView*, TableViewCell*, IndexPath>>(
      cls, "tableView:willDisplayCell:forRowAtIndexPath:",
      [](DropDown& self, auto table, auto cell, auto path) {
        // Both the table and the cell must be non-null for the row to be configured.
        if (table && cell)
          self.willDisplay(*table, *cell, path);
        return std::any();
      });
  addTupleMethod<std::tuple<TableView*, IndexPath>>(
      cls, "tableView:didSelectRowAtIndexPath:", [](DropDown& self, auto table, auto path) {
        if (table)
          self.didSelectRowAt(*table, path);
        return std::any();
      });
}

}  // namespace

// Defines the class-wide options shared by every list; it is default-constructed.
DropDown::ClassWideOptions DropDown::classWide;

const Class& DropDown::staticClass() {
  static const Class cls("DropDown", &View::staticClass(), [] { return make(); });
  // Properties, operations and the anchor adoption on platform classes run once, in that order,
  // when the class is first requested.
  static const bool registered =
      (addProperties(cls), addOperations(cls), AnchorView::adoptOnPlatformClasses(), true);
  (void)registered;
  return cls;
}

}  // namespace kandorell
