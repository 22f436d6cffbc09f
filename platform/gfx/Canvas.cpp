/*
 * Implements `Canvas` on a cairo ARGB32 image surface and its context, alongside a stack of
 * `State` entries that hold the alpha and blend mode cairo does not track. `save`/`restore` and
 * transparency layers push and pop cairo's state and that stack together, so `states_.back()`
 * always describes the current drawing. Each drawing call first rejects non-finite input, builds a
 * cairo path with `addPath` and sets a source whose alpha is scaled by the canvas alpha. Under
 * `sourceIn`, a clip confines cairo's unbounded "in" operator. Shadows are drawn into a separate
 * blurred A8 mask, and `makeBitmap` copies the surface out into a packed `Bitmap`.
 */
#include "platform/gfx/Canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx/ShadowBlur.h"
#include "platform/gfx/TextEngine.h"

namespace platform::gfx {

namespace {

// Non-finite values are rejected before they reach cairo.
bool isFinite(const Rect& r) {
  return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
         std::isfinite(r.size.height);
}

bool isFinite(const BezierPath& path) {
  for (const auto& e : path.elements()) {
    for (const Point& p : e.points) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return false;
    }
  }
  return true;
}

// `new_path` drops any path left in the context, so the elements are never appended to an earlier
// shape. A move or line reads one point and a curve reads three.
void addPath(cairo_t* cr, const BezierPath& path) {
  using Kind = BezierPath::Element::Kind;
  cairo_new_path(cr);
  for (const auto& e : path.elements()) {
    switch (e.kind) {
      case Kind::move:
        cairo_move_to(cr, e.points[0].x, e.points[0].y);
        break;
      case Kind::line:
        cairo_line_to(cr, e.points[0].x, e.points[0].y);
        break;
      case Kind::curve:
        cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y,
                       e.points[2].x, e.points[2].y);
        break;
      case Kind::close:
        cairo_close_path(cr);
        break;
    }
  }
}

// `normal` falls through to OVER, cairo's source-over operator.
cairo_operator_t cairoOperator(BlendMode mode) {
  switch (mode) {
    case BlendMode::sourceIn:
      return CAIRO_OPERATOR_IN;
    case BlendMode::copy:
      return CAIRO_OPERATOR_SOURCE;
    case BlendMode::clear:
      return CAIRO_OPERATOR_CLEAR;
    case BlendMode::normal:
      break;
  }
  return CAIRO_OPERATOR_OVER;
}

// Maps the image's pixels onto `rect` so that it shows upright: where a source point (s, t),
// in units of the bitmap's size, lands in the unit square of what is shown.
AffineTransform orientationMapping(ImageOrientation orientation) {
  // Each case maps the unit square onto itself as x' = a·s + c·t + tx and y' = b·s + d·t + ty. For
  // `down`, {-1, 0, 0, -1, 1, 1} sends (s, t) to (1 − s, 1 − t), a half turn.
  switch (orientation) {
    case ImageOrientation::up:
      break;
    case ImageOrientation::down:
      return {-1, 0, 0, -1, 1, 1};
    case ImageOrientation::left:
      return {0, -1, 1, 0, 0, 1};
    case ImageOrientation::right:
      return {0, 1, -1, 0, 1, 0};
    case ImageOrientation::upMirrored:
      return {-1, 0, 0, 1, 1, 0};
    case ImageOrientation::downMirrored:
      return {1, 0, 0, -1, 0, 1};
    case ImageOrientation::leftMirrored:
      return {0, -1, -1, 0, 1, 1};
    case ImageOrientation::rightMirrored:
      return {0, 1, 1, 0, 0, 0};
  }
  return AffineTransform::identity();
}

// The fields pass in the order xx, yx, xy, yy, x0, y0, so a point maps as x' = a·x + c·y + tx.
cairo_matrix_t cairoMatrix(const AffineTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  return m;
}

}  // namespace

