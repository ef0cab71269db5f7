// A folder of pages for the searches across files: pages linking to each other, a subfolder, a
// binary file, a FIFO, a name that is not UTF-8 and a name holding '"'.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace nudax::test_support {

struct PageFolder {
  TempDir dir;
  std::string index, notes, sub, quoted, latin1, binary, fifo, text;
  bool hasFifo = false;

  PageFolder() {
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_directory(dir / ".hidden");
    index = dir.Write("index.htm",
                      "<html>\r\n<a href=\"notes.htm#day2\">Notes</a>\r\n<a href=\"sub/deep.htm\">Deep</a>\r\n"
                      "<a href=\"say%20%22hi%22.htm\">Quoted</a>\r\n</html>\r\n");
    notes =
        dir.Write("notes.htm",
                  "<h1>Notes</h1>\n<h2 id=\"day2\">Day 2</h2>\n<p>back to <a href=\"index.htm\">the index</a></p>\n");
    sub = dir.Write("sub/deep.htm",
                    "<p>deep page, <a href=\"../index.htm\">up</a> and <a href=\"../notes.htm\">notes</a></p>\n");
    quoted = dir.Write("say \"hi\".htm", "<p>A page named with quotes links <a href=\"notes.htm\">notes</a>.</p>\n");
    latin1 = dir.Write("caf\xe9.txt", "Caf\xe9 \xc9T\xc9 notes\n");  // Latin-1 bytes, a Latin-1 name
    binary = dir.Write("image.bin", std::string("notes\0\x01\x02 notes", 14));
    text = dir.Write("plain.txt", "no links here, only Notes and NOTES\rand a line after a lone CR\n");
    dir.Write(".hidden/secret.htm", "<a href=\"../notes.htm\">notes</a>");
    fifo = dir / "pipe.htm";
    hasFifo = ::mkfifo(fifo.c_str(), 0600) == 0;
  }
};

}  // namespace nudax::test_support
