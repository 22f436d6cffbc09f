#pragma once

namespace kandorell {

// Registers the SDK bundle's two font files, regular then semi-bold; the first failure ends the
// registrations with its error on one line (a file registered before fails this way and stays
// usable). Then the module fonts become the bundle's: semi-bold 17 pt and regular 12 pt. A
// missing file or font keeps the fonts in force, after a line that names it.
void switchToBundleFonts();

}  // namespace kandorell
