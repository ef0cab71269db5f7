// Tests on Windows: no user database; the print test that reads it is skipped there.
#pragma once

struct passwd {
  char* pw_name;
  char* pw_dir;
};
inline passwd* getpwuid(int) { return nullptr; }
inline int getuid() { return 1000; }
