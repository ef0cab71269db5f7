// nudax_bench: measures the editor's commands on generated data beside the floor and the peers,
// and prints one Markdown table.
#include <sys/utsname.h>
#include <unistd.h>

#include <QApplication>
#include <cmath>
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

// Printed to standard output for --help and to standard error after a bad argument. The values
// named for --quick are set in Parse, so a change there needs one here too.
constexpr const char* kUsage =
    "Usage: nudax_bench [options]\n"
    "  --text-mb N       size of the texts in MB (default 100)\n"
    "  --file-mb N       size of the converted files in MB (default 1000)\n"
    "  --runs N          runs of each operation; the median is shown (default 5)\n"
    "  --idle-seconds S  how long the idle editor is watched (default 5)\n"
    "  --line-mb N       size of the short single line of the window's rows (default 2)\n"
    "  --long-line-mb N  size of the long single line of the window's rows (default 30)\n"
    "  --keys N          keys typed per run in the window's rows (default 100)\n"
    "  --key-interval MS milliseconds between typed keys (default 30)\n"
    "  --pixel-keys N    keys of each pixel row, per program (default 50)\n"
    "  --timeout S       seconds any step of the window's rows may take (default 60)\n"
    "  --program PATH    the editor the window's and the idle rows start (default this build's,\n"
    "                    so an earlier build can be measured beside this one in one session)\n"
    "  --pixel-peers L   the peers of the pixel rows, of vim,mousepad,geany (default all three)\n"
    "  --quick           a small run: 5 MB texts, 20 MB files, 3 runs, 2 s idle,\n"
    "                    single lines of 0.2 and 3 MB, 20 keys a run, 10 pixel keys\n"
    "  --only TEXT       only the operations whose name holds TEXT; --only window: only the\n"
    "                    rows measured through the real window beside its peers; --only pixel:\n"
    "                    only the window's pixel rows\n"
    "  --skip TEXT       none of the operations whose name holds TEXT (beside --only: the\n"
    "                    plain rows of a size without the mixed ones, --skip Arabic)\n"
    "  --dir DIR         make the temporary data folder in DIR (default $TMPDIR or /tmp)\n"
    "  --out FILE        also write the table to FILE\n"
    "  --keep            keep the data folder\n";

// Fills o from the arguments. Returns false as soon as --help or -h is met, without looking at the
// rest, and throws on an unknown option, a missing value or a number that std::stoi and its kin
// can't read. main turns such an exception into exit code 2.
bool Parse(int argc, char** argv, bench::Options& o) {
  // These flags record which sizes were named, so that --quick fills in only the others wherever
  // it stands: "--quick --runs 7" and "--runs 7 --quick" both give 7 runs on 5 MB texts.
  bool quick = false, textGiven = false, fileGiven = false, runsGiven = false, idleGiven = false;
  bool lineGiven = false, longLineGiven = false, keysGiven = false, pixelKeysGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop doesn't read it as an option. Call
    // it once per option. Whatever follows is taken as the value: "--only --keep" sets only to
    // "--keep".
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    if (a == "--text-mb")
      o.textMB = std::stoll(value()), textGiven = true;
    else if (a == "--file-mb")
      o.fileMB = std::stoll(value()), fileGiven = true;
    else if (a == "--runs")
      o.runs = std::stoi(value()), runsGiven = true;
    else if (a == "--idle-seconds")
      o.idleSeconds = std::stod(value()), idleGiven = true;
    else if (a == "--line-mb")
      o.lineMB = std::stod(value()), lineGiven = true;
    else if (a == "--long-line-mb")
      o.longLineMB = std::stod(value()), longLineGiven = true;
    else if (a == "--keys")
      o.keys = std::stoi(value()), keysGiven = true;
    else if (a == "--key-interval")
      o.keyIntervalMs = std::stoi(value());
    else if (a == "--pixel-keys")
      o.pixelKeys = std::stoi(value()), pixelKeysGiven = true;
    else if (a == "--timeout")
      o.timeout = std::stod(value());
    else if (a == "--program")
      o.program = value();
    else if (a == "--pixel-peers") {
      // The given list replaces the default one instead of adding to it. Empty pieces are dropped,
      // so "vim,,geany" gives two peers.
      o.pixelPeers.clear();
      std::istringstream list(value());
      for (std::string peer; std::getline(list, peer, ',');)
        if (!peer.empty()) o.pixelPeers.push_back(peer);
    } else if (a == "--quick")
      quick = true;
    else if (a == "--only")
      o.only = value();
    else if (a == "--skip")
      o.skip = value();
    else if (a == "--dir")
      o.parent = value();
    else if (a == "--out")
      o.out = value();
    else if (a == "--keep")
      o.keep = true;
    else if (a == "--help" || a == "-h")
      return false;
    else
      throw std::invalid_argument("unknown option " + a);
  }
  // Applied after the loop, when it is known which sizes were given.
  if (quick) {
    if (!textGiven) o.textMB = 5;
    if (!fileGiven) o.fileMB = 20;
    if (!runsGiven) o.runs = 3;
    if (!idleGiven) o.idleSeconds = 2;
    if (!lineGiven) o.lineMB = 0.2;
    if (!longLineGiven) o.longLineMB = 3;
    if (!keysGiven) o.keys = 20;
    if (!pixelKeysGiven) o.pixelKeys = 10;
  }
  // Checked after the --quick values are in, so it covers the final options. A key interval of 0
  // is allowed, unlike a 0 in the other numbers.
  if (o.textMB < 1 || o.fileMB < 1 || o.runs < 1 || o.idleSeconds <= 0 || o.lineMB <= 0 || o.longLineMB <= 0 ||
      o.keys < 1 || o.pixelKeys < 1 || o.keyIntervalMs < 0 || o.timeout <= 0)
    throw std::invalid_argument("sizes, runs, keys and seconds must be positive");
  if (o.parent.empty()) o.parent = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
  return true;
}

