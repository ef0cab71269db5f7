// nudax_bench: measures the editor's commands on generated data beside the floor and the peers,
// and prints one Markdown table.
#include <sys/utsname.h>
#include <unistd.h>

#include <QApplication>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "Bench.h"

namespace {

constexpr const char* kUsage =
    "Usage: nudax_bench [options]\n"
    "  --text-mb N       size of the texts in MB (default 100)\n"
    "  --file-mb N       size of the converted files in MB (default 1000)\n"
    "  --runs N          runs of each operation; the median is shown (default 5)\n"
    "  --idle-seconds S  how long the idle editor is watched (default 5)\n"
    "  --quick           a small run: 5 MB texts, 20 MB files, 3 runs, 2 s idle\n"
    "  --only TEXT       only the operations whose name holds TEXT\n"
    "  --dir DIR         make the temporary data folder in DIR (default $TMPDIR or /tmp)\n"
    "  --out FILE        also write the table to FILE\n"
    "  --keep            keep the data folder\n";

bool Parse(int argc, char** argv, bench::Options& o) {
  bool quick = false, textGiven = false, fileGiven = false, runsGiven = false, idleGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    if (a == "--text-mb") o.textMB = std::stoll(value()), textGiven = true;
    else if (a == "--file-mb") o.fileMB = std::stoll(value()), fileGiven = true;
    else if (a == "--runs") o.runs = std::stoi(value()), runsGiven = true;
    else if (a == "--idle-seconds") o.idleSeconds = std::stod(value()), idleGiven = true;
    else if (a == "--quick") quick = true;
    else if (a == "--only") o.only = value();
    else if (a == "--dir") o.parent = value();
    else if (a == "--out") o.out = value();
    else if (a == "--keep") o.keep = true;
    else if (a == "--help" || a == "-h") return false;
    else throw std::invalid_argument("unknown option " + a);
  }
  if (quick) {
    if (!textGiven) o.textMB = 5;
    if (!fileGiven) o.fileMB = 20;
    if (!runsGiven) o.runs = 3;
    if (!idleGiven) o.idleSeconds = 2;
  }
  if (o.textMB < 1 || o.fileMB < 1 || o.runs < 1 || o.idleSeconds <= 0)
    throw std::invalid_argument("sizes, runs and seconds must be positive");
  if (o.parent.empty()) o.parent = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
  return true;
}

std::string Heading(const bench::Bench& b) {
  std::ostringstream h;
  struct utsname u {};
  ::uname(&u);
  const std::time_t now = std::time(nullptr);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  h << "Nudax benchmark, " << date << ", " << u.sysname << " " << u.release << " " << u.machine << ", "
    << std::thread::hardware_concurrency() << " cores. Median of " << b.opt.runs << " runs.\n"
    << "Data: plain texts of " << bench::FileSize(b.data.crlf) << " bytes (CR LF) and " << bench::FileSize(b.data.lf)
    << " bytes (LF) with " << b.data.needles << " lines; Html text of " << bench::FileSize(b.data.html)
    << " bytes with " << b.data.anchors << " anchors; files of " << bench::FileSize(b.data.bigCrlf)
    << " bytes (CR LF) and " << bench::FileSize(b.data.bigLf) << " bytes (LF) for the conversions.\n";
  return h.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--child") == 0) return bench::ChildMain(argc, argv);
  bench::Bench b;
  try {
    if (!Parse(argc, argv, b.opt)) {
      std::cout << kUsage;
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << "nudax_bench: " << e.what() << "\n" << kUsage;
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);

  std::string dir = b.opt.parent + "/nudax-bench-XXXXXX";
  if (!::mkdtemp(dir.data())) {
    std::cerr << "nudax_bench: cannot make a folder in " << b.opt.parent << "\n";
    return 1;
  }
  int rc = 0;
  try {
    b.data = bench::MakeData(dir, b.opt.textMB, b.opt.fileMB);
    // File conversions write "nudax.tmp" into the working directory.
    if (::chdir(dir.c_str()) != 0) throw std::runtime_error("cannot enter " + dir);
    bench::BoxGuard boxes;
    b.boxes = &boxes;
    b.window = bench::ShowWindow(b.watch);
    std::cerr << "Measuring, " << b.opt.runs << " runs each:" << std::endl;
    std::vector<bench::Row> rows;
    bench::RunOperations(b, rows);
    bench::RunProcessRows(b, rows);
    std::ostringstream table;
    table << Heading(b) << "\n";
    bench::PrintTable(table, rows);
    std::cout << "\n" << table.str() << std::flush;
    if (!b.opt.out.empty()) std::ofstream(b.opt.out) << table.str();
    b.watch.reset();
    b.window.reset();
  } catch (const std::exception& e) {
    std::cerr << "nudax_bench: " << e.what() << "\n";
    rc = 1;
  }
  if (b.opt.keep) std::cerr << "Data kept in " << dir << "\n";
  else std::filesystem::remove_all(dir);
  return rc;
}
