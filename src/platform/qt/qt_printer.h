// The system printer drawn with Qt's printing classes: the printer-selection dialog chooses it,
// and draft pages are painted on it in a fixed-pitch font.
#pragma once
#include <QPrinter>
#include <QString>

#include "platform/printer.h"

namespace platform::qt {

class QtPrinter : public Printer {
 public:
  QtPrinter();
  PageOrientation SetOrientation(PageOrientation asked) override;
  double LineHeight() override;
  void PrintDocument(int zoom, const std::vector<PrintedPage>& pages) override;
  std::string DeviceName() override;
  void ChoosePrinter() override;

  // Prints into a PDF file instead (tests, and systems without a printer).
  void SetOutputFile(const QString& pdf);

 private:
  QPrinter printer_;
};

// The printer the program installs (made when first asked for).
QtPrinter& ProgramPrinter();

}  // namespace platform::qt
