/*
 * Checks that parseStoryboard and parseNib turn XML text into typed documents, and that they
 * reject bad input with one error. That error carries the document error domain, a code and a
 * description that starts with the file name, plus the line when one is known. The two good
 * samples are checked node by node through Scene::node, Node::find, Node::property and
 * Scene::constraint. A parameterised table then feeds many small broken storyboards, most of them
 * built with the scene helper so their line numbers can be predicted. Separate tests cover size
 * limits, very deep XML, character references, errors in nibs and a large valid file.
 */
#include "platform/ui/storyboard/DocumentParser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/storyboard/DocumentError.h"

namespace platform::ui::storyboard {
namespace {

constexpr const char* smallStoryboard = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<storyboard>
  <scene id="first" controller="FirstViewController">
    <view id="root" frame="0 0 390 844" backgroundColor="#FFFFFF">
      <label id="title" text="Hello&#10;there" font="BR Sonoma Bold 17" textColor="rgba(241, 241, 247, 0.8)"
             numberOfLines="0" textAlignment="center" alpha="0.5" tag="10" hidden="true"
             accessibilityIdentifier="first.title">
        <constraint id="titleTop" attribute="top" to="superview" constant="56" priority="750"/>
        <constraint attribute="leading" to="go" toAttribute="trailing" multiplier="2"
                    relation="greaterThanOrEqual" constant="-8"/>
      </label>
      <button id="go" buttonType="system" font="boldSystem 16" cornerRadius="12">
        <state value="normal" title="Proceed" titleColor="white"/>
        <state value="highlighted" title="Proceeding" image="close"/>
        <action selector="proceedAction:" event="touchUpInside"/>
        <constraint attribute="height" constant="52"/>
      </button>
      <imageView id="logo" image="logo" contentMode="scaleAspectFit" renderingMode="alwaysTemplate"
                 userInteractionEnabled="true">
        <tapGesture action="closeEntry"/>
      </imageView>
      <textField id="field" placeholder="Select State" borderStyle="roundedRect" font="system 12">
        <action selector="showDrop2:" event="editingChanged"/>
      </textField>
      <stackView id="stack" axis="vertical" spacing="12" distribution="fillEqually" alignment="center">
        <view id="arranged1"><tapGesture action="selectType:"/></view>
        <segmentedControl id="segments" selectedSegmentIndex="1">
          <segment title="ID"/>
          <segment title="Passport"/>
        </segmentedControl>
      </stackView>
      <tableView id="table" separatorStyle="none" rowHeight="40">
        <constraint id="tableHeight" attribute="height" constant="40"/>
        <tableViewCell id="cell" class="IDTypeCell" reuseIdentifier="idTypeCell" selectionStyle="none">
          <label id="cellLabel"><constraint attribute="centerY" to="superview"/></label>
          <outlet key="idTypeLabel" target="cellLabel"/>
        </tableViewCell>
      </tableView>
    </view>
    <outlet key="helloText" target="title"/>
    <outlet key="tableViewHeight" target="tableHeight"/>
  </scene>
  <scene id="second" controller="SecondViewController">
    <view/>
  </scene>
</storyboard>
)xml";

// Has two top-level objects: a prototype-style cell that owns an outlet, and a spare view that is
// the target of an outlet with no owner.
constexpr const char* smallNib = R"xml(<nib>
  <tableViewCell id="cell" class="DropDownCell" reuseIdentifier="DropDownCell">
    <label id="optionLabel" font="system 15"/>
    <outlet key="optionLabel" target="optionLabel"/>
  </tableViewCell>
  <view id="spare"/>
  <outlet key="ownerView" target="spare"/>
</nib>
)xml";

std::string propertyText(const Node& node, std::string_view key, std::string_view state = {}) {
  const Property* property = node.property(key, state);
  return property && property->value.asText() ? *property->value.asText() : "<none>";
}

