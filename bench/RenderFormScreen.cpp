// Writes a form screen laid out by constraints as a PNG through the headless shell: a stack with
// a title and two text fields, a table of choices, and the keyboard up for the first field.
// render-form-screen OUT.png
#include <cstdio>
#include <memory>
#include <string>

#include "platform/shell/HeadlessShell.h"
#include "platform/ui/Label.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace {

using namespace platform;
using ui::layout::LayoutConstraint;

// Returns 30 rows for any section, each labelled with its row number.
class Choices : public ui::TableViewDataSource {
 public:
  int numberOfRowsInSection(ui::TableView&, int) override { return 30; }
  std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& table,
                                                  ui::IndexPath indexPath) override {
    // The cell comes from makeChoiceCell, registered under the same identifier. The cast relies on
    // that cell giving tag 1 only to its Label.
    auto cell = table.dequeueReusableCell("Choice", indexPath);
    auto label = std::static_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(1));
    // Rows count from 0, so the first row reads "Choice 1".
    label->setText("Choice " + std::to_string(indexPath.row + 1));
    return cell;
  }
};

// The factory the table calls for new "Choice" cells. It pins the label 16 points in from the
// content view's leading edge and centres it vertically; its width comes from the label itself.
std::shared_ptr<ui::TableViewCell> makeChoiceCell() {
  auto cell = ui::TableViewCell::make();
  auto label = ui::Label::make();
  label->setTag(1);
  // With translation off, only the explicit constraints place the label.
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  cell->contentView()->addSubview(label);
  LayoutConstraint::activate(
      {label->leadingAnchor().constraintEqualTo(cell->contentView()->leadingAnchor(), 16),
       label->centerYAnchor().constraintEqualTo(cell->contentView()->centerYAnchor())});
  return cell;
}

// Gives each field a fixed 50-point height; its width is left to the stack it goes into.
std::shared_ptr<ui::TextField> makeField(const char* placeholder) {
  auto field = ui::TextField::make();
  field->setPlaceholder(placeholder);
  field->setBorderStyle(ui::TextFieldBorderStyle::roundedRect);
  field->heightAnchor().constraintEqualToConstant(50)->setActive(true);
  return field;
}

}  // namespace

// Exits with 2 on missing arguments, 1 when the snapshot cannot be written, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  shell::HeadlessShell shell({390, 844}, 2);
  auto root = shell.window();
  root->setBackgroundColor(gfx::Color{0.95, 0.95, 0.97, 1});

  auto title = ui::Label::make();
  title->setText("Your document");
  title->setFont(gfx::Font::boldSystemFont(28));
  auto hint = ui::Label::make();
  // Zero lines lets the hint wrap onto as many lines as the form's width needs.
  hint->setNumberOfLines(0);
  hint->setText("Type your names as they stand on the document, then choose its kind below.");
  auto first = makeField("First name");
  auto last = makeField("Last name");
  auto names = ui::StackView::make({first, last});
  names->setSpacing(8);
  // fillEqually gives the two fields equal extent along the stack's axis.
  names->setDistribution(ui::layout::StackDistribution::fillEqually);
  auto form = ui::StackView::make({title, hint, names});
  form->setAxis(ui::layout::LayoutAxis::vertical);
  form->setSpacing(12);
  form->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(form);

  auto table = ui::TableView::make();
  table->layer().setCornerRadius(10);
  // Kept in main's scope until the snapshot is written.
  auto choices = std::make_shared<Choices>();
  table->registerCell("Choice", makeChoiceCell);
  table->setDataSource(choices);
  table->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(table);

  // The form is inset 20 points on each side and 60 from the top. The table fills the space from
  // 20 below the form to 40 above the bottom, so its height follows the form's.
  LayoutConstraint::activate({
      form->topAnchor().constraintEqualTo(root->topAnchor(), 60),
      form->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 20),
      form->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -20),
      table->topAnchor().constraintEqualTo(form->bottomAnchor(), 20),
      table->leadingAnchor().constraintEqualTo(form->leadingAnchor()),
      table->trailingAnchor().constraintEqualTo(form->trailingAnchor()),
      table->bottomAnchor().constraintEqualTo(root->bottomAnchor(), -40),
  });

  // Lets the shell run layout before the drag and tap, which depend on where the views ended up.
  shell.advance(std::chrono::milliseconds(100));
  // A 150-point upward drag in the middle of the 390-point width scrolls the table.
  shell.drag({195, 600}, {195, 450});
  table->flashScrollIndicators();
  // Converts the field's bounds with a null target, so the tap lands on the field's middle
  // wherever layout put it.
  const gfx::Rect field = first->convert(first->bounds(), nullptr);
  shell.tap({field.midX(), field.midY()});
  // The tap focuses the first field, which brings the keyboard up, and the typed text appears in
  // it.
  shell.type("Ana");
  std::string error;
  if (!shell.writeSnapshot(argv[1], &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
