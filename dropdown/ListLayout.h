#pragma once

namespace kandorell {

// Where a drop-down list stands, in window coordinates, and whether it can be shown at all.
struct ListLayout {
  double x = 0;
  double y = 0;
  double width = 0;
  // The part of the full table beyond the allowed area; 0 when all of it fits.
  double offscreenHeight = 0;
  double visibleHeight = 0;
  // At least one full row fits.
  bool canBeDisplayed = false;
};

}  // namespace kandorell