// The name given to parseStoryboard is only used as a prefix in error messages, so any name works
// for a good file.
TEST(DocumentParser, ReadsEveryPartOfASmallStoryboard) {
  const auto result = parseStoryboard(smallStoryboard, "Small.storyboard");
  ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
  const StoryboardDocument& document = result.value();
  ASSERT_EQ(document.scenes.size(), 2u);

  const auto first = document.scene("first");
  ASSERT_TRUE(first.ok());
  const Scene& scene = *first.value();
  EXPECT_EQ(scene.controllerClass, "FirstViewController");
  // A plain <view> element gets the class name UIView, and <label> gets UILabel, when no class
  // attribute is given.
  EXPECT_EQ(scene.view.className, "UIView");
  EXPECT_EQ(scene.view.property("frame")->value.asRect(), gfx::Rect(0, 0, 390, 844));
  EXPECT_EQ(scene.view.property("backgroundColor")->value.asColor(), gfx::Color::whiteColor());
  // The six children are the label, button, image view, text field, stack view and table view, in
  // document order.
  ASSERT_EQ(scene.view.children.size(), 6u);

  const Node* title = scene.node("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->kind, NodeKind::label);
  EXPECT_EQ(title->className, "UILabel");
  EXPECT_EQ(title->line, 5);
  EXPECT_EQ(propertyText(*title, "text"), "Hello\nthere");
  EXPECT_EQ(title->property("font")->value.asFont(),
            (FontDescription{FontDescription::Kind::named, "BR Sonoma Bold", 17}));
  // The rgba() form takes 0 to 255 channels with a fractional alpha, which matches rgb8 with 0.8.
  EXPECT_EQ(title->property("textColor")->value.asColor(), gfx::Color::rgb8(241, 241, 247, 0.8));
  EXPECT_EQ(title->property("numberOfLines")->value.asNumber(), 0);
  EXPECT_EQ(title->property("textAlignment")->value.asEnumeration(), "center");
  EXPECT_EQ(title->property("alpha")->value.asNumber(), 0.5);
  EXPECT_EQ(title->property("tag")->value.asNumber(), 10);
  EXPECT_EQ(title->property("hidden")->value.asBoolean(), true);
  EXPECT_EQ(propertyText(*title, "accessibilityIdentifier"), "first.title");
  // Each value keeps the kind it was parsed as, so asking a font value for text gives nothing.
  EXPECT_FALSE(title->property("font")->value.asText());  // kinds stay apart

  ASSERT_EQ(title->constraints.size(), 2u);
  const ConstraintDescription& top = title->constraints[0];
  EXPECT_EQ(top.id, "titleTop");
  EXPECT_EQ(top.firstItem, "title");
  EXPECT_EQ(top.firstAttribute, layout::LayoutAttribute::top);
  // The target "superview" is resolved when parsing to the id of the enclosing view, here "root".
  // The attribute defaults to the constraint's own attribute when toAttribute is absent.
  EXPECT_EQ(top.secondItem, "root");  // "superview"
  EXPECT_EQ(top.secondAttribute, layout::LayoutAttribute::top);
  EXPECT_EQ(top.constant, 56);
  EXPECT_EQ(top.priority, 750);
  const ConstraintDescription& leading = title->constraints[1];
  EXPECT_EQ(leading.secondItem, "go");
  EXPECT_EQ(leading.secondAttribute, layout::LayoutAttribute::trailing);
  EXPECT_EQ(leading.relation, layout::Relation::greaterThanOrEqual);
  EXPECT_EQ(leading.multiplier, 2);
  EXPECT_EQ(leading.constant, -8);
  // No priority attribute was given, so the value defaults to 1000. No id was given either, so one
  // is generated and is not empty.
  EXPECT_EQ(leading.priority, 1000);
  EXPECT_FALSE(leading.id.empty());

  const Node* go = scene.node("go");
  // Button properties given inside <state> are stored under the state name as well as the key, so
  // looking one up without the state would find nothing.
  EXPECT_EQ(propertyText(*go, "title", "normal"), "Proceed");
  EXPECT_EQ(go->property("titleColor", "normal")->value.asColor(), gfx::Color::whiteColor());
  EXPECT_EQ(propertyText(*go, "title", "highlighted"), "Proceeding");
  EXPECT_EQ(go->property("image", "highlighted")->value.asImageName(), "close");
  EXPECT_EQ(go->property("font")->value.asFont(),
            (FontDescription{FontDescription::Kind::boldSystem, "", 16}));
  ASSERT_EQ(go->actions.size(), 1u);
  EXPECT_EQ(go->actions[0].selector, "proceedAction:");
  EXPECT_EQ(go->actions[0].event, "touchUpInside");
  // A selector ending in ":" marks an action that takes the sender. "closeEntry" below has no
  // colon and does not, while "selectType:" in the stack view does.
  EXPECT_TRUE(go->actions[0].takesSender);
  ASSERT_EQ(go->constraints.size(), 1u);
  // A height constraint given only a constant has no second item.
  EXPECT_FALSE(go->constraints[0].hasSecondItem());

  const Node* logo = scene.node("logo");
  EXPECT_EQ(logo->property("image")->value.asImageName(), "logo");
  EXPECT_EQ(logo->property("renderingMode")->value.asEnumeration(), "alwaysTemplate");
  ASSERT_EQ(logo->gestures.size(), 1u);
  EXPECT_EQ(logo->gestures[0].action, "closeEntry");
  EXPECT_FALSE(logo->gestures[0].takesSender);

  const Node* field = scene.node("field");
  EXPECT_EQ(field->actions[0].event, "editingChanged");
  EXPECT_EQ(field->property("borderStyle")->value.asEnumeration(), "roundedRect");

  const Node* stack = scene.node("stack");
  EXPECT_EQ(stack->property("axis")->value.asEnumeration(), "vertical");
  EXPECT_EQ(stack->property("spacing")->value.asNumber(), 12);
  ASSERT_EQ(stack->children.size(), 2u);
  EXPECT_TRUE(stack->children[0].gestures[0].takesSender);
  // Each <segment> child is gathered into one text-list property called "segments", in order.
  EXPECT_EQ(scene.node("segments")->property("segments")->value.asTextList(),
            (std::vector<std::string>{"ID", "Passport"}));

  const Node* table = scene.node("table");
  ASSERT_EQ(table->children.size(), 1u);
  const Node& cell = table->children[0];
  EXPECT_EQ(cell.className, "IDTypeCell");
  EXPECT_EQ(propertyText(cell, "reuseIdentifier"), "idTypeCell");
  // A prototype cell is a scope of its own, so the scene lookup cannot see the cell's label, while
  // the cell's own find can.
  EXPECT_EQ(scene.node("cellLabel"), nullptr);  // prototypes are scopes of their own
  EXPECT_NE(cell.find("cellLabel"), nullptr);
  // Inside a prototype, "superview" resolves to the cell's id, because the cell is the label's
  // parent.
  EXPECT_EQ(cell.find("cellLabel")->constraints[0].secondItem, "cell");
  ASSERT_EQ(cell.outlets.size(), 1u);
  // Outlets declared inside a cell are owned by that cell's id. Outlets declared at scene level
  // have no owner.
  EXPECT_EQ(cell.outlets[0].owner, "cell");
  EXPECT_EQ(cell.outlets[0].targetKind, OutletTargetKind::node);

  ASSERT_EQ(scene.outlets.size(), 2u);
  EXPECT_FALSE(scene.outlets[0].owner);
  EXPECT_EQ(scene.outlets[0].key, "helloText");
  EXPECT_EQ(scene.outlets[0].target, "title");
  // Outlet targets may be constraints as well as nodes; "tableHeight" is a constraint on the table
  // view, so its kind is constraint.
  EXPECT_EQ(scene.outlets[1].targetKind, OutletTargetKind::constraint);
  EXPECT_EQ(scene.constraint("tableHeight")->constant, 40);
  EXPECT_EQ(scene.constraint("titleTop")->firstItem, "title");

  const auto second = document.scene("second");
  ASSERT_TRUE(second.ok());
  // A root <view> with no id gets a generated id starting with "#", which a written id may not
  // contain.
  EXPECT_TRUE(second.value()->view.id.starts_with("#"));  // generated
}

// A nib's top-level elements become its objects, in document order; outlets at nib level have no
// owner, like scene outlets.
TEST(DocumentParser, ReadsANibWithItsOwnerOutlets) {
  const auto result = parseNib(smallNib, "Cell.nib");
  ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
  ASSERT_EQ(result->objects.size(), 2u);
  const Node& cell = result->objects[0];
  EXPECT_EQ(cell.kind, NodeKind::tableViewCell);
  EXPECT_EQ(cell.className, "DropDownCell");
  ASSERT_EQ(cell.outlets.size(), 1u);
  EXPECT_EQ(cell.outlets[0].owner, "cell");
  EXPECT_EQ(cell.outlets[0].target, "optionLabel");
  ASSERT_EQ(result->outlets.size(), 1u);
  EXPECT_FALSE(result->outlets[0].owner);
  EXPECT_EQ(result->outlets[0].target, "spare");
}

// Asking for an unknown scene returns an error result, not a null pointer, and the message names
// the file and the identifier that was asked for.
TEST(DocumentParser, AMissingSceneIsAnErrorNamingFileAndIdentifier) {
  const auto result = parseStoryboard(smallStoryboard, "Small.storyboard");
  ASSERT_TRUE(result.ok());
  const auto missing = result->scene("capture");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().domain, documentErrorDomain);
  EXPECT_EQ(missing.error().code, static_cast<int>(DocumentErrorCode::missingScene));
  EXPECT_EQ(missing.error().localizedDescription,
            "Small.storyboard: no scene with identifier \"capture\"");
}

