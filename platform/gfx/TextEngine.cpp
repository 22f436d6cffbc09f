/*
 * Owns the process-wide pango context over fontconfig and resolves font names to faces. findFace
 * and fontsChanged share the faces_ cache under the engine's recursive lock. fontsChanged empties
 * that cache and bumps generation_ so that layouts cached against older fonts can be dropped.
 */
#include "platform/gfx/TextEngine.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cmath>

namespace platform::gfx {

namespace {

std::optional<TextEngine::FoundFace> listFace(const char* property, const std::string& name) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, property, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                                          FC_POSTSCRIPT_NAME, FC_FILE, nullptr);
  // Lists installed fonts whose property exactly equals name; when several match, the first one
  // listed is used.
  FcFontSet* found = FcFontList(nullptr, pattern, objects);
  std::optional<TextEngine::FoundFace> face;
  if (found && found->nfont > 0) {
    FcPattern* match = found->fonts[0];
    FcChar8* postScript = nullptr;
    FcChar8* family = nullptr;
    FcPatternGetString(match, FC_POSTSCRIPT_NAME, 0, &postScript);
    FcPatternGetString(match, FC_FAMILY, 0, &family);
    // Pango converts fontconfig's weight, slant and width into its own enum values, which are
    // stored as ints in Font::Face so that describe can cast them back.
    PangoFontDescription* description = pango_fc_font_description_from_pattern(match, FALSE);
    Font::Face f{pango_font_description_get_family(description),
                 int(pango_font_description_get_weight(description)),
                 int(pango_font_description_get_style(description)),
                 int(pango_font_description_get_stretch(description))};
    pango_font_description_free(description);
    // Falls back to the requested name when fontconfig has no PostScript name, and to pango's
    // family when it has no family.
    face = TextEngine::FoundFace{postScript ? reinterpret_cast<const char*>(postScript) : name,
                                 family ? reinterpret_cast<const char*>(family) : f.family, f};
  }
  if (found)
    FcFontSetDestroy(found);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return face;
}

}  // namespace

TextEngine& TextEngine::shared() {
  // Allocated and never deleted, so the engine stays valid even while statics are destroyed at
  // exit.
  static TextEngine* engine = new TextEngine();
  return *engine;
}

TextEngine::TextEngine() {
  FcInit();
  fontMap_ = pango_cairo_font_map_new();
  context_ = pango_font_map_create_context(fontMap_);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  // Unhinted metrics and unrounded glyph positions keep text widths proportional to point size.
  pango_context_set_round_glyph_positions(context_, FALSE);
}

PangoFontDescription* TextEngine::describe(const Font& font) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, font.face().family.c_str());
  pango_font_description_set_weight(d, PangoWeight(font.face().weight));
  pango_font_description_set_style(d, PangoStyle(font.face().style));
  pango_font_description_set_stretch(d, PangoStretch(font.face().stretch));
  // Our units are points; one point is one unit of the canvas before its scale.
  const double size = std::isfinite(font.pointSize()) ? font.pointSize() : 0;
  // The absolute size is in pango units, so 12 points gives 12 × 1024 = 12288. A non-finite or
  // tiny size is raised to one unit so that pango always gets a positive size.
  pango_font_description_set_absolute_size(d, std::max(1.0, size * PANGO_SCALE));
  return d;
}

std::optional<TextEngine::FoundFace> TextEngine::findFace(const std::string& name) {
  auto lock = this->lock();
  const auto cached = faces_.find(name);
  if (cached != faces_.end())
    return cached->second;
  // Tries the PostScript name first and then the full name. A miss is cached too, as nullopt,
  // until fontsChanged.
  auto face = listFace(FC_POSTSCRIPT_NAME, name);
  if (!face)
    face = listFace(FC_FULLNAME, name);
  faces_[name] = face;
  return face;
}

void TextEngine::fontsChanged() {
  auto lock = this->lock();
  faces_.clear();
  pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap_));
  pango_context_changed(context_);
  ++generation_;
}

}  // namespace platform::gfx
