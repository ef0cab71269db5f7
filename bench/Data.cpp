#include "Data.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string_view>

namespace bench {

namespace {

// Lower-case words; none holds kNeedle, '<' or '>', so every count stays exact.
constexpr std::array<std::string_view, 32> kWords = {
    "the",   "editor", "opens", "a",    "long",  "log",   "file",  "and",    "shows",   "every", "line",
    "of",    "text",   "at",    "once", "while", "users", "read",  "search", "replace", "save",  "html",
    "pages", "with",   "links", "to",   "local", "files", "quick", "brown",  "fox",     "jumps"};

// Words of Hebrew, Arabic (letters that join) and English, for the rows of right-to-left text.
constexpr std::array<std::string_view, 12> kMixedWords = {"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d",
                                                          "\xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d",
                                                          "\xd7\xa1\xd7\xa4\xd7\xa8",
                                                          "\xd7\x9e\xd7\x99\xd7\x9c\xd7\x94",
                                                          "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7",
                                                          "\xd8\xa8\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa7\xd9\x84\xd9\x85",
                                                          "\xd9\x83\xd8\xaa\xd8\xa7\xd8\xa8",
                                                          "\xd9\x83\xd9\x84\xd9\x85\xd8\xa9",
                                                          "the",
                                                          "editor",
                                                          "text",
                                                          "line"};

class Random {
 public:
  std::uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// Buffered output to a new file.
class Output {
 public:
  explicit Output(const std::string& path) : f_(std::fopen(path.c_str(), "wb")) {
    if (!f_) throw std::runtime_error("cannot create " + path);
  }
  ~Output() {
    Flush();
    std::fclose(f_);
  }
  void Put(std::string_view s) {
    buf_.append(s);
    if (buf_.size() >= (4u << 20)) Flush();
  }
  void Flush() {
    if (!buf_.empty() && std::fwrite(buf_.data(), 1, buf_.size(), f_) != buf_.size())
      throw std::runtime_error("write failed (disk full?)");
    buf_.clear();
  }

