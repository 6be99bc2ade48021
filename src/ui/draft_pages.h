// The pages of a draft print, worked out without a printer: where each line of the plain result
// file goes, where pages break and where their numbers stand.
#pragma once
#include <string>
#include <vector>

#include "platform/printer.h"

namespace DraftPages {

// Where pages break for an orientation, in inches from the top of the paper, and where the page
// number stands, in inches from the left.
struct Limits {
  double BlankLineBreak, HardBreak, PageNumberX;
};
Limits LimitsFor(platform::PageOrientation orientation);

// The text starts 900 twips down the paper; text lines start 800 drawing units from the left.
inline constexpr double kTop = 900, kLeft = 800;

// The lines placed on pages at `zoom` percent (more than 0, not rounded): a page breaks before a
// line when the current position is below the hard limit, or below the blank-line limit and the
// line is empty. Every page after the first starts with its number ("p.  2") and an empty line.
// There is always a first page, empty for no lines.
std::vector<platform::PrintedPage> Paginate(const std::vector<std::string>& lines, double zoom,
                                            platform::PageOrientation orientation, double lineHeight);

}  // namespace DraftPages
