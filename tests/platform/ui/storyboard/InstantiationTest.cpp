/*
 * Checks that Storyboard and Nib build live objects from files in a bundle: a new controller or
 * top-level objects on each request, outlets filled in, actions and gestures wired, awakeFromNib
 * called, and prototype cells made again on each dequeue. The fixture first calls staticClass on
 * the three test classes, whose outlets and methods are added on first use. It then writes the
 * storyboard, nib, a broken file and a copied image into a temporary folder that bundle() serves.
 * Failures must return no objects and print exactly one console line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/foundation/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/storyboard/Nib.h"
#include "platform/ui/storyboard/OutletProperty.h"
#include "platform/ui/storyboard/Storyboard.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::ui::storyboard {
namespace {

using foundation::Bundle;
using foundation::ConsoleCapture;

// A view that counts its awakeFromNib calls.
class AwakeView : public View {
 public:
  // The class is built once, with its name, superclass and a factory. That makes class="AwakeView"
  // in the XML resolvable.
  static const foundation::Class& staticClass() {
    static const foundation::Class cls("AwakeView", &View::staticClass(),
                                       [] { return std::make_shared<AwakeView>(); });
    return cls;
  }
  const foundation::Class& objectClass() const override { return staticClass(); }
  // Counts calls, so the tests can check that awakeFromNib runs exactly once for each object made.
  void awakeFromNib() override { ++awakened; }
  int awakened = 0;
};

// A prototype cell with an outlet of its own.
class NameCell : public TableViewCell {
 public:
  static const foundation::Class& staticClass() {
    static const foundation::Class cls("NameCell", &TableViewCell::staticClass(),
                                       [] { return std::make_shared<NameCell>(); });
    // The static bool makes the outlet registration run once, the first time staticClass is
    // called. The (void) cast only marks the flag as used.
    static const bool table = [] {
      addOutlet(cls, "name", &NameCell::name);
      return true;
    }();
    (void)table;
    return cls;
  }
  const foundation::Class& objectClass() const override { return staticClass(); }
  // Weak, so the cell's outlet does not keep the label alive.
  std::weak_ptr<Label> name;
};

class SceneController : public ViewController {
 public:
  static const foundation::Class& staticClass() {
    static const foundation::Class cls("SceneController", &ViewController::staticClass(),
                                       [] { return std::make_shared<SceneController>(); });
    static const bool table = [] {
      addOutlet(cls, "title", &SceneController::title);
      addOutlet(cls, "go", &SceneController::go);
      // "go:" ends in a colon and is bound to a method taking the sender, while "tapped" is bound
      // to one that takes none. These match the takesSender rule of the parser.
      cls.addMethod("go:", foundation::method(&SceneController::goPressed));
      cls.addMethod("tapped", foundation::method(&SceneController::tapped));
      return true;
    }();
    (void)table;
    return cls;
  }
  const foundation::Class& objectClass() const override { return staticClass(); }
  void awakeFromNib() override { awakened = true; }
  // Keeps every sender, so a test can check that the button passed itself.
  void goPressed(std::shared_ptr<foundation::Object> sender) { senders.push_back(sender); }
  void tapped() { ++taps; }

  std::weak_ptr<Label> title;
  std::weak_ptr<Button> go;
  std::vector<std::shared_ptr<foundation::Object>> senders;
  int taps = 0;
  bool awakened = false;
};

// In scene "one" the order of the root's children fixes the subview indexes used below: title 0,
// go 1, pic 2, awake 3, choice 4. The last three scenes are valid XML but name a class or outlet
// that does not exist, so they fail only when instantiated.
constexpr std::string_view kStoryboard = R"(<storyboard>
  <scene id="one" controller="SceneController">
    <view id="root" frame="0 0 100 200" backgroundColor="white">
      <label id="title" frame="10 10 80 20" text="Hi" font="boldSystem 16" textColor="#FF0000"
             alpha="0.5" tag="7" accessibilityIdentifier="one.title"/>
      <button id="go" frame="10 40 80 30">
        <state value="normal" title="Go"/>
        <action selector="go:" event="touchUpInside"/>
      </button>
      <imageView id="pic" frame="0 0 4 4" image="close" userInteractionEnabled="false">
        <tapGesture action="tapped"/>
      </imageView>
      <view id="awake" class="AwakeView"/>
      <segmentedControl id="choice" selectedSegmentIndex="1">
        <segment title="Front"/>
        <segment title="Back"/>
      </segmentedControl>
    </view>
    <outlet key="title" target="title"/>
    <outlet key="go" target="go"/>
  </scene>
  <scene id="list" controller="SceneController">
    <view id="list.root">
      <tableView id="list.table">
        <tableViewCell id="list.cell" class="NameCell" reuseIdentifier="nameCell">
          <label id="list.name" text="Name"/>
          <outlet key="name" target="list.name"/>
        </tableViewCell>
      </tableView>
    </view>
  </scene>
  <scene id="unknownController" controller="NoSuchController"><view id="r2"/></scene>
  <scene id="unknownView" controller="SceneController">
    <view id="r3"><view id="v3" class="NoSuchView"/></view>
  </scene>
  <scene id="missingOutlet" controller="SceneController">
    <view id="r4"><label id="l4"/></view>
    <outlet key="nothere" target="l4"/>
  </scene>
</storyboard>)";

// The outlet here has no owner, so instantiate(owner) connects the owner's "title" outlet to the
// top-level label.
constexpr std::string_view kNib = R"(<nib>
  <label id="cellLabel" text="Row"/>
  <view id="second" class="AwakeView"/>
  <outlet key="title" target="cellLabel"/>
</nib>)";

class Instantiation : public ::testing::Test {
 protected:
  Instantiation() {
    SceneController::staticClass();
    AwakeView::staticClass();
    NameCell::staticClass();
    folder.write("Main.storyboard", kStoryboard);
    folder.write("Cell.nib", kNib);
    folder.write("Broken.storyboard", "<storyboard><scene id=");
    std::ifstream image(std::string(KD_RESOURCES_DIR) + "/close@3x.png", std::ios::binary);
    std::stringstream bytes;
    bytes << image.rdbuf();
    folder.write("close@3x.png", bytes.str());
  }
  // Builds a new Bundle on each call, each over the same temporary folder.
  std::shared_ptr<Bundle> bundle() const {
    return std::make_shared<Bundle>("test.bundle", folder.path());
  }

  kd_test::TemporaryFolder folder;
};

// Two requests for the same scene give two controllers with two separate view trees.
TEST_F(Instantiation, EachRequestMakesANewControllerWithItsViewTreeConnected) {
  const Storyboard storyboard("Main", bundle());
  const auto first =
      std::dynamic_pointer_cast<SceneController>(storyboard.instantiateViewController("one"));
  const auto second = storyboard.instantiateViewController("one");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_NE(first->viewIfLoaded(), second->viewIfLoaded());
  EXPECT_TRUE(first->awakened);

  const auto root = first->viewIfLoaded();
  ASSERT_EQ(root->subviews().size(), 5u);
  EXPECT_EQ(root->frame(), (gfx::Rect{{0, 0}, {100, 200}}));
  const auto title = first->title.lock();
  ASSERT_TRUE(title);
  EXPECT_EQ(title, root->subviews()[0]);
  EXPECT_EQ(title->text(), "Hi");
  EXPECT_EQ(title->tag(), 7);
  EXPECT_DOUBLE_EQ(title->alpha(), 0.5);
  EXPECT_EQ(title->accessibilityIdentifier(), "one.title");
  // The colour "#FF0000" becomes the unit components {1, 0, 0, 1}.
  EXPECT_EQ(title->textColor(), (gfx::Color{1, 0, 0, 1}));
  EXPECT_EQ(title->frame(), (gfx::Rect{{10, 10}, {80, 20}}));

  const auto go = first->go.lock();
  ASSERT_TRUE(go);
  EXPECT_EQ(go->title(ControlState::normal), "Go");
  // Sending touchUpInside calls the "go:" method registered on SceneController, with the button
  // itself as the sender.
  go->sendActions(ControlEvents::touchUpInside);
  ASSERT_EQ(first->senders.size(), 1u);
  EXPECT_EQ(first->senders[0], go);

  const auto picture = std::dynamic_pointer_cast<ImageView>(root->subviews()[2]);
  ASSERT_TRUE(picture && picture->image());
  EXPECT_EQ(picture->image()->scale(), 3);
  // userInteractionEnabled="false" is kept even though a tap gesture is attached.
  EXPECT_FALSE(picture->isUserInteractionEnabled());
  EXPECT_EQ(picture->gestureRecognizers().size(), 1u);

  const auto awake = std::dynamic_pointer_cast<AwakeView>(root->subviews()[3]);
  ASSERT_TRUE(awake);
  EXPECT_EQ(awake->awakened, 1);

  const auto choice = std::dynamic_pointer_cast<SegmentedControl>(root->subviews()[4]);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->titles(), (std::vector<std::string>{"Front", "Back"}));
  EXPECT_EQ(choice->selectedSegmentIndex(), 1);
}

// Each dequeue builds a new cell from the prototype. Each cell gets its own label, placed in its
// contentView and connected to its own outlet.
TEST_F(Instantiation, PrototypeCellsAreMadeAnewForEachDequeue) {
  const Storyboard storyboard("Main", bundle());
  const auto controller = storyboard.instantiateViewController("list");
  ASSERT_TRUE(controller);
  const auto table = std::dynamic_pointer_cast<TableView>(controller->view()->subviews().at(0));
  ASSERT_TRUE(table);
  const auto first =
      std::dynamic_pointer_cast<NameCell>(table->dequeueReusableCell("nameCell", {0, 0}));
  const auto second =
      std::dynamic_pointer_cast<NameCell>(table->dequeueReusableCell("nameCell", {0, 1}));
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  ASSERT_TRUE(first->name.lock());
  EXPECT_EQ(first->name.lock()->text(), "Name");
  EXPECT_EQ(first->name.lock()->superview(), first->contentView());
  EXPECT_NE(first->name.lock(), second->name.lock());
}

// Outlets are weak: once the controller drops its view, nothing keeps the title label or the
// button alive.
TEST_F(Instantiation, OutletsAreWeak) {
  const Storyboard storyboard("Main", bundle());
  const auto controller =
      std::dynamic_pointer_cast<SceneController>(storyboard.instantiateViewController("one"));
  ASSERT_TRUE(controller);
  controller->setView(nullptr);
  EXPECT_TRUE(controller->title.expired());
  EXPECT_TRUE(controller->go.expired());
}

// Covers an unknown scene, an unknown controller class, an unknown view class, an outlet the
// controller lacks, a file that does not parse and a file that does not exist. A new
// ConsoleCapture for each case lets the single line be counted case by case.
TEST_F(Instantiation, FailuresGiveOneLineAndNoController) {
  struct Case {
    std::string file;
    std::string scene;
    std::string said;
  };
  const std::vector<Case> cases{
      {"Main", "absent", "absent"},
      {"Main", "unknownController", "no class named \"NoSuchController\""},
      {"Main", "unknownView", "no class named \"NoSuchView\""},
      {"Main", "missingOutlet", "SceneController has no outlet \"nothere\""},
      {"Broken", "one", "Broken.storyboard:1:"},
      {"Nothing", "one", "Nothing.storyboard"},
  };
  for (const auto& c : cases) {
    ConsoleCapture console;
    const Storyboard storyboard(c.file, bundle());
    EXPECT_EQ(storyboard.instantiateViewController(c.scene), nullptr) << c.scene;
    const auto lines = console.lines();
    ASSERT_EQ(lines.size(), 1u) << c.scene;
    EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
  }
}

// A bundle whose folder does not exist gives no controller and one line saying so.
TEST_F(Instantiation, AMissingBundleFolderIsOneLine) {
  ConsoleCapture console;
  const Storyboard storyboard("Main", std::make_shared<Bundle>("gone", folder.path() + "/gone"));
  EXPECT_EQ(storyboard.instantiateViewController("one"), nullptr);
  ASSERT_EQ(console.lines().size(), 1u);
  EXPECT_NE(console.lines()[0].find("does not exist"), std::string::npos);
}

// The first call passes an owner and the second passes none. Each call makes new objects, and each
// AwakeView is woken once. A nib that cannot be found gives an empty list and one console line.
TEST_F(Instantiation, ANibMakesNewTopLevelObjectsEachTime) {
  const Nib nib("Cell", bundle());
  const auto owner = std::make_shared<SceneController>();
  const auto first = nib.instantiate(owner);
  const auto second = nib.instantiate();
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_NE(first[0], second[0]);
  EXPECT_EQ(owner->title.lock(), first[0]);
  EXPECT_EQ(std::dynamic_pointer_cast<AwakeView>(first[1])->awakened, 1);

  ConsoleCapture console;
  EXPECT_TRUE(Nib("Absent", bundle()).instantiate().empty());
  EXPECT_EQ(console.lines().size(), 1u);
}

}  // namespace
}  // namespace platform::ui::storyboard
