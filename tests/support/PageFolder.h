// A folder of pages for the searches across files: pages linking to each other, a subfolder, a
// binary file, a FIFO, a Latin-1 file with a name that is not UTF-8, and a page whose name a link
// writes with %XX escapes, one holding '"'. Where the system's names cannot be so (Windows), the
// Latin-1 file has a UTF-8 name, the escaped name holds '\'' instead, and there is no FIFO.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/PlatformNames.h"
#include "support/TempDir.h"

namespace nudax::test_support {

struct PageFolder {
  TempDir dir;
  std::string index, notes, sub, quoted, latin1, binary, fifo, text;
  bool hasFifo = false;

  PageFolder() {
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_directory(dir / ".hidden");
    const bool quotes = NamesMayHoldQuotes();
    index = dir.Write("index.htm",
                      "<html>\r\n<a href=\"notes.htm#day2\">Notes</a>\r\n<a href=\"sub/deep.htm\">Deep</a>\r\n"
                      "<a href=\"say%20" +
                          std::string(quotes ? "%22hi%22" : "%27hi%27") + ".htm\">Quoted</a>\r\n</html>\r\n");
    notes =
        dir.Write("notes.htm",
                  "<h1>Notes</h1>\n<h2 id=\"day2\">Day 2</h2>\n<p>back to <a href=\"index.htm\">the index</a></p>\n");
    sub = dir.Write("sub/deep.htm",
                    "<p>deep page, <a href=\"../index.htm\">up</a> and <a href=\"../notes.htm\">notes</a></p>\n");
    quoted = dir.Write(quotes ? "say \"hi\".htm" : "say 'hi'.htm",
                       "<p>A page named with quotes links <a href=\"notes.htm\">notes</a>.</p>\n");
    // Latin-1 bytes, under a Latin-1 name where a name may be any bytes.
    latin1 = dir.Write(NamesMayBeAnyBytes() ? "caf\xe9.txt" : "caf\xc3\xa9.txt", "Caf\xe9 \xc9T\xc9 notes\n");
    binary = dir.Write("image.bin", std::string("notes\0\x01\x02 notes", 14));
    text = dir.Write("plain.txt", "no links here, only Notes and NOTES\rand a line after a lone CR\n");
    dir.Write(".hidden/secret.htm", "<a href=\"../notes.htm\">notes</a>");
    fifo = dir / "pipe.htm";
    hasFifo = ::mkfifo(fifo.c_str(), 0600) == 0;
  }
};

}  // namespace nudax::test_support
