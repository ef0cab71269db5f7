// The file system's own words for failures that the system's error texts do not name.
#pragma once

#include <string>
#include <string_view>

namespace nudax::messages {

inline constexpr std::string_view kNotRegularFile = "Not a regular file";
inline std::string CannotCreate(std::string_view name, std::string_view folder, std::string_view why) {
  return "Cannot create \"" + std::string(name) + "\" in \"" + std::string(folder) + "\": " + std::string(why);
}
inline std::string TempFileTaken(std::string_view name) {
  return "Temporary file \"" + std::string(name) + "\" was replaced by another program; the file was left as it was";
}

}  // namespace nudax::messages
