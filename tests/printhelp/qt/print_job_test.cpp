// A real print job: the text goes through CUPS to its PDF printer, and the PDF is read back.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <map>

#include "app/qt/MainWindow.h"
#include "printhelp/PrintHelpCommands.h"
#include "printhelp/qt/QtPrintJob.h"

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
        *pages = dynamic_cast<QtPrintJob&>(*job).pages();
      }
    };
    auto counted = std::make_unique<Counted>();
    counted->job = std::move(job);
    counted->pages = &pages;
    return counted;
  }
};

// Prints through the default printer, which must be CUPS's PDF printer, and reads the PDF back.
class RealPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"lpstat", "pdfinfo", "pdftotext"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty())
        GTEST_SKIP() << tool << " is not installed (cups-client, poppler-utils)";
    }
    printer_ = QPrinterInfo::defaultPrinter();
    if (printer_.isNull())
      GTEST_SKIP() << "no default printer; scripts/start-cups.sh sets up CUPS's PDF printer (as root)";
    if (!Output("lpstat", {"-v", printer_.printerName()}).contains("cups-pdf:/"))
      GTEST_SKIP() << "the default printer " << printer_.printerName().toStdString()
                   << " is not the PDF printer, so nothing is printed";
  }

  struct Printed {
    QString text;  // what lies on the pages, as pdftotext reads it
    int pages = 0;
  };

  // Prints text with the Print command and gives back what arrived; fails the test when no PDF does.
  // A first line of its own marks the job, since other jobs may print on the same printer meanwhile;
  // it is left out of what is given back.
  Printed Print(const std::string& text) {
    // cups-pdf names its file after the job's title, the same for every job of the editor, so a
    // second job printed meanwhile would overwrite this one's: one job at a time, in every process.
    QLockFile lock(QDir::tempPath() + "/nudax-real-printer.lock");
    lock.setStaleLockTime(0);
    if (!lock.lock()) {
      ADD_FAILURE() << "could not take the printer's lock";
      return {};
    }
    static int jobs = 0;
    const QString marker = QString("job%1n%2").arg(QCoreApplication::applicationPid()).arg(++jobs);
    MainWindow w([] {});
    w.Load();
    CountingHost host(w);
    Context c(host);
    c.editor().SetText(marker.toStdString() + "\r\n" + text);
    host.SetStatus("before");

    const QStringList folders = PdfFolders();
    const Snapshot before = PdfFiles(folders);
    PrintText(c);
    EXPECT_EQ(w.messageLabel()->text(), "before");

    // cups-pdf writes the file some time after the job is queued, and after the jobs queued before
    // it, which other test runs on the machine may have sent; wait for a new, whole one of ours.
    Printed printed;
    QString info;
    const QDateTime deadline = QDateTime::currentDateTime().addSecs(120);
    while (printed.text.isEmpty() && QDateTime::currentDateTime() < deadline) {
      QTest::qWait(250);
      for (const auto& [path, modified] : PdfFiles(folders)) {
        auto old = before.find(path);
        if (old != before.end() && old->second == modified) continue;
        info = Output("pdfinfo", {path});
        if (info.isEmpty()) continue;
        // Only what lies on the page counts: text cut off at the right edge would be lost.
        const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
        if (!size.hasMatch()) continue;
        const QString read = Output(
            "pdftotext", {"-r", "72", "-x", "0", "-y", "0", "-W", QString::number(int(size.captured(1).toDouble())),
                          "-H", QString::number(int(size.captured(2).toDouble())), path, "-"});
        if (!read.startsWith(marker + "\n")) continue;
        printed.text = read.mid(marker.size() + 1);
        QFile::remove(path);
        break;
      }
    }
    if (printed.text.isEmpty()) {
      ADD_FAILURE() << "no PDF arrived within 120 s in " << folders.join(", ").toStdString();
      return {};
    }
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    EXPECT_TRUE(pages.hasMatch()) << info.toStdString();
    EXPECT_EQ(pages.captured(1).toInt(), host.pages);
    printed.pages = host.pages;
    return printed;
  }

  QPrinterInfo printer_;
};

TEST_F(RealPrinter, PrintsLongLinesWrappedOnPagesOfThePdfPrinter) {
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

  const Printed printed = Print(text);
  ASSERT_GE(printed.pages, 3) << "the text fills several pages";
  std::vector<std::string> got;
  std::string stretchGot;
  int stretchLines = 0;
  for (const QString& token : printed.text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
    if (token.startsWith('w')) got.push_back(token.toStdString());
    if (token.startsWith('x')) {
      stretchGot += token.toStdString();
      ++stretchLines;
    }
  }
  EXPECT_EQ(got, words);
  EXPECT_EQ(stretchGot, stretch);
  EXPECT_GE(stretchLines, 2) << "the stretch without a space is wider than the page";
  EXPECT_TRUE(printed.text.contains("end"));
}

// Each line of a Unix text, a lone CR's too, comes out as a printed line of its own, whether the
// text fits the page in one call or a wide line makes it go line by line.
TEST_F(RealPrinter, PrintsEachLineOfAUnixTextOnALineOfItsOwn) {
  struct Case {
    const char* name;
    std::string text;
    QStringList lines;  // the printed lines that hold text, top to bottom
  };
  const std::string wide = std::string(300, 'z');
  const Case cases[] = {
      {"fits", "alpha\nbravo\n\ncharlie\rdelta\r\necho\n", {"alpha", "bravo", "charlie", "delta", "echo"}},
      {"with a wide line", "alpha\nbravo\n" + wide + "\ncharlie\n", {"alpha", "bravo", "z", "charlie"}},
  };
  for (const Case& c : cases) {
    const Printed printed = Print(c.text);
    QStringList lines;
    qsizetype zs = 0;
    for (const QString& line : printed.text.split('\n')) {
      const QString l = line.trimmed().remove('\f');
      if (l.isEmpty()) continue;
      // The wide line wraps into several printed lines of z; they count as one here.
      if (l.startsWith('z')) {
        zs += l.size();
        if (lines.isEmpty() || lines.back() != "z") lines << "z";
        continue;
      }
      lines << l;
    }
    EXPECT_EQ(lines.join('|').toStdString(), c.lines.join('|').toStdString())
        << c.name << ": " << printed.text.toStdString();
    EXPECT_EQ(zs, static_cast<qsizetype>(std::count(c.text.begin(), c.text.end(), 'z'))) << c.name;
  }
}

}  // namespace
}  // namespace nudax
