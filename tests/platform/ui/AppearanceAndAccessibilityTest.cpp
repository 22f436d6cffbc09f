/*
 * Checks the appearance proxy, the accessibility post record and escape handling, and reading a
 * BarButtonItem's view by key. StyledView registers a cellHeight property with the class system so
 * the proxy can set it by name. The view counts setter calls to show when, and how often, recorded
 * values are applied.
 */
#include <gtest/gtest.h>

#include "platform/ui/Accessibility.h"
#include "platform/ui/AppearanceProxy.h"
#include "platform/ui/BarButtonItem.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::ui {
namespace {

// A view with one property that the appearance proxy may set.
class StyledView : public View {
 public:
  // Builds the class once. The static lambda adds the cellHeight getter and setter on the first
  // call, so every later call returns the same class with the property already there.
  static const foundation::Class& staticClass() {
    static const foundation::Class cls("StyledView", &View::staticClass());
    static const bool properties = [] {
      cls.addProperty(
          "cellHeight",
          [](const Object& self) -> std::any {
            return static_cast<const StyledView&>(self).cellHeight;
          },
          [](Object& self, const std::any& value) {
            auto& view = static_cast<StyledView&>(self);
            view.cellHeight = std::any_cast<double>(value);
            // Records each value set through the property, the path the proxy's values arrive by
            // in the test below.
            view.setterRuns.push_back(view.cellHeight);
          });
      return true;
    }();
    (void)properties;
    return cls;
  }
  const foundation::Class& objectClass() const override { return staticClass(); }

  void setCellHeightDirectly(double height) {
    cellHeight = height;
    // Marking the property customized makes the proxy leave it alone, as the third view below
    // shows.
    markAppearanceCustomized("cellHeight");
  }

  double cellHeight = 42;
  std::vector<double> setterRuns;
  bool escaped = false;
  // Returns true to report the escape as handled, and records that it ran.
  bool accessibilityPerformEscape() override { return escaped = true; }
};

TEST(AppearanceProxyTest, AppliesRecordedValuesInOrderWhenFirstInAWindow) {
  auto window = testing::makeKeyWindow();
  auto& proxy = AppearanceProxy::forClass(StyledView::staticClass());
  // An unknown property name is refused. Known names are recorded for the class, not applied to
  // existing views.
  EXPECT_FALSE(proxy.setValue("noSuchProperty", 1.0));
  ASSERT_TRUE(proxy.setValue("cellHeight", 50.0));
  ASSERT_TRUE(proxy.setValue("cellHeight", 60.0));

  auto view = std::make_shared<StyledView>();
  EXPECT_EQ(view->cellHeight, 42);  // nothing before it enters a window
  window->addSubview(view);
  // Recorded values are applied in the order they were set, and only on the first entry into a
  // window; re-adding the view applies nothing.
  EXPECT_EQ(view->setterRuns, (std::vector<double>{50, 60}));
  view->removeFromSuperview();
  window->addSubview(view);
  EXPECT_EQ(view->setterRuns.size(), 2u);  // only the first time

  auto customized = std::make_shared<StyledView>();
  customized->setCellHeightDirectly(44);
  window->addSubview(customized);
  EXPECT_EQ(customized->cellHeight, 44);
  EXPECT_TRUE(customized->setterRuns.empty());
}

TEST(AccessibilityTest, RecordsPostsAndSendsEscapeToTheModalView) {
  auto window = testing::makeKeyWindow();
  // Posts build up in a shared record, so it is cleared first.
  Accessibility::clearPosted();
  auto list = std::make_shared<StyledView>();
  window->addSubview(list);
  // No view is modal yet, so there is nothing to send escape to.
  EXPECT_FALSE(Accessibility::performEscape());
  list->setAccessibilityViewIsModal(true);
  Accessibility::post(AccessibilityNotification::screenChanged, list);
  Accessibility::post(AccessibilityNotification::screenChanged);
  const auto posts = Accessibility::posted();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_TRUE(posts[0].hasArgument);
  // The argument is held weakly; it still resolves because list is alive.
  EXPECT_EQ(posts[0].argument.lock(), list);
  EXPECT_FALSE(posts[1].hasArgument);
  EXPECT_TRUE(Accessibility::performEscape());
  EXPECT_TRUE(list->escaped);
  list->setAccessibilityTraits(AccessibilityTraits::selected);
  // Setting traits replaces them rather than adding to them, so none is what remains.
  list->setAccessibilityTraits(AccessibilityTraits::none);
  EXPECT_EQ(list->accessibilityTraits(), AccessibilityTraits::none);
}

TEST(BarButtonItemTest, ViewIsReadableByKey) {
  auto view = View::make();
  auto item = BarButtonItem::make(view);
  auto value = item->valueForKey("view");
  ASSERT_TRUE(value && value->has_value());
  EXPECT_EQ(std::any_cast<std::shared_ptr<View>>(*value), view);
  // Without a view the key still resolves, but its value is empty.
  EXPECT_FALSE(BarButtonItem::make()->valueForKey("view")->has_value());
}

}  // namespace
}  // namespace platform::ui
