/*
 * Checks the drop-down list's properties, mostly without showing a list: the defaults of a new
 * list, how look properties reach the container's and table's layers, how the background colour,
 * arrow, selection, localisation keys, dismiss modes and row colours interact, and how scenes
 * reach a list through class and operation names. Lists come from the fixture's makeList or
 * DropDown::make. Deferred work runs only in runLoop().runUntilIdle() or settle(), so what a test
 * sees depends on whether a setter comes before or after that run. The main bundle and
 * DropDown::classWide are shared by the whole process, and the tests that change them put them
 * back before checking anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "dropdown/DropDown.h"
#include "dropdown/DropDownDefaults.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/dropdown/DropDownFixture.h"

namespace kandorell {
namespace {

using platform::gfx::AffineTransform;
using platform::gfx::Color;
using platform::gfx::Point;
using platform::ui::IndexPath;

// Two colours that differ from every default, so a check can tell which setter's value reached a
// layer.
const Color kRed = Color::rgba(1, 0, 0, 1);
const Color kBlue = Color::rgba(0, 0, 1, 1);

using DropDownProperties = testing::DropDownFixture;

// A list straight from make() belongs to no view, starts hidden with alpha 0, and has already
// started the shared keyboard listener.
TEST_F(DropDownProperties, ANewListIsHiddenWithItsDefaults) {
  const auto list = DropDown::make();
  EXPECT_TRUE(list->isHidden());
  EXPECT_EQ(list->alpha(), 0);
  EXPECT_EQ(list->accessibilityIdentifier(), "drop_down");
  EXPECT_EQ(list->direction(), DropDown::Direction::any);
  EXPECT_EQ(list->dismissMode(), DropDown::DismissMode::onTap);
  EXPECT_EQ(list->cellHeight(), 44);
  EXPECT_EQ(list->tableView()->rowHeight(), 44);
  EXPECT_EQ(list->animationduration(), 0.15);
  EXPECT_FLOAT_EQ(list->shadowOpacity(), 0.4f);
  EXPECT_EQ(list->dismissableView()->gestureRecognizers().size(), 1u);
  EXPECT_EQ(list->superview(), nullptr);
  EXPECT_TRUE(keyboardListenerShared()->isListening);
  // The raw option values are compared as plain numbers; the class-wide test below expects the
  // same entrance value on a list made before classWide changes.
  EXPECT_EQ(list->animationEntranceOptions().rawValue, 0x20002u);
  EXPECT_EQ(list->animationExitOptions().rawValue, 0x10002u);
  EXPECT_EQ(list->downScaleTransform(), AffineTransform::scale(0.9, 0.9));

  // The look comes on a later turn, with what the creator set meanwhile.
  list->setDimmedBackgroundColor(Color::black().withAlphaComponent(0.3));
  // Before the loop runs, setupCornerRadius takes effect on the layer at once.
  list->setupCornerRadius(10);
  EXPECT_EQ(list->tableViewContainer()->layer().cornerRadius(), 10);
  // Running the loop applies the deferred look: the cornerRadius property's 2 overwrites the 10
  // set just before, and the dimmed colour set in the meantime becomes the list view's own
  // background.
  runLoop().runUntilIdle();
  const auto& container = list->tableViewContainer()->layer();
  EXPECT_EQ(container.cornerRadius(), 2);
  EXPECT_EQ(list->tableView()->layer().cornerRadius(), 2);
  EXPECT_FALSE(container.masksToBounds());
  EXPECT_EQ(container.shadowColor(), Color::darkGray());
  EXPECT_EQ(container.shadowOffset(), platform::gfx::Size());
  // The expected value is 0.4f widened to double, so the layer holds exactly the float value, not
  // the double 0.4.
  EXPECT_DOUBLE_EQ(container.shadowOpacity(), 0.4f);
  EXPECT_EQ(container.shadowRadius(), 8);
  EXPECT_TRUE(list->tableView()->clipsToBounds());
  EXPECT_EQ(list->tableView()->View::backgroundColor(), Color::white(0.94, 1));
  EXPECT_EQ(list->View::backgroundColor(), Color::black().withAlphaComponent(0.3));

  // Later, the layers keep the radius given without changing the property.
  list->setupCornerRadius(10);
  EXPECT_EQ(container.cornerRadius(), 10);
  EXPECT_EQ(list->tableView()->layer().cornerRadius(), 10);
  EXPECT_EQ(list->cornerRadius(), 2);
  // Masked corners go to both the container's layer and the table's layer, like the radius.
  list->setupMaskedCorners(platform::ui::CornerMask::minXMinY);
  EXPECT_EQ(container.maskedCorners(), platform::ui::CornerMask::minXMinY);
  EXPECT_EQ(list->tableView()->layer().maskedCorners(), platform::ui::CornerMask::minXMinY);
}

// No run loop turn happens here, so each setter must write its layer or view itself.
TEST_F(DropDownProperties, LookPropertiesReachTheirLayersAtOnce) {
  const auto list = makeList({"a", "b"});
  list->setCornerRadius(6);
  list->setShadowColor(kRed);
  list->setShadowOffset({1, 2});
  list->setShadowOpacity(0.7f);
  list->setShadowRadius(3);
  list->setSeparatorColor(kBlue);
  list->setDownScaleTransform(AffineTransform::scale(0.5, 0.5));
  const auto& container = list->tableViewContainer()->layer();
  EXPECT_EQ(container.cornerRadius(), 6);
  EXPECT_EQ(list->tableView()->layer().cornerRadius(), 6);
  EXPECT_EQ(container.shadowColor(), kRed);
  EXPECT_EQ(container.shadowOffset(), (platform::gfx::Size{1, 2}));
  EXPECT_DOUBLE_EQ(container.shadowOpacity(), 0.7f);
  EXPECT_EQ(container.shadowRadius(), 3);
  EXPECT_EQ(list->tableView()->separatorColor(), kBlue);
  EXPECT_EQ(list->tableViewContainer()->transform(), AffineTransform::scale(0.5, 0.5));

  // By name, as the appearance proxy sets them.
  EXPECT_TRUE(list->setValueForKey("cellHeight", 50.0));
  EXPECT_EQ(list->tableView()->rowHeight(), 50);
  list->setValueForKey("cellHeight", std::string("tall"));  // a value of another kind is ignored
  EXPECT_EQ(list->cellHeight(), 50);
  // valueForKey gives an optional std::any; any_cast<float> would throw if shadowOpacity were
  // stored as another type.
  EXPECT_EQ(std::any_cast<float>(*list->valueForKey("shadowOpacity")), 0.7f);
}

// backgroundColor() reports the table's colour, not the list view's own, which holds the dimmed
// background.
TEST_F(DropDownProperties, BackgroundColorIsTheTablesAndTintsTheArrow) {
  const auto list = makeList({"a"});
  list->setDimmedBackgroundColor(kBlue);
  // With no colour set, the table's default 0.94 white is reported, not the dimmed blue.
  EXPECT_EQ(list->backgroundColor(), Color::white(0.94, 1));

  list->setArrowIndicationX(30);
  const auto& arrow = list->arrowIndication();
  EXPECT_EQ(arrow->superview(), list->tableViewContainer());
  // The arrow sits in the container at the given x = 30; y = -10 with height 10 puts its bottom on
  // the container's top edge.
  EXPECT_EQ(arrow->frame(), platform::gfx::Rect(30, -10, 15, 10));
  EXPECT_EQ(arrow->tintColor(), Color::white(0.94, 1));
  ASSERT_NE(arrow->image(), nullptr);
  EXPECT_EQ(arrow->image()->size(), (platform::gfx::Size{20, 10}));
  // Drawn as a template, the image takes its colour from tintColor, which is how the arrow follows
  // the background colour.
  EXPECT_TRUE(arrow->drawsAsTemplate());

  list->setBackgroundColor(kRed);
  EXPECT_EQ(list->backgroundColor(), kRed);
  EXPECT_EQ(list->tableViewBackgroundColor(), kRed);
  EXPECT_EQ(list->tableView()->backgroundColor(), kRed);
  EXPECT_EQ(arrow->tintColor(), kRed);
  EXPECT_EQ(list->View::backgroundColor(), kBlue);  // the dimmed background stays
  list->setBackgroundColor(std::nullopt);
  // Passing nullopt keeps the colour set before.
  EXPECT_EQ(list->backgroundColor(), kRed);

  // Clearing the x removes the arrow from the container, while the reference taken above still
  // names the same view.
  list->setArrowIndicationX(std::nullopt);
  EXPECT_EQ(arrow->superview(), nullptr);
}

// The list keeps every selected row in a set, and indexPathForSelectedRow gives the last row
// selected, 3.
TEST_F(DropDownProperties, NewDataClearsTheSelection) {
  const auto list = makeList({"a", "b", "c", "d"});
  list->selectRow(1);
  list->selectRow(3);
  ASSERT_EQ(list->selectedRowIndices(), (std::set<int>{1, 3}));
  ASSERT_EQ(list->indexPathForSelectedRow(), (IndexPath{3, 0}));
  list->setDataSource({"e", "f", "g", "h"});
  EXPECT_TRUE(list->selectedRowIndices().empty());
  EXPECT_EQ(list->indexPathForSelectedRow(), std::nullopt);
  EXPECT_EQ(list->tableView()->numberOfRows(0), 4);
  // New data also marks the constraints for an update, so the list's size is worked out again.
  EXPECT_TRUE(list->needsUpdateConstraints());
}

TEST_F(DropDownProperties, LocalizationKeysShowTheirTranslationsOrThemselves) {
  const auto folder = std::filesystem::temp_directory_path() / "dropdown-strings";
  std::filesystem::create_directories(folder);
  // The strings file has a comment line and one key with its translation after a tab; the second
  // key used below has no entry.
  std::ofstream(folder / "Localizable.strings") << "# rows\ncountry.ng\tNigeria\n";
  // Made first: the SDK's bundle is found beside the main bundle on first use.
  const auto list = makeList({"x", "y"});
  const auto mainBefore = platform::foundation::Bundle::main()->bundlePath();
  // The main bundle points at the temporary folder only for the lookup and is restored before the
  // checks.
  platform::foundation::Bundle::setMain(folder.string());
  list->selectRow(1);
  list->setLocalizationKeysDataSource({"country.ng", "country.none"});
  platform::foundation::Bundle::setMain(mainBefore);
  // A key with a translation shows the translation; a key without one shows the key itself.
  EXPECT_EQ(list->dataSource(), (std::vector<std::string>{"Nigeria", "country.none"}));
  EXPECT_TRUE(list->selectedRowIndices().empty());

  // The keys name the rows' cells.
  list->setDataSource({"Nigeria", "country.none", "extra"});
  auto cell = std::dynamic_pointer_cast<DropDownCell>(
      list->cellForRowAt(*list->tableView(), IndexPath{1, 0}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->accessibilityIdentifier(), "country.none");
  EXPECT_EQ(cell->optionLabel.lock()->text(), "country.none");
  cell->setAccessibilityIdentifier("reused");
  list->configureCell(*cell, 2);  // beyond the keys: the identifier stays
  EXPECT_EQ(cell->accessibilityIdentifier(), "reused");
  std::filesystem::remove_all(folder);
}

TEST_F(DropDownProperties, DismissModeAddsOrRemovesTheBackgroundsRecognizer) {
  const auto list = DropDown::make();
  // Manual mode takes away the tap recognizer that a new list has.
  list->setDismissMode(DropDown::DismissMode::manual);
  EXPECT_TRUE(list->dismissableView()->gestureRecognizers().empty());
  list->setDismissMode(DropDown::DismissMode::automatic);  // nothing left to remove
  EXPECT_TRUE(list->dismissableView()->gestureRecognizers().empty());
  list->setDismissMode(DropDown::DismissMode::onTap);
  // Each assignment of onTap adds a recognizer, even when the mode is already onTap, so two calls
  // leave two.
  list->setDismissMode(DropDown::DismissMode::onTap);
  EXPECT_EQ(list->dismissableView()->gestureRecognizers().size(), 2u);
  EXPECT_NE(std::dynamic_pointer_cast<platform::ui::TapGestureRecognizer>(
                list->dismissableView()->gestureRecognizers().front()),
            nullptr);
}

TEST_F(DropDownProperties, RowsPickUpColoursWhenConfiguredAndTextColorReloads) {
  const auto anchor = addAnchor({20, 100, 200, 40});
  const auto list = makeList({"a", "b"});
  list->setAnchorView(anchor);
  // show() needs the anchor set above; canBeDisplayed reports whether the list fit.
  ASSERT_TRUE(list->show().canBeDisplayed);
  settle();
  const auto cell = shownCell(*list, 0);
  ASSERT_NE(cell, nullptr);
  // A configured cell's default selection background is 0.89 white.
  EXPECT_EQ(cell->selectedBackgroundColor, Color::white(0.89, 1));

  list->setSelectionBackgroundColor(kRed);
  EXPECT_EQ(cell->selectedBackgroundColor, Color::white(0.89, 1));  // until configured again

  // A new text colour reloads the table, and layoutIfNeeded builds the cells again, so the shown
  // cell is fetched anew.
  list->setTextColor(kBlue);
  list->layoutIfNeeded();
  const auto reloaded = shownCell(*list, 0);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->optionLabel.lock()->textColor(), kBlue);
  // The reloaded cell also picks up the selection colour set earlier.
  EXPECT_EQ(reloaded->selectedBackgroundColor, kRed);
}

TEST_F(DropDownProperties, AReloadFromAnotherThreadHappensOnTheMainQueue) {
  const auto list = makeList({"a", "b"});
  list->selectRow(1);
  // Called off the main thread, the reload is only queued, so the table's selection is unchanged
  // when the thread is joined.
  std::thread([&list] { list->reloadAllComponents(); }).join();
  EXPECT_EQ(list->indexPathForSelectedRow(), (IndexPath{1, 0}));
  runLoop().runUntilIdle();
  EXPECT_EQ(list->indexPathForSelectedRow(), std::nullopt);  // a reload clears the table's
  // The list's own record of selected rows survives the reload.
  EXPECT_EQ(list->selectedRowIndices(), (std::set<int>{1}));
}

TEST_F(DropDownProperties, TheAnchorInitializerStoresWithoutEffects) {
  const auto anchor = addAnchor({0, 0, 10, 10});
  int cancels = 0;
  // The nullopt stands for the top offset and Point{3, 4} for the bottom offset; the last argument
  // becomes the cancel action.
  const auto list = DropDown::make(anchor, nullptr, {"a", "b"}, std::nullopt, Point{3, 4}, nullptr,
                                   [&cancels] { ++cancels; });
  EXPECT_EQ(list->anchorView().plainView(), anchor);
  // A missing top offset is stored as the zero point.
  EXPECT_EQ(list->topOffset(), Point());
  EXPECT_EQ(list->bottomOffset(), (Point{3, 4}));
  EXPECT_EQ(list->dataSource().size(), 2u);
  // Unlike setDataSource, the initializer neither marks constraints nor reloads the table.
  EXPECT_FALSE(list->needsUpdateConstraints());
  EXPECT_EQ(list->tableView()->numberOfRows(0), 0);  // not reloaded yet
  list->cancelAction()();
  EXPECT_EQ(cancels, 1);
}

TEST_F(DropDownProperties, ClassWideOptionsReachOnlyListsMadeAfterwards) {
  const auto before = DropDown::make();
  // The whole options struct is copied and put back before the checks, so later tests get the
  // defaults.
  const auto saved = DropDown::classWide;
  DropDown::classWide.animationEntranceOptions = platform::ui::AnimationOptions::curveLinear;
  const auto after = DropDown::make();
  DropDown::classWide = saved;
  // A list reads classWide only when it is made, so the earlier list keeps the default.
  EXPECT_EQ(before->animationEntranceOptions().rawValue, 0x20002u);
  EXPECT_EQ(after->animationEntranceOptions().rawValue,
            platform::ui::AnimationOptions::curveLinear);
}

TEST_F(DropDownProperties, KeyboardNotificationsAskForALayoutUntilTheListIsGone) {
  auto list = makeList({"a"});
  ASSERT_FALSE(list->needsUpdateConstraints());
  // A will-show notification with an end frame makes the list ask for new constraints.
  postKeyboard(platform::foundation::UIKeyboardWillShowNotification, {0, 509, 375, 291});
  EXPECT_TRUE(list->needsUpdateConstraints());
  EXPECT_TRUE(keyboardListenerShared()->isVisible);

  const std::weak_ptr<DropDown> weak = list;
  // Dropping the last reference destroys the list; the expired weak pointer shows that the
  // keyboard listener holds no strong reference to it.
  list.reset();
  EXPECT_TRUE(weak.expired());
  // The shared listener outlives the list and still records the hide.
  postKeyboard(platform::foundation::UIKeyboardWillHideNotification, {0, 800, 375, 291});
  EXPECT_FALSE(keyboardListenerShared()->isVisible);
}

TEST_F(DropDownProperties, ScenesMakeListsByClassNameAndReachItsOperationsByName) {
  // Class::named finds a class only after its staticClass has registered it.
  DropDown::staticClass();  // registered by name once first used, as scene classes are
  const auto* cls = platform::foundation::Class::named("DropDown");
  ASSERT_NE(cls, nullptr);
  // cls->make() returns a base pointer; the cast checks that a real DropDown was made.
  const auto list = std::dynamic_pointer_cast<DropDown>(cls->make());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->accessibilityIdentifier(), "drop_down");
  list->setDataSource({"a", "b"});

  list->perform("setupCornerRadius:", 7.0);
  EXPECT_EQ(list->tableView()->layer().cornerRadius(), 7);
  // Operations with two arguments take them as one tuple in selector order.
  list->perform("selectRow:scrollPosition:", std::tuple<int, platform::ui::TableViewScrollPosition>(
                                                 1, platform::ui::TableViewScrollPosition::none));
  EXPECT_EQ(list->selectedRowIndices(), (std::set<int>{1}));
  // perform returns an optional std::any holding the method's result, here itself an optional
  // path.
  const auto path = list->perform("indexPathForSelectedRow");
  ASSERT_TRUE(path);
  EXPECT_EQ(std::any_cast<std::optional<IndexPath>>(*path), (IndexPath{1, 0}));
  list->perform("deselectRow:", 1);
  EXPECT_EQ(list->indexPathForSelectedRow(), std::nullopt);
  list->perform("clearSelection");
  EXPECT_TRUE(list->selectedRowIndices().empty());
  const auto rows =
      list->perform("tableView:numberOfRowsInSection:",
                    std::tuple<platform::ui::TableView*, int>(list->tableView().get(), 0));
  ASSERT_TRUE(rows);
  EXPECT_EQ(std::any_cast<int>(*rows), 2);
  // perform still returns a value here, so only the unchanged, empty selection shows that the lone
  // int was refused.
  EXPECT_TRUE(list->perform("selectRow:scrollPosition:", 1));  // a wrong argument does nothing
  EXPECT_TRUE(list->selectedRowIndices().empty());
  EXPECT_TRUE(list->perform("startListeningToKeyboard"));
  // respondsTo checks that an operation name is registered, without calling it.
  EXPECT_TRUE(list->respondsTo("keyboardUpdate"));
  EXPECT_TRUE(list->respondsTo("dismissableViewTapped"));

  const auto view = platform::ui::View::make();
  // AnchorView wraps a plain view and gives it back unchanged, and every view responds to
  // plainView by name.
  EXPECT_EQ(AnchorView(view).plainView(), view);
  EXPECT_TRUE(view->respondsTo("plainView"));
}

}  // namespace
}  // namespace kandorell
