// A real print job: the text goes through CUPS to its PDF printer, and the PDF is read back.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <map>

#include "app/qt/MainWindow.h"
#include "printhelp/PrintHelpCommands.h"
#include "printhelp/qt/PrinterJob.h"

namespace nudax {
namespace {

// Runs a program to its end; "" when it cannot run or fails.
QString Output(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Where cups-pdf puts its files: the "Out" folder of its settings, for this user.
QStringList PdfFolders() {
  const passwd* user = getpwuid(getuid());
  const QString home = user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
  const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString();
  QString out = "${HOME}/PDF";
  QFile conf("/etc/cups/cups-pdf.conf");
  if (conf.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : conf.readAll().split('\n')) {
      const QString l = QString::fromLocal8Bit(line).trimmed();
      if (l.startsWith("Out ")) out = l.mid(4).trimmed();
    }
  }
  out.replace("${HOME}", home).replace("${USER}", name);
  return {out, "/var/spool/cups-pdf/ANONYMOUS", "/var/spool/cups-pdf/" + name};
}

using Snapshot = std::map<QString, QDateTime>;

Snapshot PdfFiles(const QStringList& folders) {
  Snapshot files;
  for (const QString& folder : folders) {
    for (const QFileInfo& f : QDir(folder).entryInfoList({"*.pdf"}, QDir::Files))
      files[f.absoluteFilePath()] = f.lastModified();
  }
  return files;
}

// A host whose print jobs report how many pages they drew.
class CountingHost : public QtHost {
 public:
  using QtHost::QtHost;
  int pages = 0;
  std::unique_ptr<PrintJob> OpenPrintJob() override {
    auto job = QtHost::OpenPrintJob();
    struct Counted : PrintJob {
      std::unique_ptr<PrintJob> job;
      int* pages;
      double TextWidth(std::string_view t) override { return job->TextWidth(t); }
      double ScaleWidth() override { return job->ScaleWidth(); }
      void PrintLine(std::string_view t) override { job->PrintLine(t); }
      void EndDoc() override {
        job->EndDoc();
        *pages = dynamic_cast<PrinterJob&>(*job).pages();
      }
    };
    auto counted = std::make_unique<Counted>();
    counted->job = std::move(job);
    counted->pages = &pages;
    return counted;
  }
};

TEST(RealPrinter, PrintsLongLinesWrappedOnPagesOfThePdfPrinter) {
  for (const char* tool : {"lpstat", "pdfinfo", "pdftotext"}) {
    if (QStandardPaths::findExecutable(tool).isEmpty())
      GTEST_SKIP() << tool << " is not installed (cups-client, poppler-utils)";
  }

  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (printer.isNull())
    GTEST_SKIP() << "no default printer; scripts/start-cups.sh sets up CUPS's PDF printer (as root)";
  if (!Output("lpstat", {"-v", printer.printerName()}).contains("cups-pdf:/"))
    GTEST_SKIP() << "the default printer " << printer.printerName().toStdString()
                 << " is not the PDF printer, so nothing is printed";
  // 120 lines of 60 words each, far wider than a page, and one long stretch without a space.
  std::string text;
  std::vector<std::string> words;
  for (int line = 0; line < 120; ++line) {
    for (int i = 0; i < 60; ++i) {
      words.push_back("w" + std::to_string(line * 60 + i));
      text += words.back() + (i < 59 ? " " : "\r\n");
    }
  }
  const std::string stretch(600, 'x');
  text += stretch + "\r\nend\r\n";

  MainWindow w([] {});
  w.Load();
  CountingHost host(w);
  Context c(host);
  c.editor().SetText(text);
  host.SetStatus("before");

  const QStringList folders = PdfFolders();
  const Snapshot before = PdfFiles(folders);
  PrintText(c);
  ASSERT_EQ(w.messageLabel()->text(), "before");
  ASSERT_GE(host.pages, 3) << "the text fills several pages";

  // cups-pdf writes the file some time after the job is queued; wait for a new, readable one.
  QString pdf;
  QString info;
  const QDateTime deadline = QDateTime::currentDateTime().addSecs(60);
  while (pdf.isEmpty() && QDateTime::currentDateTime() < deadline) {
    QTest::qWait(250);
    for (const auto& [path, modified] : PdfFiles(folders)) {
      auto old = before.find(path);
      if (old != before.end() && old->second == modified) continue;
      info = Output("pdfinfo", {path});
      if (!info.isEmpty() && Output("lpstat", {"-o", printer.printerName()}).trimmed().isEmpty()) pdf = path;
    }
  }
  ASSERT_FALSE(pdf.isEmpty()) << "no PDF arrived within 60 s in " << folders.join(", ").toStdString();

  const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
  EXPECT_EQ(pages.captured(1).toInt(), host.pages);

  // Only what lies on the page counts: text cut off at the right edge would be lost.
  const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
  ASSERT_TRUE(size.hasMatch()) << info.toStdString();
  const QString printed = Output(
      "pdftotext", {"-r", "72", "-x", "0", "-y", "0", "-W", QString::number(int(size.captured(1).toDouble())),
                    "-H", QString::number(int(size.captured(2).toDouble())), pdf, "-"});
  std::vector<std::string> got;
  std::string stretchGot;
  int stretchLines = 0;
  for (const QString& token : printed.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
    if (token.startsWith('w')) got.push_back(token.toStdString());
    if (token.startsWith('x')) {
      stretchGot += token.toStdString();
      ++stretchLines;
    }
  }
  EXPECT_EQ(got, words);
  EXPECT_EQ(stretchGot, stretch);
  EXPECT_GE(stretchLines, 2) << "the stretch without a space is wider than the page";
  EXPECT_TRUE(printed.contains("end"));
  QFile::remove(pdf);
}

}  // namespace
}  // namespace nudax
