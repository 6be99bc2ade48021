// Twips become pixels here and nowhere else: 1440 twips an inch at the screen's logical DPI.
#pragma once

namespace platform::qt {

// The screen's logical dots per inch (96 until the platform is installed).
void SetDotsPerInch(double dpi);
double DotsPerInch();

int ToPixels(long twips);
long ToTwips(int pixels);

// The part of a window's outer size that the window manager draws (title bar and borders): the
// model's outer size less these is the Qt window's size, menu bar included.
inline constexpr long kNonClientWidth = 120, kNonClientHeight = 300;

}  // namespace platform::qt
