/*
 * Builds pango layouts for a text in a given font, width, line limit and alignment, and caches
 * them by all of these so that repeated measuring reuses one layout. The cache lives inside make
 * under the text engine's lock and is emptied whenever the engine's generation changes or the
 * cache reaches 512 entries. Each TextLayout owns its PangoLayout and reads its measurements once,
 * at construction.
 */
#include "platform/gfx/TextLayout.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <map>
#include <sstream>

#include "platform/gfx/TextEngine.h"

namespace platform::gfx {

namespace {

constexpr std::size_t kCacheLimit = 512;

PangoAlignment pangoAlignment(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::center:
      return PANGO_ALIGN_CENTER;
    case TextAlignment::right:
      return PANGO_ALIGN_RIGHT;
    // Natural alignment is treated the same as left.
    case TextAlignment::natural:
    case TextAlignment::left:
      break;
  }
  return PANGO_ALIGN_LEFT;
}

std::string cacheKey(std::string_view text, const Font& font, double width, int lines,
                     TextAlignment alignment) {
  std::ostringstream key;
  // Seventeen significant digits keep distinct doubles from sharing a key.
  key.precision(17);
  key << font.face().family << '\n'
      << font.face().weight << ' ' << font.face().style << ' ' << font.face().stretch << ' '
      << font.pointSize() << ' ' << width << ' ' << lines << ' ' << int(alignment) << '\n'
      << text;
  return key.str();
}

// Pango limits lines per paragraph; the limit here is on all lines, so cut at the bottom of the
// last line allowed.
void limitLines(PangoLayout* layout, int numberOfLines) {
  if (numberOfLines <= 0 || pango_layout_get_line_count(layout) <= numberOfLines)
    return;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  for (int i = 1; i < numberOfLines; ++i)
    pango_layout_iter_next_line(iter);
  int top = 0, bottom = 0;
  pango_layout_iter_get_line_yrange(iter, &top, &bottom);
  pango_layout_iter_free(iter);
  // A positive height in pango units cuts the whole layout at the bottom of line numberOfLines.
  // This replaces the per-paragraph negative height that make set just before.
  pango_layout_set_height(layout, bottom);
}

}  // namespace

std::shared_ptr<const TextLayout> TextLayout::make(std::string_view text, const Font& font,
                                                   double width, int numberOfLines,
                                                   TextAlignment alignment) {
  static std::map<std::string, std::shared_ptr<const TextLayout>> cache;
  static unsigned cacheGeneration = 0;

  TextEngine& engine = TextEngine::shared();
  auto lock = engine.lock();
  // Clearing the whole map keeps memory bounded; layouts already handed out stay alive through
  // their shared pointers.
  if (cacheGeneration != engine.generation() || cache.size() >= kCacheLimit) {
    cache.clear();
    cacheGeneration = engine.generation();
  }
  const bool bounded = std::isfinite(width) && width > 0;
  // An unbounded width is stored as 0 so that all such requests share one key; no width is set for
  // them, so their lines do not wrap.
  if (!bounded)
    width = 0;
  numberOfLines = std::max(0, numberOfLines);
  std::string key = cacheKey(text, font, width, numberOfLines, alignment);
  if (auto found = cache.find(key); found != cache.end())
    return found->second;

  PangoLayout* layout = pango_layout_new(engine.context());
  PangoFontDescription* description = TextEngine::describe(font);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  // Pango takes UTF-8 only; invalid bytes become replacement characters.
  gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
  pango_layout_set_text(layout, valid, -1);
  g_free(valid);
  pango_layout_set_alignment(layout, pangoAlignment(alignment));
  if (bounded) {
    // The width is in pango units, capped at 1e9 so that a huge width still fits in an int.
    pango_layout_set_width(layout, int(std::min(width * PANGO_SCALE, 1e9)));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  if (numberOfLines > 0) {
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    // A negative height limits the lines of each paragraph; limitLines then enforces the total
    // across all paragraphs.
    pango_layout_set_height(layout, -numberOfLines);
    limitLines(layout, numberOfLines);
  }
  auto made = std::shared_ptr<const TextLayout>(new TextLayout(layout));
  cache.emplace(std::move(key), made);
  return made;
}

TextLayout::TextLayout(PangoLayout* layout) : layout_(layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  // The logical extents are divided back into points; x can be nonzero, for example when lines are
  // centred within a set width.
  size_ = {logical.width / double(PANGO_SCALE), logical.height / double(PANGO_SCALE)};
  originX_ = logical.x / double(PANGO_SCALE);
  lineCount_ = pango_layout_get_line_count(layout_);
}

TextLayout::~TextLayout() {
  // Pango is not thread-safe, so the unref runs under the engine lock. Because the mutex is
  // recursive, make can clear its cache and destroy layouts while already holding it.
  auto lock = TextEngine::shared().lock();
  g_object_unref(layout_);
}

}  // namespace platform::gfx
