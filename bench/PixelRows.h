// The pixel rows of the real window: what a user waits for, from a key to the changed pixels.
#pragma once

#include <string>
#include <vector>

#include "Harness.h"

namespace bench {

struct Options;

// The processor time per key the window's other rows measured for the same key, shown beside it.
struct ProcessorFigure {
  double ours = kNone, vim = kNone;
};

// One file of the pixel rows and the keys measured in it.
struct PixelFile {
  std::string what;  // "the 100 MB text"
  std::string path;
  bool ctrlEnd = false, pageDown = false, typeAtEnd = false;
  ProcessorFigure ctrlEndCpu, pageDownCpu, typeAtEndCpu;
};

// The rows' names for --only, as "window: NAME, to the pixel".
std::string PixelRowName(const std::string& key, const std::string& what);

// Measures the keys of the files in the editor, vim in xterm, Mousepad and Geany on the X server
// `display`, with the meter's floor, and returns their table and how they were measured, in Markdown.
std::string RunPixelRows(const Options& opt, const std::string& dir, const std::string& display,
                         const std::vector<PixelFile>& files);

}  // namespace bench
