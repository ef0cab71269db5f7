// Insert Link(s) and Delete Dead Links.
#include "links/LinkCommands.h"

#include <vector>

#include "files/ChooseFiles.h"
#include "files/Insertion.h"
#include "links/AnchorScan.h"
#include "links/LinkLookup.h"
#include "links/LinkMarkup.h"
#include "model/Messages.h"
#include "model/Report.h"
#include "platform/FileSystem.h"

namespace nudax {

void InsertLinks(Context& c) {
  Guarded(c, kSiteInsertLinks, [&] {
    FileChoice choice;
    if (!ChooseFiles(c, "*.*", messages::kDirTitle, FileChooserFlags::ExistingFiles, choice)) return;
    std::vector<std::string> paths;
    if (!SplitSelection(c, choice, paths)) return;
    InsertLinksAtCaret(c, paths);
  });
}

void InsertLinksAtCaret(Context& c, const std::vector<std::string>& paths) {
  InsertAtCaret(c.editor(), LinksMarkup(paths, [](const std::string& name) { return NameExists(name); }));
}

void DeleteDeadLinks(Context& c) {
  Guarded(c, kSiteDeleteDeadLinks, [&] {
    Editor& ed = c.editor();
    const LinkLookup lookup(c.st.shownPath);
    FileFinder finder;
    AnchorScan scan(ed.Text());
    while (const auto anchor = scan.Next()) {
      if (IsWebTarget(anchor->target)) continue;
      // The look-up, the selection and the question each fail on their own, without a report.
      bool present = false;
      Quietly(c, [&] { present = lookup.Present(anchor->target, finder); });
      if (present) continue;
      const Pos open = anchor->open;
      Quietly(c, [&] {
        ed.SetSelStart(open);
        ed.SetSelLength(anchor->close - open + 4);
      });
      // A question that cannot be shown deletes nothing and asks nothing more.
      Answer answer = Answer::Cancel;
      Quietly(c, [&] {
        answer = c.host.MessageBox(messages::kDeleteLinkQuestion, Buttons::YesNoCancelQuestion,
                                   messages::kDeleteDeadLinksTitle);
      });
      if (answer == Answer::Cancel) return;
      bool deleted = false;
      if (answer == Answer::Yes) {
        Quietly(c, [&] {
          const Pos before = ed.Length();
          ed.SetSelText("");
          deleted = ed.Length() < before;
        });
      }
      // The scan goes on in the text as it now is: where the deleted link stood, so that a link
      // right after it is asked about too, or else one byte after this opening.
      scan = AnchorScan(ed.Text(), deleted ? open : open + 1);
    }
  });
}

}  // namespace nudax
