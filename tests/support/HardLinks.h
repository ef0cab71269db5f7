// How many names a file has, as the system counts its hard links.
#pragma once

#include <cstdint>
#include <string>

namespace nudax::test_support {

// 0 when the path names nothing.
std::uint64_t HardLinkCount(const std::string& path);

}  // namespace nudax::test_support
