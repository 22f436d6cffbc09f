#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

typedef struct _PangoLayout PangoLayout;

namespace platform::gfx {

enum class TextAlignment { natural, left, center, right };

// A string laid out in a font: one line per paragraph when `width` is 0 (or not a positive
// number), else wrapped at `width` points. At most `numberOfLines` lines (0: no limit); text
// that does not fit ends in an ellipsis. Layouts are immutable and cached: the same arguments
// give the same layout.
class TextLayout {
 public:
  static std::shared_ptr<const TextLayout> make(std::string_view text, const Font& font,
                                                double width = 0, int numberOfLines = 0,
                                                TextAlignment alignment = TextAlignment::natural);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // The size the text takes, in points (zero width for an empty text, one line high).
  Size size() const { return size_; }
  int lineCount() const { return lineCount_; }
  // Where the text's box starts: past 0 when it is aligned inside a given width.
  double originX() const { return originX_; }

  // Only while holding the text engine's lock.
  PangoLayout* pangoLayout() const { return layout_; }

 private:
  explicit TextLayout(PangoLayout* layout);
  PangoLayout* layout_;
  Size size_;
  int lineCount_ = 0;
  double originX_ = 0;
};

}  // namespace platform::gfx
