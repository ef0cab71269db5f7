// Word wrap for printing: the editor text as printed lines no wider than the page.
#pragma once

#include <string_view>

#include "core/PrintJob.h"

namespace nudax {

// Prints text on job from the front. While some line of what is left is wider than the page, the
// first line is printed on its own: a line that fits up to its CR, or else its widest prefix that
// fits, cut after the last space in it, or where it holds no space after its last character that
// fits (at least one character; in a UTF-8 text a whole character). A CR or CR LF ends a line.
// What is left once every line of it fits goes out in one call. Does not end the job.
void PrintWrapped(std::string_view text, PrintJob& job, bool utf8);

}  // namespace nudax
