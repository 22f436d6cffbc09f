#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::gfx {

// A font face at a size in points. Fonts are found by PostScript name (or full name) among the
// installed fonts and those registered with `FontManager`.
class Font {
 public:
  // DejaVu Sans (Book, and Bold), or the generic sans-serif face when it is not installed.
  static Font systemFont(double size);
  static Font boldSystemFont(double size);
  // Absent when no installed or registered font has that name.
  static std::optional<Font> named(std::string_view name, double size);

  // The PostScript name.
  const std::string& fontName() const { return fontName_; }
  const std::string& familyName() const { return familyName_; }
  double pointSize() const { return pointSize_; }
  Font withSize(double size) const;

  // In points, from the font's own metrics.
  double ascender() const;
  double descender() const;  // negative below the baseline
  double lineHeight() const;

  // How the text layout asks for this face: family, weight, style and stretch as the layout
  // engine numbers them.
  struct Face {
    std::string family;
    int weight = 400;
    int style = 0;
    int stretch = 4;
    friend bool operator==(const Face&, const Face&) = default;
  };
  const Face& face() const { return face_; }

  friend bool operator==(const Font&, const Font&) = default;

 private:
  Font(std::string fontName, std::string familyName, Face face, double size);
  std::string fontName_;
  std::string familyName_;
  Face face_;
  double pointSize_;
};

}  // namespace platform::gfx
