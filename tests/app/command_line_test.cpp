// The command line's file names: bytes kept as given, options left out, relative names made full.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace nudax {
namespace {

using V = std::vector<std::string>;

TEST(CommandLineFiles, KeepsTheBytesAndMakesFullPaths) {
  struct Case {
    const char* what;
    V args, paths;
  } cases[] = {
      {"not UTF-8", {"caf\xe9.txt", "/abs/\xff\xfe"}, {"/w/caf\xe9.txt", "/abs/\xff\xfe"}},
      {"options left out", {"--style=x", "a", "-x", "-"}, {"/w/a", "/w/-"}},
      {"after --, names", {"--", "-a", "--"}, {"/w/-a", "/w/--"}},
      {"order kept, empty left out", {"b", "", "sub/a"}, {"/w/b", "/w/sub/a"}},
  };
  for (const auto& k : cases) EXPECT_EQ(CommandLineFiles(k.args, "/w/"), k.paths) << k.what;
}

}  // namespace
}  // namespace nudax