// The name field becomes the gtest case name, so each name must be unique and made of letters,
// digits or underscores.
struct BadFile {
  const char* name;
  std::string bytes;
  DocumentErrorCode code;
  const char* message;  // the expected description, "Bad.storyboard:" and the line included
};

std::string scene(const std::string& body, const std::string& outlets = "") {
  return "<storyboard>\n<scene id=\"s\" controller=\"C\">\n<view id=\"root\">\n" + body +
         "\n</view>\n" + outlets + "</scene>\n</storyboard>\n";
}

// Gives an empty string when times is zero or negative.
std::string repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += text;
  return out;
}

// Makes a chain of depth views. Placed inside the scene's root view, the chain is one level deeper
// than depth, which the tooDeep case relies on.
std::string nested(int depth) {
  return repeated("<view>", depth) + repeated("</view>", depth);
}

class DocumentParserRejects : public testing::TestWithParam<BadFile> {};

// Each broken file must fail with exactly the expected code and the full expected description. The
// description is streamed on a code mismatch so the failure shows what the parser actually said.
TEST_P(DocumentParserRejects, WithOneClearError) {
  const BadFile& bad = GetParam();
  const auto result = parseStoryboard(bad.bytes, "Bad.storyboard");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().domain, documentErrorDomain);
  EXPECT_EQ(result.error().code, static_cast<int>(bad.code)) << result.error().localizedDescription;
  EXPECT_EQ(result.error().localizedDescription, bad.message);
}

