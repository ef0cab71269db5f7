// A whole ordinary file read at once into a buffer kept between files, for the searches across
// many files, where each system call a file counts.
#pragma once

#include <string>

#include "base/Status.h"

namespace nudax {

enum class KnownKind { Unknown, Regular };

// Reads the whole file into buffer (its room reused). A path that names no ordinary file is refused
// without being opened, unless a folder's listing has just told that it is one (KnownKind::Regular),
// which saves a look-up; what was opened is checked either way, and a pipe never blocks the open.
Status ReadWholeRegularFile(const std::string& path, std::string& buffer, KnownKind kind = KnownKind::Unknown);

}  // namespace nudax
