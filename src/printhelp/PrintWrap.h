// Word wrap for printing: the editor text as printed lines no wider than the page.
#pragma once

#include <string_view>

#include "base/Encoding.h"
#include "printhelp/PrintJob.h"

namespace nudax {

// Prints text on job from the front. A CR LF, a lone CR and a lone LF each end a line. While some
// line of what is left is wider than the page, the first line is printed on its own: a line that
// fits up to its line end, or else its widest prefix that fits, cut after the last space in it, or
// where it holds no space after its last character that fits (at least one character; in a UTF-8
// text a whole character). A cut right before a line end (or the end of the text) takes it along,
// so a wrapped line is never followed by an empty one. What is left once every line of it fits
// goes out in one call. Does not end the job.
void PrintWrapped(std::string_view text, PrintJob& job, Encoding encoding);

}  // namespace nudax