// Reads the sizes from the files themselves, so it has to run after MakeData and before the data
// folder is removed. A size below 0 is taken to mean that the file was not made, and its sentence
// is left out or shortened.
std::string Heading(const bench::Bench& b) {
  std::ostringstream h;
  // Zeroed first, so the fields print as empty strings if uname fails.
  struct utsname u {};
  ::uname(&u);
  const std::time_t now = std::time(nullptr);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  h << "Nudax benchmark, " << date << ", " << u.sysname << " " << u.release << " " << u.machine << ", "
    << std::thread::hardware_concurrency() << " cores. Median of " << b.opt.runs << " runs.\n";
  const bench::DataSet& d = b.data;
  using bench::FileSize;
  if (FileSize(d.lf) >= 0)
    h << "Data: plain texts of " << FileSize(d.crlf) << " bytes (CR LF) and " << FileSize(d.lf) << " bytes (LF) with "
      << d.needles << " lines; Html text of " << FileSize(d.html) << " bytes with " << d.anchors
      << " anchors; files of " << FileSize(d.bigCrlf) << " bytes (CR LF) and " << FileSize(d.bigLf)
      << " bytes (LF) for the conversions.\n";
  else
    h << "Data: a plain text of " << FileSize(d.crlf) << " bytes (CR LF) with " << d.needles
      << " lines; a large text of " << FileSize(d.bigCrlf) << " bytes (CR LF).\n";
  if (FileSize(d.site) >= 0)
    h << "Html text of links: " << FileSize(d.site) << " bytes with " << d.siteAnchors << " anchors beside "
      << d.sitePages << " pages (of each ten anchors seven lead to a page, two to a missing one, one to the web).\n";
  if (FileSize(d.line) >= 0)
    h << "Single lines of words without a line end: " << FileSize(d.line) << " and " << FileSize(d.longLine)
      << " bytes.\n";
  return h.str();
}

}  // namespace

int main(int argc, char** argv) {
  // Tested before Parse, which would reject --child as an unknown option, and before a
  // QApplication is made. It needs at least one argument after --child; without one, Parse gets to
  // see it.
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
  // Has to be set before the QApplication is constructed, since Qt picks its platform plugin
  // there. A platform already chosen in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // With the signal ignored, a write beyond the file size limit fails with an error instead of
  // ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);

  // mkdtemp overwrites the six X in place, so from here on dir holds the name of the real folder.
  std::string dir = b.opt.parent + "/nudax-bench-XXXXXX";
  if (!::mkdtemp(dir.data())) {
    std::cerr << "nudax_bench: cannot make a folder in " << b.opt.parent << "\n";
    return 1;
  }
  // Stays 0 unless the measuring throws, which makes it 1; bad arguments have already returned 2.
  int rc = 0;
  try {
    // For these two words the plain operations are skipped altogether, and MakeData is told so
    // through sizes.commands.
    const bool onlyWindow = b.opt.only == "window" || b.opt.only == "pixel";
    bench::DataSizes sizes;
    sizes.textMB = b.opt.textMB;
    sizes.fileMB = b.opt.fileMB;
    // The line sizes may be fractions of a MB, as the 0.2 of --quick is, so they are rounded to
    // whole bytes here, while the text and file sizes are passed on in whole MB.
    sizes.lineBytes = std::llround(b.opt.lineMB * bench::kMB);
    sizes.longLineBytes = std::llround(b.opt.longLineMB * bench::kMB);
    sizes.commands = !onlyWindow;
    b.data = bench::MakeData(dir, sizes);
    // File conversions write "nudax.tmp" into the working directory.
    if (::chdir(dir.c_str()) != 0) throw std::runtime_error("cannot enter " + dir);
    // Lives until the end of this block, so b.boxes may be used only within it.
    bench::BoxGuard boxes;
    b.boxes = &boxes;
    b.window = bench::ShowWindow(b.watch);
    std::cerr << "Measuring, " << b.opt.runs << " runs each:" << std::endl;
    std::vector<bench::Row> rows;
    if (!onlyWindow) {
      bench::RunOperations(b, rows);
      bench::RunProcessRows(b, rows);
      bench::RunLinkRows(b, rows);
      bench::RunSearchRows(b, rows);
    }
    // Run for every choice of --only. It can add to rows and also returns text of its own, which
    // is printed below the table.
    const std::string window = bench::RunWindowRows(b, rows);
    std::ostringstream table;
    table << Heading(b) << "\n";
    if (!rows.empty()) bench::PrintTable(table, rows);
    // The blank line is put in only when a table stands above it.
    if (!window.empty()) table << (rows.empty() ? "" : "\n") << window;
    std::cout << "\n" << table.str() << std::flush;
    if (!b.opt.out.empty()) std::ofstream(b.opt.out) << table.str();
    // b is declared before app and so outlives it; the window is let go here, while the
    // QApplication it needs still exists.
    b.watch.reset();
    b.window.reset();
  } catch (const std::exception& e) {
    std::cerr << "nudax_bench: " << e.what() << "\n";
    rc = 1;
  }
  if (b.opt.keep)
    std::cerr << "Data kept in " << dir << "\n";
  else
    std::filesystem::remove_all(dir);
  return rc;
}
