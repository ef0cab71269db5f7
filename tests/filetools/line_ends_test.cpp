// Line-end conversion of texts and of streams, byte for byte, across block boundaries.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <system_error>

#include "filetools/LineEnds.h"

namespace nudax {
namespace {

using namespace std::string_literals;

// The output of ConvertStream over in-memory files, or nullopt when the input is already Dos.
std::optional<std::string> Stream(const std::string& in, Direction d, std::size_t block = kStreamBlock) {
  const int from = ::memfd_create("in", 0), to = ::memfd_create("out", 0);
  EXPECT_EQ(::write(from, in.data(), in.size()), static_cast<ssize_t>(in.size()));
  ::lseek(from, 0, SEEK_SET);
  const StreamOutcome outcome = ConvertStream(from, to, d, block);
  std::string out(static_cast<std::size_t>(::lseek(to, 0, SEEK_END)), '\0');
  EXPECT_EQ(::pread(to, out.data(), out.size(), 0), static_cast<ssize_t>(out.size()));
  ::close(from);
  ::close(to);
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

TEST(LineEnds, ReadFailureThrows) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  const int dir = ::memfd_create("d", 0);
  EXPECT_THROW(ConvertStream(fds[1], dir, Direction::DosToUnix), std::system_error);  // a write end cannot be read
  ::close(fds[1]);
  ::close(dir);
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
