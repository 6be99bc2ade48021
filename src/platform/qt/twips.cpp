/*
 * Converts by one shared dpi, rounding to nearest: at 96 a pixel is 15 twips, so 100 twips give 7
 * pixels.
 */
#include "platform/qt/twips.h"

#include <cmath>

namespace platform::qt {

namespace {
double dpi = 96;
}

void SetDotsPerInch(double d) {
  if (d > 0) dpi = d;
}
double DotsPerInch() { return dpi; }

int ToPixels(long twips) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }
long ToTwips(int pixels) { return std::lround(pixels * 1440.0 / dpi); }

}  // namespace platform::qt