std::unique_ptr<Canvas> Canvas::make(int pixelWidth, int pixelHeight, std::string* error) {
  // Limits the canvas to sizes a `Bitmap` may have, so `makeBitmap` can later copy it whole.
  if (auto problem = Bitmap::sizeProblem(pixelWidth, pixelHeight)) {
    if (error)
      *error = "no canvas: " + *problem;
    return nullptr;
  }
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
  cairo_t* cr = cairo_create(surface);
  // `cairo_create` on a failed surface returns a context in an error state, so this one status
  // check covers both allocations.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    if (error)
      *error = std::string("no canvas: ") + cairo_status_to_string(cairo_status(cr));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return std::unique_ptr<Canvas>(new Canvas(surface, cr, pixelWidth, pixelHeight));
}

Canvas::Canvas(cairo_surface_t* surface, cairo_t* cairo, int width, int height)
    : surface_(surface), cairo_(cairo), width_(width), height_(height) {}

// The context is destroyed before the surface it draws into.
Canvas::~Canvas() {
  cairo_destroy(cairo_);
  cairo_surface_destroy(surface_);
}

void Canvas::save() {
  cairo_save(cairo_);
  // Duplicates the top state so the alpha and blend mode come back with cairo's matching restore.
  states_.push_back(states_.back());
}

void Canvas::restore() {
  // Keeps the base state and ignores an unmatched restore, so cairo's save stack is never popped
  // past its bottom.
  if (states_.size() == 1)
    return;
  cairo_restore(cairo_);
  states_.pop_back();
}

void Canvas::concatenate(const AffineTransform& t) {
  const double det = t.a * t.d - t.b * t.c;
  // A zero or non-finite determinant, or a non-finite translation, is not applied. Instead an
  // empty clip is installed, which `restore` removes, so nothing draws until then.
  if (!std::isfinite(det) || det == 0 || !std::isfinite(t.tx) || !std::isfinite(t.ty)) {
    cairo_new_path(cairo_);
    cairo_rectangle(cairo_, 0, 0, 0, 0);
    cairo_clip(cairo_);
    return;
  }
  const cairo_matrix_t m = cairoMatrix(t);
  cairo_transform(cairo_, &m);
}

