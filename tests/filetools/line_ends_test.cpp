// Line-end conversion of texts and of streams, byte for byte, across block boundaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "filetools/LineEnds.h"

namespace nudax {
namespace {

using namespace std::string_literals;

// Gives the input as the converter asks for it.
BlockReader ReaderOf(const std::string& in) {
  return [&in, at = std::size_t{0}](char* to, std::size_t n) mutable {
    const std::size_t got = std::min(n, in.size() - at);
    std::copy_n(in.data() + at, got, to);
    at += got;
    return got;
  };
}

// The output of ConvertStream over the bytes, or nullopt when the input is already Dos.
std::optional<std::string> Stream(const std::string& in, Direction d, std::size_t block = kStreamBlock) {
  std::string out;
  const StreamOutcome outcome = ConvertStream(
      ReaderOf(in), [&](std::string_view bytes) { out += bytes; }, d, block);
  if (outcome == StreamOutcome::AlreadyDos) return std::nullopt;
  return out;
}

struct ByteCase {
  const char* what;
  std::string in;
  std::string toUnix;
  std::optional<std::string> toDos;  // nullopt: already Dos, the file stays as it is
};

std::string AllBytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

const ByteCase kByteCases[] = {
    {"Dos line", "\x61\x0D\x0A\x62"s, "\x61\x0A\x62"s, std::nullopt},
    {"Unix lines", "\x61\x0A\x62\x0A"s, "\x61\x0A\x62\x0A"s, "\x61\x0D\x0A\x62\x0D\x0A"s},
    {"LF then CR LF", "a\nb\r\n"s, "a\nb\n"s, std::nullopt},
    {"lone CR", "a\rb\n"s, "ab\n"s, "a\rb\r\n"s},
    {"CR at the end", "a\nb\r"s, "a\nb"s, "a\r\nb\r"s},
    {"CR CR LF", "\r\r\n"s, "\n"s, std::nullopt},
    {"LF CR", "\n\r"s, "\n"s, "\r\n\r"s},
    {"empty lines", "\n\n"s, "\n\n"s, "\r\n\r\n"s},
    {"empty", ""s, ""s, ""s},
    {"NUL and high bytes", "\0\xff\n\x80"s, "\0\xff\n\x80"s, "\0\xff\r\n\x80"s},
};

TEST(LineEnds, StreamFollowsTheByteTableAtEveryBlockSize) {
  for (const ByteCase& k : kByteCases) {
    for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, kStreamBlock}) {
      SCOPED_TRACE(std::string(k.what) + ", block " + std::to_string(block));
      EXPECT_EQ(Stream(k.in, Direction::DosToUnix, block), k.toUnix);
      EXPECT_EQ(Stream(k.in, Direction::UnixToDos, block), k.toDos);
    }
  }
}

TEST(LineEnds, OtherBytesPassUnchanged) {
  const std::string all = AllBytes();
  std::string toUnix = all;
  toUnix.erase(13, 1);
  EXPECT_EQ(Stream(all, Direction::DosToUnix), toUnix);
  std::string dos = all;
  dos.insert(10, "\r");
  EXPECT_EQ(Stream(all, Direction::UnixToDos), dos);
}

TEST(LineEnds, CrLfSplitAcrossTheDefaultBlock) {
  const std::string head(kStreamBlock - 1, 'x');
  EXPECT_EQ(Stream(head + "\r\n" + "y\n", Direction::UnixToDos), std::nullopt);
  EXPECT_EQ(Stream(head + "\r\n" + "y\n", Direction::DosToUnix), head + "\ny\n");
  // An LF that opens a block after an LF that closed the one before is a Unix line end.
  const std::string lfs = std::string(kStreamBlock - 1, 'x') + "\n\n";
  EXPECT_EQ(Stream(lfs, Direction::UnixToDos), std::string(kStreamBlock - 1, 'x') + "\r\n\r\n");
  // Many blocks with line ends in each.
  std::string big;
  for (int i = 0; i < 300000; ++i) big += "line\n";
  std::string bigDos;
  for (int i = 0; i < 300000; ++i) bigDos += "line\r\n";
  EXPECT_EQ(Stream(big, Direction::UnixToDos), bigDos);
  EXPECT_EQ(Stream(bigDos, Direction::DosToUnix), big);
}

TEST(LineEnds, AFailedReadEndsTheConversion) {
  int reads = 0;
  std::string out;
  const BlockReader failing = [&](char* to, std::size_t) -> std::size_t {
    if (++reads > 1) throw std::runtime_error("Input/output error");
    to[0] = '\n';
    return 1;
  };
  EXPECT_THROW(ConvertStream(
                   failing, [&](std::string_view b) { out += b; }, Direction::UnixToDos),
               std::runtime_error);
  EXPECT_EQ(out, "\r\n");  // what came before the failure, for the caller to throw away
}

TEST(LineEnds, TextConversions) {
  EXPECT_EQ(WithCrLf("a\nb\n"), "a\r\nb\r\n");
  EXPECT_EQ(WithCrLf("a\rb"), "a\rb");
  EXPECT_EQ(WithCrLf(""), "");
  EXPECT_EQ(WithoutCr("a\r\nb\rc"), "a\nbc");
  EXPECT_EQ(WithoutCr("\r\r"), "");
  EXPECT_TRUE(HasCrLf("a\nb\r\n"));
  EXPECT_FALSE(HasCrLf("a\n\rb\r"));
}

}  // namespace
}  // namespace nudax
