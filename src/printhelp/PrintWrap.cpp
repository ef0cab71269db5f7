#include "printhelp/PrintWrap.h"

#include <algorithm>
#include <cstddef>

#include "base/Utf8.h"

namespace nudax {

namespace {

constexpr char kCr = '\r', kLf = '\n', kSpace = ' ';
constexpr std::string_view kLineEnds = "\r\n";
constexpr size_t kNone = std::string_view::npos;

// Every position only moves forward, so each search below resumes where the last one stopped
// and a text is measured a bounded number of times over, however long its lines are.
class Wrapper {
 public:
  Wrapper(std::string_view text, PrintJob& job, Encoding encoding)
      : text_(text), job_(job), utf8_(encoding == Encoding::Utf8), width_(job.ScaleWidth()) {}

  void Run() {
    size_t p = 0;
    for (;;) {
      const size_t end = LineEnd(p);
      const size_t tooWide = FirstTooWide(p, end - p);
      if (tooWide == 0) {
        if (end == text_.size() || LinesFitFrom(AfterLineEnd(end))) break;
        job_.PrintLine(text_.substr(p, end - p));
        p = AfterLineEnd(end);
        continue;
      }
      const size_t space = text_.substr(p, tooWide).rfind(kSpace);
      const size_t n = space != kNone ? space + 1 : CutWithoutSpace(p, tooWide);
      job_.PrintLine(text_.substr(p, n));
      p += n;
      // A cut that reaches the end of its line has ended that line already: its line end, or the
      // end of the text, would otherwise print an empty line after it.
      if (p == text_.size()) return;
      if (p == LineEnd(p)) p = AfterLineEnd(p);
    }
    job_.PrintLine(text_.substr(p));
  }

 private:
  bool Fits(size_t from, size_t n) { return job_.TextWidth(text_.substr(from, n)) <= width_; }

  // The next line end (a CR or an LF) at or after from, or the end of the text.
  size_t LineEnd(size_t from) {
    if (!endKnown_ || end_ < from) {
      end_ = NextLineEnd(from);
      endKnown_ = true;
    }
    return end_;
  }

  size_t NextLineEnd(size_t from) const { return std::min(text_.find_first_of(kLineEnds, from), text_.size()); }

  // A CR LF pair is one line end; a lone CR and a lone LF are one each.
  size_t AfterLineEnd(size_t end) const {
    return end + 1 + (text_[end] == kCr && end + 1 < text_.size() && text_[end + 1] == kLf ? 1 : 0);
  }

  // The smallest k in 1..n whose first k characters from `from` are too wide, or 0 when all n fit.
  // A prefix grows no narrower as it grows longer, so search by doubling, then by halving.
  size_t FirstTooWide(size_t from, size_t n) {
    size_t fits = 0, wide = 0;
    for (size_t k = 1;; k *= 2) {
      const size_t m = std::min(k, n);
      if (!Fits(from, m)) {
        wide = m;
        break;
      }
      if (m == n) return 0;
      fits = m;
    }
    while (wide - fits > 1) {
      const size_t mid = fits + (wide - fits) / 2;
      (Fits(from, mid) ? fits : wide) = mid;
    }
    return wide;
  }

  // True when every line from the line start `from` to the end of the text fits.
  bool LinesFitFrom(size_t from) {
    if (!wideKnown_ || (wideLine_ != kNone && wideLine_ < from)) {
      wideKnown_ = true;
      wideLine_ = kNone;
      for (size_t s = from;;) {
        const size_t e = NextLineEnd(s);
        // Probing by prefixes never measures much more of a wide line than a page holds.
        if (FirstTooWide(s, e - s) != 0) {
          wideLine_ = s;
          break;
        }
        if (e == text_.size()) break;
        s = AfterLineEnd(e);
      }
    }
    return wideLine_ == kNone;
  }

  // A stretch without a space: cut after its last character that fits, and never print nothing.
  size_t CutWithoutSpace(size_t from, size_t tooWide) const {
    size_t n = std::max<size_t>(tooWide - 1, 1);
    if (!utf8_) return n;
    while (n > 0 && from + n < text_.size() && IsUtf8Continuation(text_[from + n])) --n;
    if (n > 0) return n;
    n = 1;
    while (from + n < text_.size() && IsUtf8Continuation(text_[from + n])) ++n;
    return n;
  }

  std::string_view text_;
  PrintJob& job_;
  bool utf8_;
  double width_;
  size_t end_ = 0;
  bool endKnown_ = false;
  size_t wideLine_ = kNone;
  bool wideKnown_ = false;
};

}  // namespace

void PrintWrapped(std::string_view text, PrintJob& job, Encoding encoding) { Wrapper(text, job, encoding).Run(); }

}  // namespace nudax
