// The system printer as draft printing uses it: an orientation that is set and read back, the
// height of a line of the draft font, and a document of pages of placed lines. The program
// installs the Qt printer; tests install one that records what it was given.
#pragma once
#include <string>
#include <vector>

namespace platform {

enum class PageOrientation { Portrait, Landscape };

// A line of text whose top left corner stands at (X, Y), in the page's drawing units: twips on
// paper times 100 / the zoom.
struct PrintedLine {
  double X = 0, Y = 0;
  std::string Text;
  bool operator==(const PrintedLine&) const = default;
};
using PrintedPage = std::vector<PrintedLine>;

class Printer {
 public:
  virtual ~Printer() = default;
  // Sets the orientation of the pages; the one the printer took.
  virtual PageOrientation SetOrientation(PageOrientation asked) = 0;
  // The height of one line of the draft font, in drawing units (the same at every zoom).
  virtual double LineHeight() = 0;
  // Prints the pages as one document at `zoom` percent of full size; fault 57 when the printer
  // cannot be reached.
  virtual void PrintDocument(int zoom, const std::vector<PrintedPage>& pages) = 0;
  virtual std::string DeviceName() = 0;
  // The printer-selection dialog: the printer chosen there prints from then on.
  virtual void ChoosePrinter() = 0;
};

// The installed printer; fault 57 when none is.
Printer& SystemPrinter();
void SetPrinter(Printer* printer);

}  // namespace platform
