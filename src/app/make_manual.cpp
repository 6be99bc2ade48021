// Build-time tool: turns the manual's Markdown source into the two manuals of the data folder, a
// PDF file and a word-processor document (HTML, which word processors open by its content).
// Usage: marlix_manual <source.md> <manual.pdf> <manual.doc>. Runs without a display.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <cstdio>

namespace {

bool Save(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes);
  return file.commit();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <source.md> <manual.pdf> <manual.doc>\n", argv[0]);
    return 2;
  }
  const QString source = QString::fromLocal8Bit(argv[1]), pdf = QString::fromLocal8Bit(argv[2]),
                doc = QString::fromLocal8Bit(argv[3]);
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  QTextDocument text;
  QFont font({"Liberation Serif", "DejaVu Serif", "Serif"}, 11);
  text.setDefaultFont(font);
  text.setMarkdown(QString::fromUtf8(in.readAll()));
  text.setMetaInformation(QTextDocument::DocumentTitle, "Marlix manual");

  // The PDF is written beside its final name and renamed when complete.
  const QString partial = pdf + ".part";
  {
    QPdfWriter writer(partial);
    writer.setTitle("Marlix manual");
    writer.setCreator("the Marlix maintainers");
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                     QPageLayout::Millimeter));
    text.print(&writer);
  }
  QFile::remove(pdf);
  if (!QFile::rename(partial, pdf)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  if (!Save(doc, text.toHtml().toUtf8())) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
    return 1;
  }
  return 0;
}
