/*
 * Builds a fixed screen in a window from absolute frames, with no constraints, sized for a 390 by
 * 844 point window. At the top are a title and a hint. Below them are five cards, each with a
 * tinted icon, a name, a subtitle and a chevron button. A bottom bar holds a pill-shaped proceed
 * button with a spinner over it and a half-transparent caption. One icon image is made once and
 * shared by all five image views.
 */
#include "bench/SampleScreen.h"

#include <string>

#include "platform/gfx/ImageContext.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace kdbench {

using namespace platform;
using gfx::Color;
using gfx::Rect;

namespace {
// Draws a 24-point image at scale 3: a 20-point rounded square with radius 10 and a white vertical
// bar in it. Returns null if the context or the image cannot be made.
std::shared_ptr<const gfx::Image> icon() {
  auto context = gfx::ImageContext::begin({24, 24}, false, 3);
  if (!context)
    return nullptr;
  context->canvas()->fill(gfx::BezierPath::roundedRect(Rect(2, 2, 20, 20), 10), Color::black());
  context->canvas()->fill(Rect(10, 6, 4, 12), Color::whiteColor());
  auto image = context->image();
  // Template mode lets each image view's tint colour the shape in place of the black it was drawn
  // in.
  return image ? image->withRenderingMode(gfx::RenderingMode::alwaysTemplate) : nullptr;
}

// Every label made here wraps within its frame, because numberOfLines is 0.
std::shared_ptr<ui::Label> label(const std::string& text, const Rect& frame, double size,
                                 Color color) {
  auto view = ui::Label::make(frame);
  view->setText(text);
  view->setFont(gfx::Font::systemFont(size));
  view->setTextColor(color);
  view->setNumberOfLines(0);
  return view;
}
}  // namespace

void buildSampleScreen(const std::shared_ptr<ui::Window>& window) {
  const Color accent = Color::rgb8(0x1f, 0x4e, 0xd8);
  window->setBackgroundColor(Color::rgb8(0xf2, 0xf3, 0xf7));
  auto title = label("Select ID type", Rect(24, 60, 342, 40), 28, Color::black());
  // Replaces the regular font the helper set with a bold one of the same size.
  title->setFont(gfx::Font::boldSystemFont(28));
  window->addSubview(title);
  window->addSubview(label("Choose the document you want to scan. Keep it flat and well lit.",
                           Rect(24, 104, 342, 44), 15, Color::darkGray()));
  const auto image = icon();
  const char* names[] = {"ID card", "Passport", "Driving licence", "Residence permit",
                         "Other document"};
  for (int i = 0; i < 5; ++i) {
    // Cards are 88 points tall and spaced every 104, leaving 16-point gaps. The fifth card spans
    // 584 to 672, clear of the bar at 720.
    auto card = ui::View::make(Rect(24, 168 + i * 104, 342, 88));
    card->setBackgroundColor(Color::whiteColor());
    card->layer().setCornerRadius(12);
    card->layer().setShadowColor(Color::darkGray());
    card->layer().setShadowOpacity(0.4);
    card->layer().setShadowRadius(8);
    card->layer().setShadowOffset({0, 2});
    auto symbol = ui::ImageView::make(image);
    // Centred vertically in the 88-point card: 28 + 32 + 28.
    symbol->setFrame(Rect(16, 28, 32, 32));
    symbol->setTintColor(accent);
    card->addSubview(symbol);
    card->addSubview(label(names[i], Rect(64, 16, 200, 24), 17, Color::black()));
    card->addSubview(label("Front and back", Rect(64, 44, 200, 20), 13, Color::darkGray()));
    auto chevron = ui::Button::make();
    // Spans 286 to 326 in the 342-point card, leaving 16 points on the right.
    chevron->setFrame(Rect(286, 26, 40, 36));
    chevron->setTitle("›", ui::ControlState::normal);
    chevron->titleLabel()->setFont(gfx::Font::boldSystemFont(26));
    card->addSubview(chevron);
    window->addSubview(card);
  }
  // 720 + 124 = 844, so the bar reaches the bottom of the 844-point window.
  auto bar = ui::View::make(Rect(0, 720, 390, 124));
  bar->setBackgroundColor(Color::whiteColor());
  bar->layer().setShadowOpacity(0.15);
  bar->layer().setShadowRadius(6);
  auto proceed = ui::Button::make();
  proceed->setFrame(Rect(24, 20, 342, 52));
  proceed->setBackgroundColor(accent);
  // A radius of half the 52-point height rounds the ends fully.
  proceed->layer().setCornerRadius(26);
  proceed->setTitle("Proceed", ui::ControlState::normal);
  proceed->setTitleColor(Color::whiteColor(), ui::ControlState::normal);
  proceed->titleLabel()->setFont(gfx::Font::boldSystemFont(18));
  proceed->setAccessibilityIdentifier("proceed");
  bar->addSubview(proceed);
  auto spinner = ui::ActivityIndicatorView::make();
  // Inside the bar's coordinates this centre falls on the proceed button's right end. The spinner
  // is added after the button, so it sits above it.
  spinner->setCenter({330, 46});
  spinner->setColor(Color::whiteColor());
  spinner->startAnimating();
  bar->addSubview(spinner);
  auto faded = label("Powered by Kandorell", Rect(24, 84, 342, 20), 12, Color::black());
  faded->setAlpha(0.5);
  faded->setTextAlignment(gfx::TextAlignment::center);
  bar->addSubview(faded);
  window->addSubview(bar);
}

}  // namespace kdbench
