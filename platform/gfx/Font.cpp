/*
 * Builds `Font` values from faces that `TextEngine` finds by name, falling back to a generic
 * sans-serif face. Every metric is queried from Pango on each call, with the shared engine locked;
 * nothing is cached.
 */
#include "platform/gfx/Font.h"

#include <pango/pango.h>

#include "platform/gfx/TextEngine.h"

namespace platform::gfx {

namespace {

Font::Face genericSans(bool bold) {
  // Style 0 and stretch 4 match `Face`'s defaults; only the weight differs.
  return {"sans-serif", bold ? 700 : 400, 0, 4};
}

struct Metrics {
  double ascent, descent;
};

Metrics metricsOf(const Font& font) {
  TextEngine& engine = TextEngine::shared();
  // The engine's shared Pango context is used only while the lock is held.
  auto lock = engine.lock();
  PangoFontDescription* d = TextEngine::describe(font);
  PangoFontMetrics* m = pango_context_get_metrics(engine.context(), d, nullptr);
  // Pango reports metrics in units of `PANGO_SCALE`.
  const Metrics metrics{pango_font_metrics_get_ascent(m) / double(PANGO_SCALE),
                        pango_font_metrics_get_descent(m) / double(PANGO_SCALE)};
  pango_font_metrics_unref(m);
  pango_font_description_free(d);
  return metrics;
}

}  // namespace

Font::Font(std::string fontName, std::string familyName, Face face, double size)
    : fontName_(std::move(fontName)),
      familyName_(std::move(familyName)),
      face_(std::move(face)),
      pointSize_(size) {}

Font Font::systemFont(double size) {
  if (auto font = named("DejaVuSans", size))
    return *font;
  return Font("sans-serif", "sans-serif", genericSans(false), size);
}

Font Font::boldSystemFont(double size) {
  if (auto font = named("DejaVuSans-Bold", size))
    return *font;
  return Font("sans-serif-bold", "sans-serif", genericSans(true), size);
}

std::optional<Font> Font::named(std::string_view name, double size) {
  const auto found = TextEngine::shared().findFace(std::string(name));
  if (!found)
    return std::nullopt;
  return Font(found->fontName, found->familyName, found->face, size);
}

Font Font::withSize(double size) const {
  return Font(fontName_, familyName_, face_, size);
}

double Font::ascender() const {
  return metricsOf(*this).ascent;
}

double Font::descender() const {
  // Pango's descent is positive, so it is negated to lie below the baseline.
  return -metricsOf(*this).descent;
}

double Font::lineHeight() const {
  const Metrics m = metricsOf(*this);
  return m.ascent + m.descent;
}

}  // namespace platform::gfx
