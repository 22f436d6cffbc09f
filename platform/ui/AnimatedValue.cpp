/*
 * Blends two animated values of the same kind member by member, each with one linear formula at a
 * share of progress. Colours that may be absent are blended as RGBA, with a missing side standing
 * in as the other colour at alpha 0.
 */
#include "platform/ui/AnimatedValue.h"

namespace platform::ui {

namespace {
// Linear blend: p = 0 gives a and p = 1 gives b. With a = 10, b = 30 and p = 0.25 the result is
// 15. A p outside 0..1 extrapolates past the ends.
double mix(double a, double b, double p) {
  return a + (b - a) * p;
}

gfx::Point mix(gfx::Point a, gfx::Point b, double p) {
  return {mix(a.x, b.x, p), mix(a.y, b.y, p)};
}

gfx::Rect mix(const gfx::Rect& a, const gfx::Rect& b, double p) {
  return {mix(a.origin, b.origin, p),
          gfx::Size{mix(a.size.width, b.size.width, p), mix(a.size.height, b.size.height, p)}};
}

gfx::AffineTransform mix(const gfx::AffineTransform& a, const gfx::AffineTransform& b, double p) {
  return {mix(a.a, b.a, p), mix(a.b, b.b, p),   mix(a.c, b.c, p),
          mix(a.d, b.d, p), mix(a.tx, b.tx, p), mix(a.ty, b.ty, p)};
}

// An absent colour fades as the other colour at alpha 0.
std::optional<gfx::Color> mix(const std::optional<gfx::Color>& a,
                              const std::optional<gfx::Color>& b, double p) {
  if (!a && !b)
    return std::nullopt;
  const gfx::Color from = a.value_or(b->withAlphaComponent(0));
  const gfx::Color to = b.value_or(a->withAlphaComponent(0));
  return gfx::Color{mix(from.red, to.red, p), mix(from.green, to.green, p),
                    mix(from.blue, to.blue, p), mix(from.alpha, to.alpha, p)};
}
}  // namespace

AnimatedValue interpolate(const AnimatedValue& from, const AnimatedValue& to, double progress) {
  // Values of different kinds cannot be blended, so the result holds `from` and jumps to `to` only
  // once progress reaches 1.
  if (from.index() != to.index())
    return progress < 1 ? from : to;
  return std::visit(
      [&](const auto& a) -> AnimatedValue {
        using T = std::decay_t<decltype(a)>;
        // The index check above guarantees that `to` also holds T, so std::get cannot throw here.
        return mix(a, std::get<T>(to), progress);
      },
      from);
}

}  // namespace platform::ui
