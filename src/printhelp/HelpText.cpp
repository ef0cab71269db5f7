/*
 * Builds the two fixed texts that the help and About commands show, both from constants, with no
 * state kept between calls. HelpText lays its lines out in a local array, has the compiler check
 * their number, then joins them into one string with a CR LF after each. AboutText joins two
 * constants from the header, and the first of them also stands in the help text, so a change to
 * that constant shows in both places. Both return a new string that the caller owns, and both can
 * throw if memory runs out.
 */
#include "printhelp/HelpText.h"

#include <type_traits>

namespace nudax {

std::string HelpText() {
  // One element is one line of the result, however long, and the window does the wrapping.
  // Neighbouring literals with no comma between them are a single element, so the paragraph on
  // opening files is three literals but one line; a comma lost between two elements would silently
  // join them. An empty element gives a blank line. The title starts at column 53, just where the
  // rule of 53 equals signs ends. The repeat counts need round brackets, since braces would make a
  // string of two characters. The notice is converted by hand because a string_view does not turn
  // into a std::string implicitly.
  const std::string lines[] = {
      std::string(53, ' ') + "Nudax",
      "",
      std::string(kMakersNotice),
      "",
      std::string(53, '='),
      "",
      "Instructions:",
      "",
      "Nudax is a text editor with some of the capabilities of an Html browser.",
      "",
      "You can create, edit, save and print files.",
      "And Nudax has the standard cut and paste clipboard functionality.",
      "But Nudax is more than just another Notepad clone:",
      "",
      "To open a file or list of files, use the \"File->Open File(s)\" menu. This will present "
      "a standard file dialog box. You can choose several files by holding down the shift or "
      "control keys. Nudax will open and display the first file in the list.",
      "",
      "You can page through the files of a file list by using the \"Previous file\" and \"Next "
      "file\" buttons.",
      "",
      "You can delete the file you are looking at by pressing the \"Delete current file\" "
      "button. WARNING! - This will delete the file from your disk drive!",
      "",
      "You can delete files from your disk drive by using the \"File->Delete File(s)\" menu.",
      "",
      "To insert the contents of another file (or of a list of files) into the text you are "
      "viewing, use the \"File->Insert File(s)\" menu.",
      "",
      "The \"File->Insert Link(s)\" menu will insert Html links into the text you are viewing. "
      "Use the file dialog box that pops up to select a file or list of files. Html links will "
      "appear in your text pointing to the files you have selected. This is really handy for "
      "creating an Html file that you can view with a browser such as Netscape. Now you can "
      "organize and link together Html files that you have downloaded from the Internet.",
      "",
      "You can follow the links you create. Just double click on a link to view the file the "
      "link points to. When you do this, a level indicator at the bottom of screen will change "
      "(the box next to the DnD box). Not only that, you can view all the sibling links that "
      "are at your current level by using the \"Previous file\" and \"Next file\" buttons!",
      "",
      "Use the \"Go up one level\" button to return to the parent file after following a link. "
      "The level indicator at the bottom of screen will change when you do so.",
      "",
      "The \"File->Dir\" menu allows you to insert filenames into your text.",
      "",
      "The \"Edit->Uppercase\" menu changes selected text to uppercase letters. The "
      "\"Edit->Lowercase\" menu does the converse.",
      "",
      "The \"Edit->Unix to Dos\" menu converts text written on a Unix machine to the form used "
      "by Dos machines (ie change line feed to carriage return / line feed pairs). The "
      "\"Edit->Dos to Unix\" menu does the opposite by deleting carriage returns.",
      "",
      "A much quicker way to covert a bunch of files from Unix to Dos (or vice versa) is to "
      "use the \"File->Unix file(s) to Dos file(s)\" and \"File->Dos file(s) to Unix file(s)\" "
      "menus. All file conversion menus are safe in that they will detect the type of a file "
      "before doing a conversion. Just select any group of files and apply a conversion "
      "method. Your files will not be messed up by putting in extra carriage returns when you "
      "apply a Unix to Dos conversion on a Dos file.",
      "",
      "The \"Edit->Remove Html tags\" menu strips all Html out of your text. (If you are "
      "viewing a file, the \"Reload current file\" button can restore the tags.)",
      "",
      "The \"Edit->Date\" menu puts the current date into your text.",
      "",
      "The \"View->Underline\" menu underlines whatever text you are looking at. Underlined "
      "text is only a viewing mode; no actual changes to the text take place (eg when you save "
      "the text to a file). \"View->Underline\" is a check menu; clicking on it again disables "
      "underlining.",
      "",
      "There are \"Edit->Find\" \"Edit->Find Next\" and \"Edit->Replace\" menus that can be "
      "used to find and replace text in the text that you are currently viewing.",
      "",
      "The \"Edit->Delete Dead Links\" menu goes through the text that you are currently "
      "viewing, looking for Html links that point to files that do not exist. You are given "
      "the opportunity to delete dead links one by one. Use this menu after paging through a "
      "collection of sibiling links and doing a series of \"Delete current file\"s to prune a "
      "local web site.",
      "",
      "You can do \"drag and drop\" of files into the Nudax editor. Use this operation to:",
      "    open and delete file(s),",
      "    insert files and Html links,",
      "    to convert Dos and Unix files.",
  };
  // The array takes its size from its elements, so a lost or extra comma stops the build here.
  // Adding or removing a line on purpose means changing this number and the one in the header's
  // comment. One line added and another lost would still pass.
  static_assert(std::extent_v<decltype(lines)> == 52);
  std::string text;
  // The line end follows the last line too, so the result ends in CR LF, and a blank line adds
  // just those two bytes.
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Here CR LF only separates the two lines, with none at the end, unlike in HelpText.
std::string AboutText() { return std::string(kMakersNotice) + "\r\n" + std::string(kContactLine); }

}  // namespace nudax
