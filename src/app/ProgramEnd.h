// Ending the program, which only the top asks for.
#pragma once

namespace nudax {

class ProgramEnd {
 public:
  virtual ~ProgramEnd() = default;
  // Ends the program at once.
  virtual void EndProgram() = 0;
};

}  // namespace nudax
