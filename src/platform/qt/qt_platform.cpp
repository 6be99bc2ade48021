#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <map>

#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/twips.h"
#include "platform/qt/window_renderer.h"

namespace platform::qt {

namespace {

std::map<const Window*, RenderedWindow*>& Windows() {
  static std::map<const Window*, RenderedWindow*> w;
  return w;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The parent of a message box or dialog: the window the user is in. Just after an earlier box
// closed no window is active yet, and the box must not go to (and raise) another window.
QWidget* ActiveWindow() {
  if (QWidget* w = QApplication::activeWindow()) return w;
  if (RenderedWindow* w = LastActiveWindow(); w && w->isVisible()) return w;
  for (auto& [m, w] : Windows())
    if (w->isVisible()) return w;
  return nullptr;
}

Answer ShowMessageBox(const MessageBoxCall& call) {
  SyncAllWindows();
  QMessageBox box(ActiveWindow());
  box.setWindowTitle(Q(call.title));
  box.setTextFormat(Qt::PlainText);  // a path or name with "<" is text, never markup
  box.setText(Q(call.text));
  switch (call.icon) {
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  QMessageBox::StandardButtons buttons;
  switch (call.buttons) {
    case Buttons::OK: buttons = QMessageBox::Ok; break;
    case Buttons::OKCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
  }
  box.setStandardButtons(buttons);
  for (QAbstractButton* b : box.buttons()) b->setIcon(QIcon());  // plain buttons, as message boxes have
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::OK;
    default:
      // Closed with its title-bar button: the box's escape answer.
      if (call.buttons == Buttons::YesNo) return Answer::No;
      if (call.buttons == Buttons::OK) return Answer::OK;
      return Answer::Cancel;
  }
}

// "Excel files (*.xls)" and "*.xls;*.txt" become "Excel files (*.xls *.txt)", as Qt reads filters.
QStringList QtFilters(const std::string& filter) {
  QStringList out;
  for (const auto& [description, patterns] : FilterPairs(filter)) {
    QString d = Q(description).trimmed();
    if (d.endsWith(')') && d.contains('(')) d = d.left(d.lastIndexOf('(')).trimmed();
    out << QString("%1 (%2)").arg(d, Q(patterns).replace(';', ' '));
  }
  return out;
}

std::optional<std::string> ShowFileDialog(const FileDialogCall& call) {
  SyncAllWindows();
  const FileDialog& d = call.dialog;
  QFileDialog dialog(ActiveWindow(), Q(d.DialogTitle));
  dialog.setAcceptMode(call.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(call.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList filters = QtFilters(d.Filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    if (d.FilterIndex >= 1 && d.FilterIndex <= filters.size()) dialog.selectNameFilter(filters[d.FilterIndex - 1]);
  }
  if (!d.InitDir.empty()) dialog.setDirectory(Q(d.InitDir));
  // The dialog itself adds the suffix, so that it asks before replacing the file of that name.
  if (call.save && !d.DefaultExt.empty())
    dialog.setDefaultSuffix(Q(d.DefaultExt[0] == '.' ? d.DefaultExt.substr(1) : d.DefaultExt));
  if (!d.FileName.empty()) dialog.selectFile(Q(d.FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

void WindowShown(Window& w) {
  RenderedWindow*& r = Windows()[&w];
  if (!r) r = new RenderedWindow(w);
  r->SyncAll();
  r->show();
  r->raise();
  r->activateWindow();
  NoteActiveWindow(r);
}

void WindowUnloaded(Window& w) {
  auto it = Windows().find(&w);
  if (it == Windows().end()) return;
  RenderedWindow* r = it->second;
  Windows().erase(it);
  r->Detach();
  r->CloseFromModel();
  r->deleteLater();
}

}  // namespace

void SyncAllWindows() {
  for (auto& [m, w] : Windows()) w->SyncAll();
}

QWidget* WidgetOfWindow(const Window& window) {
  auto it = Windows().find(&window);
  return it == Windows().end() ? nullptr : it->second;
}

QObject* ObjectOfControl(const Control& control) {
  for (auto& [m, w] : Windows()) {
    if (QWidget* widget = w->WidgetOf(&control)) return widget;
    if (auto* item = dynamic_cast<const MenuItem*>(&control))
      if (QAction* a = w->ActionOf(item)) return a;
  }
  return nullptr;
}

void InstallQtPlatform() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    SetDotsPerInch(screen->logicalDotsPerInch());
    QRect area = screen->availableGeometry();
    Screen() = {ToTwips(area.width()), ToTwips(area.height()), std::max(1L, ToTwips(1)), std::max(1L, ToTwips(1))};
  }
  SetMessageBoxHandler(ShowMessageBox);
  SetFileDialogHandler(ShowFileDialog);
  // Setters bring widgets in step at once; the full pass here only catches fields written
  // directly, so long loops that yield often pay for it at most every 50 ms.
  SetYieldHandler([] {
    static QElapsedTimer sinceSync;
    if (!sinceSync.isValid() || sinceSync.elapsed() >= 50) {
      SyncAllWindows();
      sinceSync.restart();
    }
    QCoreApplication::processEvents();
  });
  SetWindowShowHandler(WindowShown, WindowUnloaded);
  SetPrinter(&ProgramPrinter());
}

}  // namespace platform::qt