AffineTransform Canvas::transform() const {
  cairo_matrix_t m;
  cairo_get_matrix(cairo_, &m);
  // Reads cairo's matrix back in the same field order that `cairoMatrix` writes it.
  return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void Canvas::clip(const Rect& rect) {
  clip(isFinite(rect) ? BezierPath::rect(rect) : BezierPath());
}

void Canvas::clip(const BezierPath& path) {
  addPath(cairo_, isFinite(path) ? path : BezierPath());
  cairo_clip(cairo_);
}

void Canvas::setAlpha(double alpha) {
  // NaN and infinity fall back to 1, and other values are clamped to 0–1.
  states_.back().alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
}

void Canvas::setBlendMode(BlendMode mode) {
  states_.back().blendMode = mode;
  cairo_set_operator(cairo_, cairoOperator(mode));
}

void Canvas::beginTransparencyLayer() {
  // `push_group` also saves cairo's state, and the pushed entry starts the layer at full alpha
  // with source-over. The outer alpha and blend mode then apply once, when the layer is
  // composited.
  cairo_push_group(cairo_);
  states_.push_back(states_.back());
  states_.back().alpha = 1;
  cairo_set_operator(cairo_, CAIRO_OPERATOR_OVER);
  states_.back().blendMode = BlendMode::normal;
}

void Canvas::endTransparencyLayer(double alpha) {
  if (states_.size() == 1)
    return;
  // Pops first, so `states_.back()` is the outer state. `pop_group_to_source` restores the outer
  // operator before the paint. For example, alpha 0.5 on a canvas alpha of 0.8 paints the layer at
  // 0.4.
  states_.pop_back();
  cairo_pop_group_to_source(cairo_);
  const double a = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
  cairo_paint_with_alpha(cairo_, a * states_.back().alpha);
}

void Canvas::setSource(const Color& color) {
  // Cairo takes unpremultiplied components here. With a colour alpha of 0.8 and a canvas alpha of
  // 0.5, the source alpha is 0.4.
  cairo_set_source_rgba(cairo_, color.red, color.green, color.blue, color.alpha * alpha());
}

void Canvas::fillCurrentPath(const Color& color) {
  setSource(color);
  if (blendMode() == BlendMode::sourceIn) {
    // Cairo's "in" would clear everything outside the shape; clipping keeps it to the shape.
    cairo_save(cairo_);
    // `cairo_clip` consumes the path, so the paint covers exactly the shape. The restore then
    // removes the clip.
    cairo_clip(cairo_);
    cairo_paint(cairo_);
    cairo_restore(cairo_);
  } else {
    cairo_fill(cairo_);
  }
}

void Canvas::fill(const Rect& rect, const Color& color) {
  if (!isFinite(rect))
    return;
  cairo_new_path(cairo_);
  cairo_rectangle(cairo_, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
  fillCurrentPath(color);
}

void Canvas::fill(const BezierPath& path, const Color& color) {
  if (!isFinite(path))
    return;
  addPath(cairo_, path);
  fillCurrentPath(color);
}

void Canvas::stroke(const BezierPath& path, const Color& color, double lineWidth) {
  // A zero, negative or non-finite line width draws nothing.
  if (!isFinite(path) || !std::isfinite(lineWidth) || lineWidth <= 0)
    return;
  addPath(cairo_, path);
  cairo_set_line_width(cairo_, lineWidth);
  setSource(color);
  if (blendMode() != BlendMode::sourceIn) {
    cairo_stroke(cairo_);
    return;
  }
  double x0, y0, x1, y1;
  // Under `sourceIn`, the stroke is limited to its bounding box. Pixels inside that box but
  // outside the stroke are cleared, which is why the header says a stroke affects the rectangle
  // around it.
  cairo_stroke_extents(cairo_, &x0, &y0, &x1, &y1);
  cairo_save(cairo_);
  cairo_rectangle(cairo_, x0, y0, x1 - x0, y1 - y0);
  cairo_clip(cairo_);
  // The clip consumed the path, so it is rebuilt before stroking.
  addPath(cairo_, path);
  cairo_stroke(cairo_);
  cairo_restore(cairo_);
}

void Canvas::drawShadow(const BezierPath& path, const Color& color, Size offset,
                        double blurRadius) {
  if (!isFinite(path) || path.isEmpty() || !std::isfinite(offset.width) ||
      !std::isfinite(offset.height) || !std::isfinite(blurRadius)) {
    return;
  }
  const AffineTransform ctm = transform();
  // The square root of the determinant is the transform's linear scale. A 2× scale gives a unit of
  // 2, so a blur radius of 4 becomes a sigma of 4 device pixels and a margin of ceil(12) + 1 = 13.
  const double unit = std::sqrt(std::abs(ctm.a * ctm.d - ctm.b * ctm.c));
  const double sigma = std::max(0.0, blurRadius) / 2 * unit;
  const double margin = std::ceil(3 * sigma) + 1;
  // Device pixels the shadow can reach, limited to the canvas.
  const Rect reach =
      path.bounds().offsetBy(offset.width, offset.height).applying(ctm).insetBy(-margin, -margin);
  // Only canvas pixels can change. A shadow lying wholly off the canvas gives an empty area and
  // draws nothing.
  const Rect area = reach.intersection(Rect(0, 0, width_, height_)).integral();
  if (area.isEmpty())
    return;
  // The blur needs what lies just outside the canvas too.
  const Rect work = reach.intersection(area.insetBy(-margin, -margin)).integral();
  // `work` keeps up to one margin of path coverage beyond the canvas edge, so the blur near that
  // edge is not thinned by missing coverage.
  const int w = int(work.width()), h = int(work.height());

  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(mask);
  // The offset applies in user units before the CTM. The last translation puts work's top-left
  // corner at the mask origin.
  const cairo_matrix_t m =
      cairoMatrix(AffineTransform::translation(offset.width, offset.height)
                      .concatenating(ctm)
                      .concatenating(AffineTransform::translation(-work.minX(), -work.minY())));
  cairo_set_matrix(cr, &m);
  addPath(cr, path);
  cairo_fill(cr);
  cairo_destroy(cr);
  // Flush before writing the pixel data directly, and mark it dirty afterwards, so cairo sees the
  // blurred contents.
  cairo_surface_flush(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  blurMask({cairo_image_surface_get_data(mask), std::size_t(stride) * std::size_t(h)}, w, h, stride,
           sigma);
  cairo_surface_mark_dirty(mask);

  cairo_save(cairo_);
  // The mask is already in device pixels, so it is placed under the identity matrix at work's
  // corner.
  cairo_identity_matrix(cairo_);
  setSource(color);
  cairo_mask_surface(cairo_, mask, work.minX(), work.minY());
  cairo_restore(cairo_);
  cairo_surface_destroy(mask);
}

void Canvas::drawImage(const Image& image, const Rect& rect, const std::optional<Color>& tint) {
  if (!isFinite(rect) || rect.isEmpty())
    return;
  const Bitmap& bitmap = *image.cgImage();
  // Cairo only reads from a source surface; the bitmap stays immutable.
  cairo_surface_t* source = cairo_image_surface_create_for_data(
      const_cast<unsigned char*>(bitmap.bytes().data()), CAIRO_FORMAT_ARGB32, bitmap.width(),
      bitmap.height(), int(bitmap.bytesPerRow()));
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
  // PAD repeats the edge pixels under bilinear filtering instead of fading to transparent at the
  // borders. The clip below keeps drawing inside `rect`.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);

  // Applied in order: bitmap pixels to the unit square, orientation, the size of `rect`, then its
  // origin. For `down`, bitmap pixel (width, 0) ends up at (rect.x, rect.y + rect.height).
  const AffineTransform toRect =
      AffineTransform::scale(1.0 / bitmap.width(), 1.0 / bitmap.height())
          .concatenating(orientationMapping(image.imageOrientation()))
          .concatenating(AffineTransform::scale(rect.size.width, rect.size.height))
          .concatenating(AffineTransform::translation(rect.origin.x, rect.origin.y));
  cairo_save(cairo_);
  const cairo_matrix_t m = cairoMatrix(toRect);
  cairo_transform(cairo_, &m);
  cairo_new_path(cairo_);
  cairo_rectangle(cairo_, 0, 0, bitmap.width(), bitmap.height());
  cairo_clip(cairo_);
  // For a template image, the pattern's alpha serves only as coverage for the tint colour.
  if (tint && image.renderingMode() == RenderingMode::alwaysTemplate) {
    setSource(*tint);
    cairo_mask(cairo_, pattern);
  } else {
    cairo_set_source(cairo_, pattern);
    cairo_paint_with_alpha(cairo_, alpha());
  }
  cairo_restore(cairo_);
  cairo_pattern_destroy(pattern);
  // Finishing before destroying makes cairo release its pointer into the bitmap's bytes.
  cairo_surface_finish(source);
  cairo_surface_destroy(source);
}

void Canvas::drawText(const TextLayout& layout, Point origin, const Color& color) {
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y))
    return;
  // The engine lock is held while Pango renders the layout.
  auto lock = TextEngine::shared().lock();
  cairo_save(cairo_);
  if (blendMode() == BlendMode::sourceIn) {
    cairo_new_path(cairo_);
    cairo_rectangle(cairo_, origin.x + layout.originX(), origin.y, layout.size().width,
                    layout.size().height);
    cairo_clip(cairo_);
  }
  setSource(color);
  // `pango_cairo_show_layout` places the layout's top-left corner at the current point.
  cairo_move_to(cairo_, origin.x, origin.y);
  pango_cairo_show_layout(cairo_, layout.pangoLayout());
  cairo_restore(cairo_);
}

std::shared_ptr<const Bitmap> Canvas::makeBitmap() const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const std::size_t stride = std::size_t(cairo_image_surface_get_stride(surface_));
  const std::size_t rowBytes = std::size_t(width_) * 4;
  // Cairo rows may be padded to `stride`, so they are copied one at a time into the tightly packed
  // 4 × width rows that `Bitmap` requires.
  std::vector<std::uint8_t> pixels(rowBytes * std::size_t(height_));
  for (int y = 0; y < height_; ++y) {
    std::memcpy(pixels.data() + std::size_t(y) * rowBytes, data + std::size_t(y) * stride,
                rowBytes);
  }
  return Bitmap::make(width_, height_, std::move(pixels));
}

}  // namespace platform::gfx