using C = DocumentErrorCode;
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentParserRejects,
    testing::Values(
        BadFile{"empty", "", C::malformed, "Bad.storyboard: empty file"},
        BadFile{"blank", "  \n\n ", C::malformed, "Bad.storyboard: empty file"},
        BadFile{"truncated", std::string(smallStoryboard).substr(0, 700), C::malformed,
                "Bad.storyboard:12: malformed XML: Error parsing start element tag"},
        BadFile{"notXml", "scene entry", C::malformed, "Bad.storyboard: no root element"},
        BadFile{"trailingData", "<storyboard/><![CDATA[x]]>", C::malformed,
                "Bad.storyboard: text outside the root element"},
        BadFile{"entityDeclarations",
                "<?xml version=\"1.0\"?>\n<!DOCTYPE storyboard [<!ENTITY a \"aaaaaaaaaa\">"
                "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n<storyboard/>",
                C::malformed, "Bad.storyboard:2: document type declarations are not allowed"},
        BadFile{"twoRoots", "<storyboard/><storyboard/>", C::malformed,
                "Bad.storyboard: more than one root element"},
        BadFile{"wrongRoot", "<nib/>", C::unknownElement,
                "Bad.storyboard:1: root element is <nib>, expected <storyboard>"},
        BadFile{"invalidUtf8", "<storyboard>\xff</storyboard>", C::malformed,
                "Bad.storyboard: file is not valid UTF-8"},
        BadFile{"unknownElement", scene("<lable id=\"a\"/>"), C::unknownElement,
                "Bad.storyboard:4: unknown element <lable>"},
        BadFile{"unknownSceneChild",
                "<storyboard><scene id=\"s\" controller=\"C\"><view/><segue/>"
                "</scene></storyboard>",
                C::unknownElement, "Bad.storyboard:1: unknown element <segue> in <scene>"},
        BadFile{"misplacedState", scene("<label><state value=\"normal\"/></label>"),
                C::unknownElement, "Bad.storyboard:4: <state> is not allowed in <label>"},
        BadFile{"cellOutsideTable", scene("<tableViewCell reuseIdentifier=\"x\"/>"),
                C::unknownElement, "Bad.storyboard:4: <tableViewCell> is not allowed in <view>"},
        BadFile{"unknownAttribute", scene("<label colour=\"red\"/>"), C::unknownAttribute,
                "Bad.storyboard:4: unknown attribute \"colour\" on <label>"},
        BadFile{"attributeOfAnotherKind", scene("<view text=\"x\"/>"), C::unknownAttribute,
                "Bad.storyboard:4: unknown attribute \"text\" on <view>"},
        BadFile{"unknownEnumValue", scene("<imageView contentMode=\"sideways\"/>"), C::invalidValue,
                "Bad.storyboard:4: invalid value \"sideways\" for \"contentMode\": expected one "
                "of: scaleToFill, scaleAspectFit, scaleAspectFill, redraw, center, top, bottom, "
                "left, right, topLeft, topRight, bottomLeft, bottomRight"},
        BadFile{"alphaOutOfRange", scene("<view alpha=\"1.5\"/>"), C::invalidValue,
                "Bad.storyboard:4: invalid value \"1.5\" for \"alpha\": expected a number from 0 "
                "to 1"},
        BadFile{"fractionalTag", scene("<view tag=\"1.5\"/>"), C::invalidValue,
                "Bad.storyboard:4: invalid value \"1.5\" for \"tag\": expected a whole number "
                "from -2147483648 to 2147483647"},
        BadFile{"badColour", scene("<view backgroundColor=\"#12345\"/>"), C::invalidValue,
                "Bad.storyboard:4: invalid value \"#12345\" for \"backgroundColor\": expected a "
                "colour (#RRGGBB, #RRGGBBAA, rgb(r, g, b), rgba(r, g, b, a), clear, black, white)"},
        BadFile{"imagePath", scene("<imageView image=\"../secret\"/>"), C::invalidValue,
                "Bad.storyboard:4: invalid value \"../secret\" for \"image\": expected an image "
                "name without a path"},
        BadFile{"unknownEvent", scene("<button><action selector=\"go:\" event=\"tap\"/></button>"),
                C::invalidValue,
                "Bad.storyboard:4: unknown control event \"tap\" (touchUpInside, editingChanged, "
                "valueChanged, ...)"},
        BadFile{"badSelector", scene("<view><tapGesture action=\"go::\"/></view>"), C::invalidValue,
                "Bad.storyboard:4: invalid action name \"go::\" on <tapGesture>"},
        BadFile{"text", scene("<label>Hello</label>"), C::malformed,
                "Bad.storyboard:4: unexpected text inside <label>"},
        BadFile{"noController", "<storyboard><scene id=\"s\"><view/></scene></storyboard>",
                C::missingAttribute,
                "Bad.storyboard:1: <scene> needs the attribute \"controller\""},
        BadFile{"noView", "<storyboard><scene id=\"s\" controller=\"C\"/></storyboard>",
                C::missingAttribute, "Bad.storyboard:1: scene \"s\" has no view"},
        BadFile{"twoViews",
                "<storyboard><scene id=\"s\" controller=\"C\"><view/><view/></scene></storyboard>",
                C::unknownElement,
                "Bad.storyboard:1: a scene holds one root view; <view> is not allowed here"},
        BadFile{"prototypeWithoutIdentifier", scene("<tableView><tableViewCell/></tableView>"),
                C::missingAttribute,
                "Bad.storyboard:4: a prototype cell needs a \"reuseIdentifier\""},
        BadFile{"reservedId", scene("<view id=\"superview\"/>"), C::invalidValue,
                "Bad.storyboard:4: invalid id \"superview\" (letters, digits, \"_\", \"-\", \".\"; "
                "not \"superview\")"},
        BadFile{"duplicateId", scene("<view id=\"a\"/>\n<label id=\"a\"/>"), C::duplicateIdentifier,
                "Bad.storyboard:5: id \"a\" already used on line 4"},
        BadFile{"duplicateScene",
                "<storyboard><scene id=\"s\" controller=\"C\"><view/></scene>\n"
                "<scene id=\"s\" controller=\"D\"><view/></scene></storyboard>",
                C::duplicateIdentifier, "Bad.storyboard:2: scene identifier \"s\" used twice"},
        BadFile{"danglingOutlet", scene("<view id=\"a\"/>", "<outlet key=\"x\" target=\"b\"/>\n"),
                C::danglingReference,
                "Bad.storyboard:6: outlet \"x\" refers to \"b\", which is nothing in its scope"},
        BadFile{"outletIntoPrototype",
                scene("<tableView><tableViewCell reuseIdentifier=\"c\"><label id=\"l\"/>"
                      "</tableViewCell></tableView>",
                      "<outlet key=\"x\" target=\"l\"/>\n"),
                C::danglingReference,
                "Bad.storyboard:6: outlet \"x\" refers to \"l\", which is nothing in its scope"},
        BadFile{"outletConnectedTwice",
                scene("<view id=\"a\"/>",
                      "<outlet key=\"x\" target=\"a\"/>\n<outlet key=\"x\" target=\"root\"/>\n"),
                C::duplicateIdentifier, "Bad.storyboard:7: outlet \"x\" connected twice"},
        BadFile{"danglingConstraint",
                scene("<view id=\"a\">\n<constraint attribute=\"top\" to=\"nowhere\"/>\n</view>"),
                C::danglingReference,
                "Bad.storyboard:5: constraint of \"a\" refers to \"nowhere\", which is no view of "
                "the same tree"},
        BadFile{"constraintToAConstraint",
                scene("<view id=\"a\">\n<constraint id=\"k\" attribute=\"width\" constant=\"1\"/>\n"
                      "<constraint attribute=\"top\" to=\"k\"/>\n</view>"),
                C::danglingReference,
                "Bad.storyboard:6: constraint of \"a\" refers to \"k\", which is no view of the "
                "same tree"},
        BadFile{"rootToSuperview",
                "<storyboard><scene id=\"s\" controller=\"C\"><view>\n"
                "<constraint attribute=\"top\" to=\"superview\"/></view></scene></storyboard>",
                C::danglingReference,
                "Bad.storyboard:2: constraint to the superview of a view that has none"},
        BadFile{"mixedAxes",
                scene("<view><constraint attribute=\"top\" to=\"superview\" "
                      "toAttribute=\"leading\"/></view>"),
                C::invalidValue, "Bad.storyboard:4: constraint relates top to leading"},
        BadFile{"positionAgainstConstant",
                scene("<view><constraint attribute=\"top\" constant=\"4\"/></view>"),
                C::missingAttribute,
                "Bad.storyboard:4: only width and height can be constrained to a constant alone"},
        BadFile{"priorityOutOfRange",
                scene("<view><constraint attribute=\"width\" constant=\"4\" priority=\"0\"/>"
                      "</view>"),
                C::invalidValue,
                "Bad.storyboard:4: invalid value \"0\" for \"priority\": expected a number from 1 "
                "to 1000"},
        BadFile{"viewInState",
                scene("<button><state value=\"normal\" title=\"Go\"><view/></state></button>"),
                C::unknownElement, "Bad.storyboard:4: <view> is not allowed in <state>"},
        BadFile{"childOfOutlet",
                scene("<view id=\"a\"/>", "<outlet key=\"x\" target=\"a\"><outlet/></outlet>\n"),
                C::unknownElement, "Bad.storyboard:6: <outlet> is not allowed in <outlet>"},
        BadFile{"childOfAction",
                scene("<button><action selector=\"go\" event=\"touchUpInside\"><x/></action>"
                      "</button>"),
                C::unknownElement, "Bad.storyboard:4: <x> is not allowed in <action>"},
        BadFile{"childOfTapGesture",
                scene("<view><tapGesture action=\"go\"><view/></tapGesture></view>"),
                C::unknownElement, "Bad.storyboard:4: <view> is not allowed in <tapGesture>"},
        BadFile{"childOfSegment",
                scene("<segmentedControl><segment title=\"a\"><segment/></segment>"
                      "</segmentedControl>"),
                C::unknownElement, "Bad.storyboard:4: <segment> is not allowed in <segment>"},
        BadFile{"childOfConstraint",
                scene("<view><constraint attribute=\"width\" constant=\"1\">\n<label/></constraint>"
                      "</view>"),
                C::unknownElement, "Bad.storyboard:5: <label> is not allowed in <constraint>"},
        BadFile{"textInState", scene("<button><state value=\"normal\">Go</state></button>"),
                C::malformed, "Bad.storyboard:4: unexpected text inside <state>"},
        BadFile{"undeclaredEntity", scene("<label text=\"&nbsp;x\"/>"), C::malformed,
                "Bad.storyboard:4: unknown reference \"&nbsp;\" in \"text\" on <label>"},
        BadFile{"entityInLeaf",
                scene("<button><state value=\"normal\" title=\"&copy;\"/></button>"), C::malformed,
                "Bad.storyboard:4: unknown reference \"&copy;\" in \"title\" on <state>"},
        BadFile{"bareAmpersand", scene("<label text=\"Fish & chips\"/>"), C::malformed,
                "Bad.storyboard:4: unknown reference \"&\" in \"text\" on <label>"},
        BadFile{"nulCharacterReference", scene("<label text=\"a&#0;b\"/>"), C::malformed,
                "Bad.storyboard:4: unknown reference \"&#0;\" in \"text\" on <label>"},
        BadFile{"tooDeep", scene(nested(maximumNodeDepth)), C::malformed,
                "Bad.storyboard:4: views nested deeper than 64 levels"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Built only here: large inputs in the table above would be made in every test process.
TEST(DocumentParser, RefusesOversizedFilesAndSurvivesDeepXml) {
  // One byte over maximumDocumentSize, made only of spaces: the expected message gives 8388609
  // against a limit of 8388608. The result is tooLarge, not "empty file", so the size check comes
  // before the blank check.
  const auto huge = parseStoryboard(std::string(maximumDocumentSize + 1, ' '), "Bad.storyboard");
  ASSERT_FALSE(huge.ok());
  EXPECT_EQ(huge.error().code, static_cast<int>(DocumentErrorCode::tooLarge));
  EXPECT_EQ(huge.error().localizedDescription,
            "Bad.storyboard: file of 8388609 bytes is larger than 8388608");
  const auto deep = parseStoryboard(
      "<storyboard>" + repeated("<a>", 1000000) + repeated("</a>", 1000000) + "</storyboard>",
      "Bad.storyboard");
  ASSERT_FALSE(deep.ok());
  EXPECT_EQ(deep.error().localizedDescription,
            "Bad.storyboard:1: unknown element <a> in <storyboard>");
}

// The five predefined entities are decoded, and so are decimal and hex character references: &#10;
// gives a newline, &#x41; gives "A" and &#233; gives "é". Text inside a comment is skipped, so its
// "&anything;" is not treated as a reference.
TEST(DocumentParser, PredefinedEntitiesAndCharacterReferencesAreRead) {
  const auto result =
      parseStoryboard(scene("<label id=\"l\" text=\"&amp;&lt;&gt;&quot;&apos;&#10;&#x41;&#233;\"/>"
                            "<!-- comments may hold &anything; -->"),
                      "Good.storyboard");
  ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
  EXPECT_EQ(propertyText(*result->scene("s").value()->node("l"), "text"), "&<>\"'\nAé");
}

// Nib errors are prefixed with the nib's name and line, just as storyboard errors are.
TEST(DocumentParser, NibErrorsNameTheNib) {
  const auto dangling =
      parseNib("<nib>\n<view id=\"a\"/>\n<outlet key=\"x\" target=\"b\"/>\n</nib>", "Cell.nib");
  ASSERT_FALSE(dangling.ok());
  EXPECT_EQ(dangling.error().localizedDescription,
            "Cell.nib:3: outlet \"x\" refers to \"b\", which is nothing in its scope");
  // Each top-level object in a nib is a separate tree, so a constraint from the second view to
  // view "a" is a dangling reference.
  const auto acrossTrees = parseNib(
      "<nib>\n<view id=\"a\"/>\n<view><constraint attribute=\"top\" to=\"a\"/></view>\n</nib>",
      "Cell.nib");
  ASSERT_FALSE(acrossTrees.ok());
  EXPECT_EQ(acrossTrees.error().code, static_cast<int>(DocumentErrorCode::danglingReference));
  // A <storyboard> root and an empty file are both rejected by parseNib.
  EXPECT_FALSE(parseNib("<storyboard/>", "Cell.nib").ok());
  EXPECT_FALSE(parseNib("", "Cell.nib").ok());
}

// Five thousand labels, each with its own constraint, stay under the size limit. The last one
// keeps its constant of 4999, so no entry is dropped or reordered.
TEST(DocumentParser, ALargeValidFileParses) {
  std::string body;
  for (int i = 0; i < 5000; ++i) {
    body += "<label id=\"l" + std::to_string(i) + "\" text=\"Row " + std::to_string(i) +
            "\"><constraint attribute=\"top\" to=\"superview\" constant=\"" + std::to_string(i) +
            "\"/></label>\n";
  }
  const auto result = parseStoryboard(scene(body), "Large.storyboard");
  ASSERT_TRUE(result.ok()) << result.error().localizedDescription;
  const Scene& parsed = *result->scene("s").value();
  ASSERT_EQ(parsed.view.children.size(), 5000u);
  EXPECT_EQ(parsed.node("l4999")->constraints[0].constant, 4999);
}

}  // namespace
}  // namespace platform::ui::storyboard
