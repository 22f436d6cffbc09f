#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/gfx/Font.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoFontDescription PangoFontDescription;

namespace platform::gfx {

// The process's one text engine: a pango font map over fontconfig and a context whose metrics
// scale linearly (no hinting), so text measured in points draws the same at any scale. Pango is
// not thread-safe: hold `lock()` around every use of it.
class TextEngine {
 public:
  struct FoundFace {
    std::string fontName;
    std::string familyName;
    Font::Face face;
  };

  static TextEngine& shared();
  std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(mutex_); }

  PangoContext* context() { return context_; }
  // A new description of `font`; the caller frees it.
  static PangoFontDescription* describe(const Font& font);

  // The installed or registered face with this PostScript name (or full name).
  std::optional<FoundFace> findFace(const std::string& name);
  // Makes fonts added to fontconfig visible and forgets what was measured before.
  void fontsChanged();
  // Bumped by `fontsChanged`; cached layouts of an older generation are stale.
  unsigned generation() const { return generation_; }

 private:
  TextEngine();
  std::recursive_mutex mutex_;
  PangoFontMap* fontMap_;
  PangoContext* context_;
  std::map<std::string, std::optional<FoundFace>> faces_;
  unsigned generation_ = 0;
};

}  // namespace platform::gfx
