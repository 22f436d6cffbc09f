#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/BezierPath.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextLayout.h"

struct _cairo;
struct _cairo_surface;

namespace platform::gfx {

// How drawn pixels (S) combine with those already there (D); premultiplied.
enum class BlendMode {
  normal,    // S + D·(1 − Sa)
  sourceIn,  // S·Da
  copy,      // S
  clear,     // 0
};

// A drawing surface of a fixed pixel size, transparent at first; cairo underneath. Coordinates
// start in pixels with the origin at the top left; transforms and clips hold until `restore`.
// Fills affect only their shape and images only their rectangle, whatever the blend mode; a
// stroke or text under `sourceIn` affects the rectangle around it. Not thread-safe: one thread at a
// time.
class Canvas {
 public:
  // Absent (with a reason in `error` when given) for a size a bitmap may not have.
  static std::unique_ptr<Canvas> make(int pixelWidth, int pixelHeight,
                                      std::string* error = nullptr);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }

  // Saves and restores the transform, the clip, the alpha and the blend mode.
  void save();
  void restore();

  // `transform` is applied to coordinates before the current transform. A transform that cannot
  // be inverted makes nothing draw until the matching `restore`.
  void concatenate(const AffineTransform& transform);
  void translate(double x, double y) { concatenate(AffineTransform::translation(x, y)); }
  void scale(double sx, double sy) { concatenate(AffineTransform::scale(sx, sy)); }
  AffineTransform transform() const;

  void clip(const Rect& rect);
  void clip(const BezierPath& path);

  // Multiplies the alpha of everything drawn afterwards.
  void setAlpha(double alpha);
  double alpha() const { return states_.back().alpha; }
  void setBlendMode(BlendMode mode);
  BlendMode blendMode() const { return states_.back().blendMode; }

  // Draws everything up to the matching end on its own, then composites it at `alpha` (how a
  // layer's opacity applies to the layer as a whole).
  void beginTransparencyLayer();
  void endTransparencyLayer(double alpha);

  void fill(const Rect& rect, const Color& color);
  void fill(const BezierPath& path, const Color& color);
  void stroke(const BezierPath& path, const Color& color, double lineWidth);

  // The shadow `path` would cast if filled: moved by `offset`, blurred over about `blurRadius`
  // (a Gaussian of deviation blurRadius / 2), in `color`. Path, offset and radius are in the
  // current units.
  void drawShadow(const BezierPath& path, const Color& color, Size offset, double blurRadius);

  // The image stretched over `rect` (bilinear), upright whatever its orientation. An
  // always-template image is painted in `tint` when one is given.
  void drawImage(const Image& image, const Rect& rect,
                 const std::optional<Color>& tint = std::nullopt);

  // The layout's box with its top left at `origin` (text aligned inside a given width starts
  // at origin.x + layout.originX()).
  void drawText(const TextLayout& layout, Point origin, const Color& color);

  // A copy of the pixels drawn so far.
  std::shared_ptr<const Bitmap> makeBitmap() const;

 private:
  struct State {
    double alpha = 1;
    BlendMode blendMode = BlendMode::normal;
  };
  Canvas(_cairo_surface* surface, _cairo* cairo, int width, int height);
  void setSource(const Color& color);
  void fillCurrentPath(const Color& color);

  _cairo_surface* surface_;
  _cairo* cairo_;
  int width_;
  int height_;
  std::vector<State> states_{State{}};
};

}  // namespace platform::gfx
