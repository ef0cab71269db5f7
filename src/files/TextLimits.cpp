#include "files/TextLimits.h"

#include <stdexcept>
#include <string>

#include "model/Messages.h"
#include "platform/Memory.h"

namespace nudax {

Pos LargestTextToHold() {
  // A quarter stays free for the line index and layout (about a tenth of the text) and for the
  // buffer a growing text moves into.
  const Pos free = static_cast<Pos>(MemoryAvailable()) / 4 * 3;
  return free < kMaxTextLength ? free : kMaxTextLength;
}

void CheckFits(Pos length) {
  if (length > kMaxTextLength) throw std::runtime_error(std::string(messages::kTooLargeForEditor));
}

}  // namespace nudax