 private:
  std::FILE* f_;
  std::string buf_;
};

// Appends random words, each with a space after it, until at least n bytes were added.
void Words(Random& r, std::string& s, int n) {
  for (const size_t end = s.size() + static_cast<size_t>(n); s.size() < end;) {
    s += kWords[static_cast<size_t>(r.Below(static_cast<int>(kWords.size())))];
    s += ' ';
  }
}

// One line of about 100 bytes holding kNeedle once, at a random word.
std::string PlainLine(Random& r, std::string_view eol) {
  std::string s;
  Words(r, s, r.Below(80));
  s += kNeedle;
  s += ' ';
  Words(r, s, 14 + r.Below(70));
  s.pop_back();
  s += eol;
  return s;
}

void WritePlain(const std::string& path, long long lines, std::string_view eol) {
  Random r;
  Output out(path);
  for (long long i = 0; i < lines; ++i) out.Put(PlainLine(r, eol));
}

// An Html text of a paragraph a line, each with one link among words; targetOf(i) is the i-th
// link's target.
template <typename TargetOf>
void WriteLinkPage(const std::string& path, long long anchors, TargetOf targetOf) {
  Random r;
  Output out(path);
  out.Put("<html><head><title>Links</title></head><body>\n");
  for (long long i = 0; i < anchors; ++i) {
    std::string s = "<p>";
    Words(r, s, r.Below(30));
    s += "<a href=\"" + targetOf(i) + "\">";
    Words(r, s, 12);
    s.pop_back();
    s += "</a> <b>";
    Words(r, s, 5 + r.Below(30));
    s.pop_back();
    s += "</b></p>\n";
    out.Put(s);
  }
  out.Put("</body></html>\n");
}

void WriteHtml(const std::string& path, long long anchors) {
  WriteLinkPage(path, anchors, [](long long i) {
    char target[64];
    std::snprintf(target, sizeof target, "pages/p%07lld.htm", i);
    return std::string(target);
  });
}

// The links of one line: which page, or what else, the i-th anchor leads to.
std::string SiteTarget(long long i, long long pages) {
  char target[64];
  switch (i % 10) {
    case 7:
    case 8:
      std::snprintf(target, sizeof target, "pages/gone%04lld.htm", (i * 13) % pages);
      break;
    case 9:
      std::snprintf(target, sizeof target, "http://example.org/p%07lld.htm", i);
      break;
    default:
      std::snprintf(target, sizeof target, "pages/p%04lld.htm", (i * 7) % pages);
      break;
  }
  return target;
}

void WriteSite(const std::string& path, long long anchors, long long pages) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path() / "pages";
  std::filesystem::create_directories(folder);
  for (long long k = 0; k < pages; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "p%04lld.htm", k);
    Output((folder / name).string()).Put("<html><body>a page</body></html>\n");
  }
  WriteLinkPage(path, anchors, [pages](long long i) { return SiteTarget(i, pages); });
}

// A large file from one block of lines written over and over; fast to make, plain text throughout.
void WriteBig(const std::string& path, long long bytes, std::string_view eol) {
  Random r;
  std::string block;
  while (block.size() < static_cast<size_t>(kMB)) block += PlainLine(r, eol);
  Output out(path);
  for (long long done = 0; done < bytes; done += static_cast<long long>(block.size())) out.Put(block);
}

// One line of words of exactly `bytes` bytes, without a line end, with kMiddle at its middle.
void WriteSingleLine(const std::string& path, long long bytes) {
  Random r;
  Output out(path);
  const std::string middle = std::string(kMiddle) + " ";
  const long long half = std::max<long long>(0, (bytes - static_cast<long long>(middle.size())) / 2);
  auto words = [&](long long n) {
    std::string s;
    while (n > 0) {
      s.clear();
      Words(r, s, static_cast<int>(std::min<long long>(n, 1 << 16)));
      if (static_cast<long long>(s.size()) > n) s.resize(static_cast<size_t>(n));
      out.Put(s);
      n -= static_cast<long long>(s.size());
    }
  };
  words(half);
  out.Put(middle);
  words(bytes - half - static_cast<long long>(middle.size()));
}

void MixedWords(Random& r, std::string& s, long long n) {
  for (const size_t end = s.size() + static_cast<size_t>(n); s.size() < end;) {
    s += kMixedWords[static_cast<size_t>(r.Below(static_cast<int>(kMixedWords.size())))];
    s += ' ';
  }
}

// Lines of about 100 bytes of mixed words with CR LF ends, `bytes` in all (whole lines).
void WriteMixed(const std::string& path, long long bytes) {
  Random r;
  Output out(path);
  std::string s;
  for (long long done = 0; done < bytes; done += static_cast<long long>(s.size())) {
    s.clear();
    MixedWords(r, s, 40 + r.Below(110));
    s += "\r\n";
    out.Put(s);
  }
}

// One line of mixed words without a line end, whole words to within a word of `bytes`.
void WriteMixedLine(const std::string& path, long long bytes) {
  Random r;
  Output out(path);
  std::string s;
  for (long long done = 0; done + 64 < bytes; done += static_cast<long long>(s.size())) {
    s.clear();
    MixedWords(r, s, std::min<long long>(bytes - done - 64, 1 << 16));
    out.Put(s);
  }
}

}  // namespace

DataSet MakeData(const std::string& dir, const DataSizes& sizes) {
  DataSet d;
  d.dir = dir;
  d.crlf = dir + "/text-crlf.txt";
  d.lf = dir + "/text-lf.txt";
  d.html = dir + "/links.htm";
  d.bigCrlf = dir + "/big-crlf.txt";
  d.bigLf = dir + "/big-lf.txt";
  d.line = dir + "/line.txt";
  d.longLine = dir + "/long-line.txt";
  d.site = dir + "/site/links.htm";
  d.mixed = dir + "/mixed.txt";
  d.mixedLine = dir + "/mixed-line.txt";
  d.siteAnchors = sizes.textMB * kPerMB;
  d.sitePages = 1000;
  d.needles = sizes.textMB * kPerMB;
  d.anchors = sizes.textMB * kPerMB;
  std::cerr << "Making the data in " << dir << " ..." << std::endl;
  WritePlain(d.crlf, d.needles, "\r\n");
  WriteBig(d.bigCrlf, sizes.fileMB * kMB, "\r\n");
  if (sizes.commands) {
    WritePlain(d.lf, d.needles, "\n");
    WriteHtml(d.html, d.anchors);
    WriteBig(d.bigLf, sizes.fileMB * kMB, "\n");
  }
  WriteSite(d.site, d.siteAnchors, d.sitePages);
  WriteSingleLine(d.line, sizes.lineBytes);
  WriteSingleLine(d.longLine, sizes.longLineBytes);
  WriteMixed(d.mixed, sizes.textMB * kMB);
  WriteMixedLine(d.mixedLine, sizes.longLineBytes);
  return d;
}

}  // namespace bench
