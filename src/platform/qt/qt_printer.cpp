/*
 * Paints draft pages through one QPrinter, which the dialog, the orientation and the output file
 * all configure. Layout and painting share a single unit, the twip at full size, so LineHeight can
 * be used to place lines before PrintDocument scales them to the device. Failures to begin, turn a
 * page or finish are raised as faults.
 */
#include "platform/qt/qt_printer.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>

#include "platform/fault.h"

namespace platform::qt {

namespace {

// 10-point type, in drawing units (twips at full size).
constexpr int kFontTwips = 200;

QFont DraftFont() {
  QFont f;
  f.setFamilies({"Courier New", "Liberation Mono", QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  // A pixel size stays fixed whatever the device's resolution, whereas a point size would be
  // scaled once more on top of the painter's own scale.
  f.setPixelSize(kFontTwips);
  return f;
}

}  // namespace

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution) {}

PageOrientation QtPrinter::SetOrientation(PageOrientation asked) {
  printer_.setPageOrientation(asked == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // The printer may not take the orientation asked for, so the answer is read back.
  return printer_.pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                        : PageOrientation::Portrait;
}

// The draft font's metrics in drawing units, measured on an image of 1440 dots an inch, so that
// a pixel is a twip.
static QFontMetricsF DraftMetrics() {
  static QImage probe = [] {
    QImage image(1, 1, QImage::Format_Mono);
    // Qt wants dots per metre: 1440 / 0.0254 is about 56693.
    image.setDotsPerMeterX(56693);
    image.setDotsPerMeterY(56693);
    return image;
  }();
  return QFontMetricsF(DraftFont(), &probe);
}

double QtPrinter::LineHeight() { return DraftMetrics().lineSpacing(); }

void QtPrinter::PrintDocument(int zoom, const std::vector<PrintedPage>& pages) {
  QPainter painter;
  if (!painter.begin(&printer_)) Raise(err::DeviceIO, "The printer cannot be reached");
  // Drawing units are twips at full size; the zoom shrinks them on paper.
  const double scale = printer_.resolution() / 1440.0 * zoom / 100.0;
  // At 600 dots an inch and zoom 50 the scale is about 0.208, so 1440 units cover 300 dots, half
  // an inch.
  painter.scale(scale, scale);
  QFont font = DraftFont();
  painter.setFont(font);
  // drawText places the baseline, while a line's Y is its top.
  const double ascent = DraftMetrics().ascent();
  bool first = true;
  for (const PrintedPage& page : pages) {
    // begin has already opened the first page, so newPage comes only between pages.
    if (!first && !printer_.newPage()) {
      painter.end();
      Raise(err::DeviceIO, "The printer took no new page");
    }
    first = false;
    for (const PrintedLine& line : page)
      if (!line.Text.empty()) painter.drawText(QPointF(line.X, line.Y + ascent), QString::fromStdString(line.Text));
  }
  if (!painter.end()) Raise(err::DeviceIO, "The printer did not take the document");
}

std::string QtPrinter::DeviceName() {
  // A PDF has no printer name; its file name stands in.
  if (printer_.outputFormat() == QPrinter::PdfFormat) return printer_.outputFileName().toStdString();
  return printer_.printerName().toStdString();
}

void QtPrinter::ChoosePrinter() {
  QPrintDialog dialog(&printer_, QApplication::activeWindow());
  dialog.exec();
}

void QtPrinter::SetOutputFile(const QString& pdf) {
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setOutputFileName(pdf);
}

QtPrinter& ProgramPrinter() {
  // The first call must come after the application object exists, since a QPrinter cannot be built
  // without one.
  static QtPrinter printer;
  return printer;
}

}  // namespace platform::qt
