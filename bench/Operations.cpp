// The table of operations on the shown window: each with its setup, the timed command, the check
// that the command did its work, the floor and the peers on the same data.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "Bench.h"
#include "edit/EditCommands.h"
#include "edit/FindCommands.h"
#include "files/FileCommands.h"
#include "files/FileSteps.h"
#include "filetools/FileToolCommands.h"
#include "links/LinkCommands.h"

namespace bench {

namespace {

// --- floors: the least any program must do for the same result -----------------------------

std::string ReadAll(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  struct stat st;
  ::fstat(fd, &st);
  std::string s(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  // One read may return less than was asked for, so the loop goes on until the size found by fstat
  // is filled, or the file ends or fails.
  while (got < s.size()) {
    const ssize_t n = ::read(fd, s.data() + got, s.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return s;
}

void WriteNew(const std::string& path, std::string_view bytes, bool sync) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  // A write may take only part of the bytes; the view shrinks by what was written until nothing is
  // left. An empty text just leaves an empty file.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) throw std::runtime_error("cannot write " + path);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  if (sync) ::fsync(fd);
  ::close(fd);
}

void CopyFile(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (in < 0 || out < 0) throw std::runtime_error("cannot copy " + from);
  std::string buf(1 << 20, '\0');
  // Goes through a 1 MiB buffer, so copying a large file adds little to this process's memory; a
  // short write counts as a failure.
  for (ssize_t n; (n = ::read(in, buf.data(), buf.size())) > 0;)
    if (::write(out, buf.data(), static_cast<size_t>(n)) != n) throw std::runtime_error("cannot write " + to);
  ::close(in);
  ::close(out);
}

void CopyPass(std::string_view text) {
  std::string copy(text);
  // Without this the optimiser could drop the copy, as nothing else reads it.
  Keep(copy.data());
}

void MemchrPass(std::string_view text, char c) {
  size_t count = 0;
  // Each search starts one byte after the last hit. After a hit on the last byte the remaining
  // length is 0, memchr finds nothing and the loop ends.
  for (const char *p = text.data(), *end = p + text.size();
       (p = static_cast<const char*>(std::memchr(p, c, static_cast<size_t>(end - p)))); ++p)
    ++count;
  Keep(&count);
}

// --- the table ----------------------------------------------------------------------------------

using Step = std::function<void(Bench&)>;
using Check = std::function<bool(Bench&)>;

// Run builds the child once and starts it for each run, so the arguments cannot vary between runs.
// An empty check counts as passed, but the program must still have exited with 0.
struct Peer {
  std::string name;
  std::function<Child(Bench&)> child;
  Step prepare;  // before each run, not timed
  Check check;   // after the runs: it really did the work
};

// Run calls the steps in a fixed order: setup, then prepare, run and didWork for each run, then
// the floor, the note and the peers. run and didWork must be set; the other steps may be left
// empty.
struct Operation {
  std::string name;
  Step setup;    // once, not timed
  Step prepare;  // before each run, not timed
  Step run;      // timed
  Check didWork;
  std::string floorName;
  Step floorPrepare;
  Step floor;
  std::vector<Peer> peers;
  double limit = kNone;
  double maxFloorRatio = 10;  // target: at most this many times the floor
  double maxPeerRatio = 1;    // target: at most this share of each peer's time
  std::string target;         // the targets in words, where they differ from the usual
  std::function<std::string(Bench&)> note;
};

std::string In(Bench& b, const char* name) { return b.data.dir + "/" + name; }

void Unlink(const std::string& path) { ::unlink(path.c_str()); }

// SaveFile puts a new file in the old one's place, so a changed inode number proves a save even
// when the bytes are the same. A missing file gives -1.
long long Inode(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_ino) : -1;
}

// Opens a text into the editor before each run, remembering its length.
Step OpenEachRun(std::string DataSet::*file) {
  // The table is built without a Bench, so the file is named by a pointer to a DataSet member and
  // looked up when the step runs. The command changes the text, hence the fresh open before each
  // run.
  return [file](Bench& b) {
    b.Open(b.data.*file);
    b.mark = b.ed().Length();
  };
}

Step CopyPassOfEditor() {
  return [](Bench& b) { CopyPass(b.ed().Text()); };
}

Peer Perl(const std::string& script, std::string DataSet::*file) {
  // The quotes are for display only: the script goes to perl as one argument, with no shell
  // between. -0777 makes the whole file one record, so a pattern can match across line ends.
  return {"perl -0777 -pe '" + script + "'",
          [script, file](Bench& b) {
            return Child{{"perl", "-0777", "-pe", script, b.data.*file}, In(b, "peer.out"), "", {}};
          },
          nullptr, [](Bench& b) { return FileSize(In(b, "peer.out")) > 0; }};
}

// A 1 GB conversion on a fresh copy each run, in the data folder, where "nudax.tmp" goes.
Operation Conversion(const std::string& name, std::string DataSet::*source, nudax::Direction direction,
                     const std::string& peerProgram) {
  Operation op;
  op.name = name;
  // Empties the editor, so the conversion of the file does not run beside the text of an earlier
  // row.
  op.setup = [](Bench& b) { b.ed().LoadText(""); };
  op.prepare = [source](Bench& b) {
    // Removes what an interrupted run may have left, then makes the input anew, since the
    // conversion changes work.txt in place and a second pass would find nothing to convert.
    Unlink(In(b, "nudax.tmp"));
    CopyFile(b.data.*source, In(b, "work.txt"));
    b.mark = FileSize(In(b, "work.txt"));
  };
  op.run = [direction](Bench& b) { nudax::ConvertOneFile(b.ctx(), In(b, "work.txt"), direction); };
  // Each converted line end adds or removes one byte, so an unchanged size means that nothing was
  // converted.
  op.didWork = [](Bench& b) { return FileSize(In(b, "work.txt")) != b.mark; };
  op.floorName = "copy";
  op.floorPrepare = [](Bench& b) { Unlink(In(b, "floor.out")); };
  op.floor = [source](Bench& b) { CopyFile(b.data.*source, In(b, "floor.out")); };
  // The peer also converts its file in place, so it gets a fresh copy before each run, and its
  // check compares the result's size with the source's.
  op.peers.push_back({peerProgram,
                      [peerProgram](Bench& b) {
                        return Child{{peerProgram, "-q", In(b, "peer.txt")}, "/dev/null", "", {}};
                      },
                      [source](Bench& b) { CopyFile(b.data.*source, In(b, "peer.txt")); },
                      [source](Bench& b) { return FileSize(In(b, "peer.txt")) != FileSize(b.data.*source); }});
  return op;
}

// Builds the rows in the order they run. Any row may be left out by the options, so each one loads
// the text it needs and relies on none before it. An empty vim leaves the first row without a
// peer.
std::vector<Operation> Operations(const std::string& vim) {
  std::vector<Operation> ops;

  Operation open;
  open.name = "open and show the text";
  open.prepare = [](Bench& b) {
    b.ed().LoadText("");
    b.ctx().st.textChanged = false;
    b.Settle();
    // Taken after Settle, so paints of the emptied editor handled there are not mistaken for a
    // paint of the new text.
    b.mark = b.watch->paints;
  };
  open.run = [](Bench& b) {
    nudax::OpenPathList(b.ctx(), {b.data.crlf});
    // The file's size serves as the length to wait for, since the editor's length counts the bytes
    // of the file, CR LF ends included.
    WaitPainted(*b.watch, static_cast<int>(b.mark), FileSize(b.data.crlf));
  };
  open.didWork = [](Bench& b) { return b.ed().Length() == FileSize(b.data.crlf); };
  open.floorName = "read";
  // The temporary string lives until the end of the full expression, so the pointer is still valid
  // inside Keep.
  open.floor = [](Bench& b) { Keep(ReadAll(b.data.crlf).data()); };
  if (!vim.empty())
    open.peers.push_back(
        {vim + " -u NONE -es",
         [vim](Bench& b) {
           // '$p' prints the last line: proof that the whole file was read.
           return Child{{vim, "-u", "NONE", "-es", "-c", "$p", "-c", "q", b.data.crlf}, In(b, "peer.out"), "", {}};
         },
         nullptr, [](Bench& b) { return FileSize(In(b, "peer.out")) > 0; }});
  open.limit = 1.0;
  open.note = [](Bench& b) {
    // Where the time goes: the file read into the control's new document piece by piece, then the
    // first paint, each once.
    b.ed().LoadText("");
    b.Settle();
    const int paints = b.watch->paints;
    auto t = Clock::now();
    nudax::Pos length = 0;
    // Sets length to what was loaded, which the wait for the paint below needs.
    nudax::OpenInEditor(b.ctx(), b.data.crlf, length);
    const double load = SecondsSince(t);
    t = Clock::now();
    WaitPainted(*b.watch, paints, length);
    const double paint = SecondsSince(t);
    return "open: `OpenPathList` on the shown window, until the editor has painted the CR LF text; of this, "
           "`OpenInEditor` (reading the file in 1 MB pieces into a new document of the control) takes " +
           Format(Unit::Seconds, load) + " and the first paint " + Format(Unit::Seconds, paint);
  };
  ops.push_back(open);

  Operation repaint;
  repaint.name = "repaint a screen of the text, 804×599";
  // The window's own size, given back after the rows, and the paints before a run.
  auto size = std::make_shared<QSize>();
  // Shared pointers, because the steps run after this function has returned and each lambda holds
  // its own copy; a reference to a local would dangle.
  auto paints = std::make_shared<int>(0);
  repaint.setup = [size](Bench& b) {
    b.Open(b.data.crlf);
    *size = b.window->size();
    b.window->resize(804, 599);  // the pixel rows' window
    b.ed().SetSelStart(b.ed().Length() / 2);
    // Lets the paints caused by the resize and the new caret position happen here, outside the
    // timed runs.
    b.Settle();
  };
  repaint.prepare = [paints](Bench& b) { *paints = b.watch->paints; };
  // repaint() paints before it returns, where update() would only queue a paint, so the clock
  // covers the whole of it.
  repaint.run = [](Bench& b) { b.window->text1()->viewport()->repaint(); };
  repaint.didWork = [paints](Bench& b) { return b.watch->paints > *paints; };
  // Besides measuring, this step undoes the row's setup: it empties the editor and gives the
  // window its old size back. Without it the later rows would run at 804×599.
  repaint.note = [size](Bench& b) {
    // The figure a jump's frame pays for its text, without the key, the X server or the meter:
    // the median of many repaints beside the runs' few.
    const Sample many = Measure(200, {nullptr, [&] { b.window->text1()->viewport()->repaint(); }, nullptr});
    // A key sent to the editor and the window's frame that follows it, as a jump of the pixel rows
    // costs the program (no X server, no shortcut lookup).
    auto keyAndFrame = [&](Qt::Key key, Qt::KeyboardModifiers mods, const QString& text = {}) {
      QKeyEvent press(QEvent::KeyPress, key, mods, text), release(QEvent::KeyRelease, key, mods, text);
      QCoreApplication::sendEvent(b.window->text1(), &press);
      QCoreApplication::sendEvent(b.window->text1(), &release);
      // Delivers only the queued update requests, for all objects, so the frame is drawn within
      // the timed step and other posted events stay out of it.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    };
    // The untimed Ctrl+Home comes before every Ctrl+End; otherwise only the first of the 200 would
    // be a jump, and the rest would start at the end already.
    const Sample end = Measure(200, {[&] { keyAndFrame(Qt::Key_Home, Qt::ControlModifier); },
                                     [&] { keyAndFrame(Qt::Key_End, Qt::ControlModifier); }, nullptr});
    // Puts the caret at the end, so that each PgUp and PgDn pair below works on the last screens
    // of the text.
    keyAndFrame(Qt::Key_End, Qt::ControlModifier);
    const Sample down = Measure(200, {[&] { keyAndFrame(Qt::Key_PageUp, Qt::NoModifier); },
                                      [&] { keyAndFrame(Qt::Key_PageDown, Qt::NoModifier); }, nullptr});
    int letter = 0;
    const Sample typed =
        Measure(200, {nullptr,
                      [&] {
                        // Runs through the alphabet again and again: 0 gives a, 25 gives z and 26
                        // gives a once more. The key code and the text move by the same k, so they
                        // name the same letter.
                        const int k = letter++ % 26;
                        keyAndFrame(static_cast<Qt::Key>(Qt::Key_A + k), Qt::NoModifier, QString(QChar(u'a' + k)));
                      },
                      nullptr});
    b.ed().LoadText("");  // the letters gone, unsaved and unasked
    b.ctx().st.textChanged = false;
    b.window->resize(*size);
    b.Settle();
    return "repaint: the editor's viewport painted whole on the offscreen platform, rows of the CR LF text "
           "from its middle; the median of 200 repaints " +
           Format(Unit::Seconds, many.median) + "; a key sent to the editor and the window's frame after it, median " +
           "of 200: Ctrl+End after Ctrl+Home " + Format(Unit::Seconds, end.median) + ", PgDn after PgUp at the end " +
           Format(Unit::Seconds, down.median) + ", a letter typed at the end " + Format(Unit::Seconds, typed.median);
  };
  ops.push_back(repaint);

  Operation save;
  save.name = "save the text";
  save.setup = [](Bench& b) {
    CopyFile(b.data.lf, In(b, "save.txt"));
    b.Open(In(b, "save.txt"));
  };
  // Read anew before each run, since every save leaves a file with another inode.
  save.prepare = [](Bench& b) { b.mark = Inode(In(b, "save.txt")); };
  save.run = [](Bench& b) { nudax::SaveFile(b.ctx()); };
  save.didWork = [](Bench& b) { return Inode(In(b, "save.txt")) != b.mark; };
  save.floorName = "write+fsync";
  save.floorPrepare = [](Bench& b) { Unlink(In(b, "floor.out")); };
  // Writes the same text as the command does. The file is unlinked before each run, so creating it
  // is part of the work and truncating an old one is not.
  save.floor = [](Bench& b) { WriteNew(In(b, "floor.out"), b.ed().Text(), true); };
  save.note = [](Bench& b) {
    // The floor once more without the fsync; set beside the floor, it shows how much of the time
    // is spent waiting for the disk.
    const Sample plain = Measure(b.opt.runs, {[&] { Unlink(In(b, "floor.out")); },
                                              [&] { WriteNew(In(b, "floor.out"), b.ed().Text(), false); }, nullptr});
    return "save: `SaveFile` writes a temporary file, fsyncs it and renames it; the floor writes and fsyncs "
           "a new file; writing without fsync takes " +
           Format(Unit::Seconds, plain.median);
  };
  ops.push_back(save);

  Operation click;
  click.name = "click's rescan of the links";
  click.setup = [](Bench& b) { b.Open(b.data.html); };
  // Following a link moves on to another level, so both the caret and the link state go back to
  // the start before each run.
  click.prepare = [](Bench& b) {
    b.ed().SetSelStart(0);
    b.ctx().st.nav.StartLinks();  // the rescan must make the list of links anew
  };
  click.run = [](Bench& b) { nudax::FollowLink(b.ctx()); };
  // Indexes count from 0: with 100 MB of text there are 100 × 10,000 = 1,000,000 anchors, and the
  // last one must be 999,999. A rescan that stopped early gives a smaller index.
  click.didWork = [](Bench& b) { return b.ctx().st.nav.LastAt(1) == b.data.anchors - 1; };
  click.floorName = "memchr '<'";
  click.floor = [](Bench& b) { MemchrPass(b.ed().Text(), '<'); };
  click.limit = 0.2;
  click.note = [](Bench& b) {
    return "click: `FollowLink` with the caret before every anchor, on the Html text with " +
           std::to_string(b.data.anchors) + " anchors; the check: the next level's list holds them all";
  };
  ops.push_back(click);

  Operation tags;
  tags.name = "Remove Html Tags";
  tags.prepare = OpenEachRun(&DataSet::html);
  tags.run = [](Bench& b) { nudax::RemoveHtmlTags(b.ctx()); };
  tags.didWork = [](Bench& b) { return b.ed().Length() < b.mark; };
  tags.floorName = "copy";
  tags.floor = CopyPassOfEditor();
  tags.peers.push_back(Perl("s/<[^>]*>//g", &DataSet::html));
  // A peer that takes 3 s allows this command 1 s.
  tags.maxPeerRatio = 1.0 / 3;
  tags.target = "≤ ⅓ perl";
  ops.push_back(tags);

  Operation replace;
  replace.name = "Replace All";
  replace.prepare = OpenEachRun(&DataSet::lf);
  replace.run = [](Bench& b) { nudax::ReplaceAll(b.ctx(), kNeedle, "haystack", nudax::MatchCase::Yes); };
  // "haystack" is 2 bytes longer than "needle", so 1,000,000 matches must add exactly 2,000,000
  // bytes; one missed match fails the check.
  replace.didWork = [](Bench& b) { return b.ed().Length() == b.mark + 2 * b.data.needles; };
  replace.floorName = "copy";
  replace.floor = CopyPassOfEditor();
  // No i flag, so perl matches case just as the command is told to.
  replace.peers.push_back(Perl(std::string("s/") + kNeedle + "/haystack/g", &DataSet::lf));
  replace.maxPeerRatio = 0.5;
  replace.target = "≤ ½ perl";
  replace.note = [](Bench& b) {
    return "Replace All: \"" + std::string(kNeedle) + "\" by \"haystack\", match case, " +
           std::to_string(b.data.needles) + " matches, in the LF text";
  };
  ops.push_back(replace);

  // What every whole-text command pays for showing its result: the editor's own SetText.
  auto replacement = std::make_shared<std::string>();
  Operation set;
  set.name = "set the whole text (Editor::SetText)";
  // Keeps a copy of its own, so SetText is not handed a view of the very text it replaces. The
  // copy is made once and untimed.
  set.setup = [replacement](Bench& b) {
    b.Open(b.data.lf);
    *replacement = std::string(b.ed().Text());
  };
  set.run = [replacement](Bench& b) { b.ed().SetText(*replacement); };
  set.didWork = [replacement](Bench& b) { return b.ed().Length() == static_cast<nudax::Pos>(replacement->size()); };
  set.floorName = "copy";
  set.floor = CopyPassOfEditor();
  set.maxFloorRatio = 2;
  set.target = "≤ 2× copy";
  set.note = [replacement](Bench&) {
    // Frees the copy, so it does not count in the memory peaks of later rows. This is possible
    // only here, since Run asks for the note after the last timed run and the floor.
    replacement->clear();
    replacement->shrink_to_fit();
    return std::string(
        "SetText: the LF text set again as a whole, as Remove Html Tags, Replace All and the "
        "conversions of the text do with their result");
  };
  ops.push_back(set);

  Operation toUnix;
  toUnix.name = "Dos to Unix of the text";
  // Opened again for each run: once converted, the text has no CR left to remove, and the length
  // check would fail.
  toUnix.prepare = OpenEachRun(&DataSet::crlf);
  toUnix.run = [](Bench& b) { nudax::TextDosToUnix(b.ctx()); };
  toUnix.didWork = [](Bench& b) { return b.ed().Length() < b.mark; };
  toUnix.floorName = "copy";
  toUnix.floor = CopyPassOfEditor();
  ops.push_back(toUnix);

  Operation toDos;
  toDos.name = "Unix to Dos of the text";
  toDos.prepare = OpenEachRun(&DataSet::lf);
  toDos.run = [](Bench& b) { nudax::TextUnixToDos(b.ctx()); };
  toDos.didWork = [](Bench& b) { return b.ed().Length() > b.mark; };
  toDos.floorName = "copy";
  toDos.floor = CopyPassOfEditor();
  ops.push_back(toDos);

  ops.push_back(Conversion("convert the file Dos to Unix", &DataSet::bigCrlf, nudax::Direction::DosToUnix, "dos2unix"));
  ops.push_back(Conversion("convert the file Unix to Dos", &DataSet::bigLf, nudax::Direction::UnixToDos, "unix2dos"));
  return ops;
}

Row Run(Bench& b, const Operation& op) {
  std::cerr << "  " << op.name << std::endl;
  Row row;
  row.operation = op.name;
  row.limit = op.limit;
  if (op.setup) op.setup(b);
  bool didWork = true;
  // Counted after setup, so only boxes opened from the timed runs on are blamed on this operation.
  const size_t boxesBefore = b.boxes->seen.size();
  const Sample ours = Measure(b.opt.runs, {[&] { op.prepare ? op.prepare(b) : void(); }, [&] { op.run(b); },
                                           [&] {
                                             // One failed run marks the whole row, and the check
                                             // is not called again after that. It comes before
                                             // Settle, so it sees the state the command left.
                                             didWork = didWork && op.didWork(b);
                                             b.Settle();
                                           }});
  row.value = ours.median;
  row.peak = ours.peak;
  row.stub = !didWork;
  row.maxFloorRatio = op.maxFloorRatio;
  row.maxPeerRatio = op.maxPeerRatio;
  row.target = op.target;
  if (op.floor) {
    row.floorName = op.floorName;
    row.floor =
        Measure(b.opt.runs, {[&] { op.floorPrepare ? op.floorPrepare(b) : void(); }, [&] { op.floor(b); }, nullptr})
            .median;
  }
  // After the floor, because a floor may read the editor's text and a note may empty it.
  std::string notes = op.note ? op.note(b) : "";
  auto addNote = [&](const std::string& s) { notes += (notes.empty() ? "" : "; ") + s; };
  for (const Peer& peer : op.peers) {
    bool ok = false;
    const Sample s = MeasureChild(
        b.opt.runs, [&] { peer.prepare ? peer.prepare(b) : void(); }, peer.child(b), &ok);
    // A peer that failed any run, or left no proof of its work, is named in the note and gets no
    // figure, so a quick failure cannot pass for a quick result.
    if (ok && (!peer.check || peer.check(b)))
      row.peers.push_back({peer.name, s.median, s.peak});
    else
      addNote("`" + peer.name + "` failed or did not do the work; left out");
  }
  if (row.stub) addNote(op.name + ": the command did not do its work (still a stub?)");
  // Quotes only the last box, even when several appeared.
  if (b.boxes->seen.size() > boxesBefore) addNote("a box appeared and was closed: \"" + b.boxes->seen.back() + "\"");
  row.note = notes;
  return row;
}

}  // namespace

void RunOperations(Bench& b, std::vector<Row>& rows) {
  const std::string vim = FindProgram({"vim", "vim.tiny"});
  // The choice is made before Run, so a row that is not wanted costs neither its setup nor its
  // peers.
  for (const Operation& op : Operations(vim))
    if (Wanted(b.opt, op.name)) rows.push_back(Run(b, op));
  // Clears the scratch files of all rows, whichever ran; unlinking one that was never made just
  // fails without effect.
  for (const char* name : {"work.txt", "peer.txt", "peer.out", "floor.out", "save.txt", "nudax.tmp"})
    Unlink(In(b, name));
}

}  // namespace bench
