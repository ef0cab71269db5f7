/*
 * Walks the arguments once with a flag that "--" clears: "-x a -- -b" gives a and -b, both joined
 * to the working folder. Empty arguments are dropped.
 */
#include "app/CommandLine.h"

#include "platform/Path.h"

namespace nudax {

std::vector<std::string> CommandLineFiles(const std::vector<std::string>& args, std::string_view workingFolder) {
  std::vector<std::string> paths;
  bool options = true;
  for (const std::string& arg : args) {
    if (options && arg == "--") {
      options = false;
      continue;
    }
    if (arg.empty() || (options && arg.size() > 1 && arg[0] == '-')) continue;
    paths.push_back(IsAbsolutePath(arg) ? arg : JoinPath(workingFolder, arg));
  }
  return paths;
}

}  // namespace nudax
