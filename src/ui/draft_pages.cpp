/*
 * Walks the lines once with a running position y, and starts a new page when y has passed a limit.
 */
#include "ui/draft_pages.h"

#include "core/numbers.h"

namespace DraftPages {

Limits LimitsFor(platform::PageOrientation orientation) {
  if (orientation == platform::PageOrientation::Landscape) return {6, 7.5, 10};
  return {9, 10, 7};
}

std::vector<platform::PrintedPage> Paginate(const std::vector<std::string>& lines, double zoom,
                                            platform::PageOrientation orientation, double lineHeight) {
  const Limits limits = LimitsFor(orientation);
  // Enlarges positions to offset the reduction in print: at zoom 80, F is 1.25, so the top lies at
  // 1125 and the portrait limits at 16200 and 18000.
  const double F = 100 / zoom;
  std::vector<platform::PrintedPage> pages(1);
  double y = F * kTop;
  int P = 1;
  for (const std::string& line : lines) {
    // An empty line that causes a break is still placed, below the new page's number.
    if (y > F * limits.HardBreak * 1440 || (y > F * limits.BlankLineBreak * 1440 && line.empty())) {
      pages.emplace_back();
      ++P;
      y = F * kTop;
      pages.back().push_back({F * limits.PageNumberX * 1440, y, "p. " + num::StrNum(P)});
      y += 2 * lineHeight;  // the number's line and an empty one
    }
    pages.back().push_back({kLeft, y, line});
    y += lineHeight;
  }
  return pages;
}

}  // namespace DraftPages
