/*
 * Checks the SDK's shipped Main storyboard and DropDownCell nib as loaded from the bundle found by
 * KD_SDK_BUNDLE_IDENTIFIER. It covers the scene list and controller classes, the outlets, actions
 * and gestures each scene connects, which views start hidden by alpha, and that every image name
 * resolves in the bundle. The fixture loads Main into main in SetUp before each test. The helpers
 * walk a node tree with forEachNode to find nodes, actions and gestures.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/ui/BundleImage.h"
#include "platform/ui/storyboard/ResourceLoader.h"

// The SDK's own storyboard and nib, as the build copies them beside the binaries, stay valid and
// hold what the screens connect to.
namespace platform::ui::storyboard {
namespace {

using Kinds = std::map<std::string, NodeKind>;

// Looks the bundle up by identifier on each call; SetUp asserts it is not null before any test
// uses it.
std::shared_ptr<foundation::Bundle> sdkBundle() {
  return foundation::Bundle::withIdentifier(KD_SDK_BUNDLE_IDENTIFIER);
}

// Pre-order walk: the node itself first, then each child's whole subtree in order, by recursion.
void forEachNode(const Node& node, const std::function<void(const Node&)>& visit) {
  visit(node);
  for (const auto& child : node.children)
    forEachNode(child, visit);
}

// Returns null when no node has the id; with repeated ids the last one visited wins, since each
// match overwrites found.
const Node* findAnywhere(const Node& root, std::string_view id) {
  const Node* found = nullptr;
  forEachNode(root, [&](const Node& node) {
    if (node.id == id)
      found = &node;
  });
  return found;
}

// A node with no alpha property counts as fully visible, 1.0.
double alphaOf(const Node& node) {
  const Property* alpha = node.property("alpha");
  return alpha ? *alpha->value.asNumber() : 1.0;
}

class SdkResources : public testing::Test {
 protected:
  // An ASSERT failing in SetUp stops the test, so the test bodies only run once the bundle exists
  // and Main has parsed.
  void SetUp() override {
    ASSERT_NE(sdkBundle(), nullptr) << "the build copies resources/ as KandorellSDK.bundle";
    auto loaded = loadStoryboard("Main", sdkBundle());
    ASSERT_TRUE(loaded.ok()) << loaded.error().localizedDescription;
    main = std::move(loaded).value();
  }

  // Looks up a scene of main by its identifier and returns the scene itself.
  const Scene& scene(std::string_view identifier) const { return *main.scene(identifier).value(); }

  // Every named outlet is connected once, to an object of the expected kind.
  void expectOutlets(const Scene& scene, const Kinds& expected) const {
    // Keyed by outlet name, so the count below is 1 exactly when the scene has an outlet with that
    // key.
    std::map<std::string, std::string> connected;
    for (const auto& outlet : scene.outlets)
      connected[outlet.key] = outlet.target;
    for (const auto& [key, kind] : expected) {
      // Failures are prefixed with the scene and key, for example "entry.helloText".
      SCOPED_TRACE(scene.identifier + "." + key);
      ASSERT_EQ(connected.count(key), 1u);
      // The target id is resolved within the scene; null means the outlet points at no node there.
      const Node* target = scene.node(connected[key]);
      ASSERT_NE(target, nullptr);
      EXPECT_EQ(target->kind, kind);
    }
  }

  // Searches every node under the scene's view for an action with this selector and returns the
  // last one found, or null.
  const Action* action(const Scene& scene, std::string_view selector) const {
    const Action* found = nullptr;
    forEachNode(scene.view, [&](const Node& node) {
      for (const auto& entry : node.actions) {
        if (entry.selector == selector)
          found = &entry;
      }
    });
    return found;
  }

  StoryboardDocument main;
};

TEST_F(SdkResources, TheFourScenesHaveTheirControllers) {
  const std::map<std::string, std::string> controllers{{"entry", "EntryViewController"},
                                                       {"home", "HomeViewController"},
                                                       {"capture", "CaptureViewController"},
                                                       {"result", "ResultViewController"}};
  // The count must be exactly four, so an extra scene also fails.
  ASSERT_EQ(main.scenes.size(), controllers.size());
  for (const auto& [identifier, controller] : controllers) {
    const auto found = main.scene(identifier);
    ASSERT_TRUE(found.ok()) << identifier;
    EXPECT_EQ(found.value()->controllerClass, controller);
    // Every scene's root view is framed at 0, 0 with size 390 × 844.
    EXPECT_EQ(found.value()->view.property("frame")->value.asRect(), gfx::Rect(0, 0, 390, 844));
  }
}

TEST_F(SdkResources, TheGreetingScene) {
  const Scene& entry = scene("entry");
  // Only the keys listed are checked here; the scene may connect more.
  expectOutlets(entry, {{"helloText", NodeKind::label},
                        {"greetingtEXT", NodeKind::label},
                        {"proceedButton", NodeKind::button},
                        {"closeBtn", NodeKind::imageView}});
  const Action* proceed = action(entry, "proceedAction:");
  ASSERT_NE(proceed, nullptr);
  EXPECT_EQ(proceed->event, "touchUpInside");
  const Node* button = entry.node("entry.proceed");
  // The second argument picks the control state, here the title for the normal state.
  EXPECT_EQ(button->property("title", "normal")->value.asText(), "Proceed");
  EXPECT_EQ(button->property("backgroundColor")->value.asColor(), gfx::Color::rgb8(70, 178, 200));
  EXPECT_EQ(button->property("tintColor")->value.asColor(), gfx::Color::whiteColor());
  // The title follows the tint colour, which the appearance replaces.
  EXPECT_EQ(button->property("titleColor", "normal"), nullptr);
  EXPECT_EQ(entry.node("entry.message")->property("text")->value.asText(),
            "We would like to confirm your identity, please scan your IDs in the following "
            "screen.");
}

TEST_F(SdkResources, TheSelectionScene) {
  const Scene& home = scene("home");
  const Kinds views{{"translucentView", NodeKind::view},
                    {"xmark", NodeKind::imageView},
                    {"idCardCapture", NodeKind::view},
                    {"passportCapture", NodeKind::view},
                    {"anyCardCapture", NodeKind::view},
                    {"guideLineView", NodeKind::view},
                    {"startScanningBtn", NodeKind::button},
                    {"translucentStack", NodeKind::stackView},
                    {"selectStartScanning", NodeKind::button},
                    {"idCaptureText", NodeKind::label},
                    {"HomeDescText", NodeKind::label},
                    {"segmentedControl", NodeKind::segmentedControl},
                    {"firstView", NodeKind::view},
                    {"secondView", NodeKind::view},
                    {"startView", NodeKind::view},
                    {"startScanningLabel", NodeKind::label},
                    {"guidelineStack", NodeKind::stackView},
                    {"seeGuidelinesLabel", NodeKind::label},
                    {"closeMark", NodeKind::imageView},
                    {"xclose", NodeKind::imageView},
                    {"selectView", NodeKind::view},
                    {"selectCountryView", NodeKind::view},
                    {"idTypeStack", NodeKind::stackView},
                    {"countryLabel", NodeKind::textField},
                    {"continueBtn", NodeKind::button},
                    {"vanishStack", NodeKind::stackView},
                    {"idTypeTableView", NodeKind::tableView},
                    {"selectIdLabel", NodeKind::label},
                    {"sglLabel", NodeKind::label}};
  expectOutlets(home, views);
  // tableViewHeight targets a constraint rather than a node, so it is left out of the views map
  // and checked on its own.
  const auto height = std::find_if(home.outlets.begin(), home.outlets.end(),
                                   [](const Outlet& o) { return o.key == "tableViewHeight"; });
  ASSERT_NE(height, home.outlets.end());
  EXPECT_EQ(height->targetKind, OutletTargetKind::constraint);
  // The one extra is tableViewHeight, so the scene has no outlets beyond those named here.
  EXPECT_EQ(home.outlets.size(), views.size() + 1);

  for (const char* selector : {"guidelineBack:", "StartScanning:", "popupOkay"}) {
    // A selector counts as connected when some node has a control action for it or some gesture
    // names it; the lambda runs only when no action matched.
    const bool connected = action(home, selector) != nullptr || [&] {
      bool tapped = false;
      forEachNode(home.view, [&](const Node& node) {
        for (const auto& gesture : node.gestures)
          tapped = tapped || gesture.action == selector;
      });
      return tapped;
    }();
    EXPECT_TRUE(connected) << selector;
  }
  // vanishStack starts at an alpha other than 1.
  EXPECT_NE(alphaOf(*home.node("home.vanishStack")), 1);
  // These start invisible, at alpha 0.
  for (const char* hidden : {"home.translucentView", "home.xmark", "home.guideLineView"})
    EXPECT_EQ(alphaOf(*home.node(hidden)), 0) << hidden;

  const Node* table = home.node("home.idTypeTable");
  // The table holds exactly one prototype cell.
  ASSERT_EQ(table->children.size(), 1u);
  const Node& cell = table->children[0];
  EXPECT_EQ(cell.className, "IDTypeCell");
  EXPECT_EQ(cell.property("reuseIdentifier")->value.asText(), "idTypeCell");
  ASSERT_EQ(cell.outlets.size(), 2u);
  // Each outlet target is resolved through the cell's own find: the first is a label, the second a
  // view.
  EXPECT_EQ(cell.find(cell.outlets[0].target)->kind, NodeKind::label);
  EXPECT_EQ(cell.find(cell.outlets[1].target)->kind, NodeKind::view);

  // The views of the ID-type stack carry the tap that chooses a type.
  for (const auto& option : home.node("home.idTypeStack")->children) {
    // Each option carries exactly one gesture.
    ASSERT_EQ(option.gestures.size(), 1u);
    EXPECT_EQ(option.gestures[0].action, "selectType:");
    EXPECT_EQ(option.children.at(0).kind, NodeKind::stackView);
    // Each option's first child is a stack whose last child is a label.
    EXPECT_EQ(option.children.at(0).children.back().kind, NodeKind::label);
  }
  // At least one direct child of the root view must have tag 10.
  const bool taggedChild =
      std::any_of(home.view.children.begin(), home.view.children.end(), [](const Node& node) {
        const Property* tag = node.property("tag");
        return tag && tag->value.asNumber() == 10;
      });
  EXPECT_TRUE(taggedChild);
}

TEST_F(SdkResources, TheCaptureAndResultScenes) {
  expectOutlets(scene("capture"), {{"closeImage", NodeKind::imageView},
                                   {"boundedImage", NodeKind::imageView},
                                   {"captureImage", NodeKind::imageView},
                                   {"faceInstruction", NodeKind::label},
                                   {"instructionView", NodeKind::view}});
  const Scene& result = scene("result");
  // With the fourteen labels added below, 21 outlets are checked for the result scene.
  Kinds kinds{{"resultStack", NodeKind::stackView}, {"backArrow", NodeKind::imageView},
              {"resultClose", NodeKind::button},    {"resultImage", NodeKind::imageView},
              {"resultStatus", NodeKind::label},    {"resultDescription", NodeKind::label},
              {"resultView", NodeKind::view}};
  for (const char* label :
       {"firstNameLabel", "lastNameLabel", "middleName", "city", "state", "zip", "street", "dob",
        "documentType", "expiryDate", "gender", "country", "issuingDate", "licenseNumber"}) {
    kinds[label] = NodeKind::label;
  }
  expectOutlets(result, kinds);
  // The result view starts invisible.
  EXPECT_EQ(alphaOf(*result.node("result.resultView")), 0);
  const Action* close = action(result, "closeAction:");
  ASSERT_NE(close, nullptr);
  // closeAction: must be flagged as taking the sender.
  EXPECT_TRUE(close->takesSender);
}

TEST_F(SdkResources, EveryImageNamedIsInTheBundle) {
  int images = 0;
  // Every property of every node in all scenes is scanned; only those for which asImageName yields
  // a name are counted.
  for (const auto& entry : main.scenes) {
    forEachNode(entry.view, [&](const Node& node) {
      for (const auto& property : node.properties) {
        if (const auto name = property.value.asImageName()) {
          ++images;
          // Each name must load as an image from the SDK bundle.
          EXPECT_TRUE(platform::ui::bundleImage(*name, *sdkBundle())) << *name << " in " << node.id;
        }
      }
    });
  }
  // More than ten references keeps a walk that finds no images from passing with nothing checked.
  EXPECT_GT(images, 10);
}

TEST_F(SdkResources, TheBundleFindsItsResourcesByName) {
  const auto bundle = sdkBundle();
  EXPECT_EQ(bundle->bundleIdentifier(), KD_SDK_BUNDLE_IDENTIFIER);
  for (const auto& [name, type] : std::map<std::string, std::string>{{"BRSonoma-Regular", "otf"},
                                                                     {"BRSonoma-SemiBold", "otf"},
                                                                     {"idsCSV", "csv"},
                                                                     {"Main", "storyboard"},
                                                                     {"DropDownCell", "nib"}}) {
    // url(name, type) must find each: two fonts, the CSV, the storyboard and the nib.
    EXPECT_TRUE(bundle->url(name, type)) << name << "." << type;
  }
}

TEST_F(SdkResources, TheDropDownCellNib) {
  const auto nib = loadNib("DropDownCell", sdkBundle());
  ASSERT_TRUE(nib.ok()) << nib.error().localizedDescription;
  // The nib holds a single top-level object, the cell.
  ASSERT_EQ(nib->objects.size(), 1u);
  const Node& cell = nib->objects[0];
  EXPECT_EQ(cell.kind, NodeKind::tableViewCell);
  EXPECT_EQ(cell.className, "DropDownCell");
  ASSERT_EQ(cell.outlets.size(), 1u);
  EXPECT_EQ(cell.outlets[0].key, "optionLabel");
  // findAnywhere is used because the label may sit deeper than the cell's direct children.
  EXPECT_EQ(findAnywhere(cell, cell.outlets[0].target)->kind, NodeKind::label);
}

}  // namespace
}  // namespace platform::ui::storyboard
