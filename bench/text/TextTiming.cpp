// Timings of the text control's document and a view of it on large texts, for its developer (not part of the
// benchmark program). Built with the program as nudax_text_timing:
//   cmake --build build --target nudax_text_timing && build/bench/text/nudax_text_timing [scale]
// where scale (1 unless given) multiplies every text's size; the tests run it tiny, to see that it runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "../Statistics.h"
#include "text/buffer/Document.h"
#include "text/view/TextView.h"

using bench::Median;
using nudax::Document;
using nudax::EditKind;
using nudax::Pos;
using nudax::TextView;

namespace {

// Seconds on a clock that never goes back. Its start is arbitrary, so only the difference of two
// calls means something.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Builds at least `bytes` bytes of pseudo-random words, ending with the word that reaches the
// size. Both tables must keep 15 entries, because the same rng() % 15 indexes either.
std::string Words(std::size_t bytes, bool lineEnds, bool spaces, bool wide = false) {
  static const char* words[] = {"the",  "editor", "shows",    "every", "line", "of",  "text", "at",
                                "once", "while",  "wrapping", "it",    "to",   "its", "width"};
  // Wide characters, combining marks and emoji sequences, for the text that is not ASCII.
  static const char* wideWords[] = {"\xe6\x96\x87\xe5\xad\x97",
                                    "caf\x65\xcc\x81",
                                    "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd",
                                    "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa",
                                    "\xe2\x9d\xa4\xef\xb8\x8f",
                                    "\xed\x95\x9c\xea\xb8\x80",
                                    "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7",
                                    "text",
                                    "\xd0\xbc\xd0\xb8\xd1\x80",
                                    "\xe3\x81\x8b\xe3\x81\xaa",
                                    "na\xc3\xafve",
                                    "\xce\xb1\xce\xb2",
                                    "\xe4\xb8\x80\xe4\xba\x8c",
                                    "x",
                                    "y"};
  // The fixed seed gives the same text on every run, so timings can be compared.
  std::mt19937 rng(1);
  std::string out;
  // The last word can overshoot by at most 18 bytes, the longest entry being 18 bytes and a
  // separator 1, so the string never grows again.
  out.reserve(bytes + 64);
  std::size_t lineLen = 0;
  while (out.size() < bytes) {
    out += (wide ? wideWords : words)[rng() % 15];
    // Counts every word as 5, whatever its length, so a line ends after its sixth word, when 30
    // exceeds 28. The line end takes the place of the space.
    lineLen += 5;
    if (lineEnds && lineLen > 28) {
      out += '\n';
      lineLen = 0;
    } else if (spaces) {
      out += ' ';
    }
  }
  return out;
}

// Appends in pieces of 1 MiB, the last one shorter; a 100 MB text takes 96. The caller still has
// to call FinishLoad, which Run times separately.
void Load(Document& doc, const std::string& text) {
  doc.Clear();
  doc.Reserve(Pos(text.size()));
  for (std::size_t i = 0; i < text.size(); i += 1 << 20) doc.Append(std::string_view(text).substr(i, 1 << 20));
}

// Makes 400 one-byte insertions, each one byte further on, with a space as every sixth. The
// document stays 400 bytes longer.
void Typing(Document& doc, const TextView& view, const char* what, Pos at) {
  std::vector<double> times;
  for (int i = 0; i < 400; ++i) {
    const double t0 = Now();
    doc.Replace(at, 0, i % 6 == 5 ? " " : "x", EditKind::Typing);
    // Asking for the row and the row count inside the timed span counts any layout work left until
    // then. The volatile variables keep the results from being dropped as unused.
    volatile Pos row = view.RowOfPos(at + 1);
    (void)row;
    volatile Pos rows = view.RowCount();
    (void)rows;
    times.push_back(Now() - t0);
    ++at;
  }
  std::printf("  typing %-28s median %.4f ms, max %.3f ms\n", what, Median(times) * 1e3,
              *std::max_element(times.begin(), times.end()) * 1e3);
}

// Walks the cells of up to 50 rows without drawing them; a view that ends sooner gives fewer.
void Paint(const TextView& view, const char* what, Pos firstRow) {
  const double t0 = Now();
  Pos cells = 0;
  for (Pos r = firstRow; r < firstRow + 50 && r < view.RowCount(); ++r) {
    view.ForEachCell(view.RowAt(r), [&](const nudax::Cell& c) {
      cells += c.cells;
      return true;
    });
  }
  std::printf("  paint 50 rows %-21s %.4f ms (%lld cells)\n", what, (Now() - t0) * 1e3, static_cast<long long>(cells));
}

// The steps share one document and build on each other: the view has its width before the load, so
// FinishLoad is timed with the layout, and the typing changes the text that the later steps see.
void Run(const char* name, const std::string& text, int width) {
  std::printf("%s: %.1f MB\n", name, double(text.size()) / 1e6);
  Document doc;
  TextView view(&doc);
  view.SetWidth(width);
  double t0 = Now();
  Load(doc, text);
  const double appended = Now() - t0;
  t0 = Now();
  doc.FinishLoad();
  std::printf("  append %.3f s, FinishLoad + layout %.3f s: %lld lines, %lld rows\n", appended, Now() - t0,
              static_cast<long long>(doc.LineCount()), static_cast<long long>(view.RowCount()));
  const double memory = double(doc.IndexMemoryBytes() + view.LayoutMemoryBytes());
  std::printf("  index and layout memory %.1f MB (%.3f bytes a text byte)\n", memory / 1e6,
              memory / double(text.size()));
  t0 = Now();
  // The narrower width stays for the steps below: 100 becomes 93.
  view.SetWidth(width - 7);
  std::printf("  width change %.1f ms\n", (Now() - t0) * 1e3);
  t0 = Now();
  const Pos lastRow = view.RowOfPos(doc.Length());
  std::printf("  row of the end %.4f ms\n", (Now() - t0) * 1e3);
  // Starts 49 rows up so that the last row is the fiftieth: with lastRow 1000 it walks 951 to
  // 1000. A short text starts at row 0.
  Paint(view, "at the end", std::max<Pos>(0, lastRow - 49));
  Paint(view, "in the middle", view.RowCount() / 2);
  Typing(doc, view, "at the end", doc.Length());
  Typing(doc, view, "in the middle", doc.Length() / 2);
  t0 = Now();
  doc.Text();
  std::printf("  Text() after typing in the middle %.3f ms\n", (Now() - t0) * 1e3);
  t0 = Now();
  doc.SetText(text);
  std::printf("  SetText %.3f s\n", Now() - t0);
}

}  // namespace

int main(int argc, char** argv) {
  const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
  // Written as a negation so that NaN is refused too; text that is no number becomes 0 in atof and
  // ends here as well.
  if (!(scale > 0)) {
    std::fprintf(stderr, "usage: %s [scale above 0]\n", argv[0]);
    return 2;
  }
  // The added byte keeps a tiny scale from giving an empty text, whose size Run divides by.
  const auto mb = [scale](double megabytes) { return static_cast<std::size_t>(megabytes * 1e6 * scale) + 1; };
  Run("100 MB of short lines", Words(mb(100), true, true), 100);
  Run("30 MB single line of words", Words(mb(30), false, true), 100);
  Run("30 MB single line, no spaces", Words(mb(30), false, false), 100);
  Run("2 MB single line of words", Words(mb(2), false, true), 100);
  Run("20 MB of short lines, wide characters and emoji", Words(mb(20), true, true, true), 100);
  Run("2 MB single line of wide characters and emoji", Words(mb(2), false, true, true), 100);
}
