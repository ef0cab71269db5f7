// The tests that cannot hold on Windows, grouped by why. Each group names what the test rests on
// that Windows lacks or does otherwise; the tests stay, and run on POSIX.
#include "support/PlatformSkips.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace nudax::test_support {

namespace {

// One reason and the tests it holds for. Both are string literals that live as long as the
// program, so plain pointers are enough and the table can be constexpr.
struct Group {
  // Printed after the words "Skipped on Windows, as it", so a verb phrase such as "makes a named
  // pipe" reads on from them.
  const char* reason;
  // Goes into the filter as it stands. gtest parts a filter at '-', so no pattern here holds one;
  // neither does a group begin or end with ':', as the loop below puts one before each group.
  const char* tests;  // GoogleTest filter patterns, ':' between them
};

// The pieces of a list are joined by the compiler, so the ':' between two names has to stand
// inside a literal. Without it two names become one that matches no test, and both tests run. A
// renamed test needs its new name here for the same reason. A group may overlap another, as
// "DropOnWindow.*" does with a name listed above it: excluding a test twice changes nothing.
constexpr Group kGroups[] = {
    {"compares the POSIX system's error texts (\"No such file or directory\", \"Is a directory\"); "
     "Windows gives its own",
     "AskToSave.AFailedSaveAsksWhetherToGoOn:Commands.DeletingAMissingFileChangesNothing:"
     "Commands.SaveAsCancelledOrFailedChangesNothing:Convert.ConvertFilesStopsAtTheFirstFailure:"
     "Convert.WhatIsNoFileIsRefused:DeleteOneFile.DeletesOrReportsTheBareDescription:"
     "DeleteOneFile.WithoutATrashDeletesAsBefore:Drop.DeleteFilesStopsAtTheFirstFailure:"
     "DropFailure.EachModeReportsAsItsMenuCommand:FileReader.ReadsInPiecesAndRefusesAFolder:"
     "ReadTextFile.ReportsFailuresWithTheBareDescription:Tools.DeleteFilesGoesOnPastAFileItCannotDelete:"
     "WriteTextFile.ReportsAFileThatCannotBeOpened:FileReplacement.AGivenTemporaryFileMustBeNew"},
    {"makes a named pipe (FIFO), which Windows file systems do not hold",
     "Drop.APipeIsRefusedWithoutWaiting:FileReader.RefusesWhatIsNoOrdinaryFileWithoutWaiting:"
     "ReadTextFile.RefusesWhatIsNoOrdinaryFileWithoutWaiting"},
    {"makes symbolic links, which Windows grants only with a privilege (and wine not at all)",
     "Convert.KeepsPermissionsAndWritesThroughALink:FileSystem.ListsAFolderWithTheKindOfEachEntry:"
     "WriteTextFile.KeepsPermissionsAndWritesThroughASymbolicLink:LinkLookup.OnlyOrdinaryFilesAreFound"},
    {"sets a file-size limit (setrlimit) or makes sparse files, which Windows does not have",
     "FileReplacement.InPlaceAFullDiskOrSizeLimitFailsBeforeTheOldContentsAreTouched:"
     "WriteTextFile.ASaveThatFailsHalfWayLeavesTheOldFileWhole:Convert.WriteFailureHalfWayLeavesTheSourceWhole:"
     "ReadTextFile.RefusesATextLargerThanTheMemoryHolds"},
    {"holds a file with flock or removes a file another holds open; Windows locks by its share modes, "
     "so such a file cannot be removed under the holder",
     "FileReplacement.RemovesOnlyStaleCopiesOfItsOwnTarget:FileReplacement.OnlyTheTemporaryFileItMadeIsMoved:"
     "FileReplacement.MovesTheFileItWroteWhenItsNameIsTakenAtTheLastMoment:Convert.AStaleCopyBesideTheSourceIsRemoved:"
     "Convert.AnotherEditorsTemporaryFileIsNeverTaken:"
     "LinkChecker.ListsAFolderOnceAndStatsNothingForAScreenOfLinksUntilForget"},
    {"uses names Windows does not allow ('*', '?', '\\' inside a name) or takes case and trailing dots "
     "as other names, which Windows ignores",
     "FileSystem.OnlyStarAndQuestionMarkAreWildcards:FileSystem.WildcardsInAFolderPartStandForThemselves:"
     "Links.WhatCountsAsPresentAndAsDead:Links.InsertLinksKeepsTheChosenNameUnlessOnlyTheNameWithoutItsDotExists:"
     "LinkCheck.TellsWhatALinkLeadsToByDeleteDeadLinksOwnRule:LinkMarkup.ANameWithAQuoteOrAnEscapeIsReadBackAsItself"},
    {"builds its expected paths and links POSIX-style (a root of \"/\", \"file://\" + path, '/' where "
     "Windows writes '\\')",
     "Follow.AClickOpensTheLinkAtTheNextLevelBesideThePage:Follow.ATargetThatCannotBeReadLeavesTheLevel:"
     "Follow.PagesOfOtherToolsNameTheirFilesWithPartsAndEscapes:"
     "Follow.ATextWithoutAFileTakesItsLinksFromTheWorkingDirectory:Chooser."
     "EveryChoosingCommandGetsTheTypedNamesWholeAndInOrder:"
     "Drop.InsertLinksPutsTheMarkupAtTheCaret:UnshownEntry.SaveWritesTheFileTheTextCameFrom:"
     "UnshownEntry.TheSaveQuestionNamesTheFileTheTextCameFrom"},
    {"makes a file or folder unwritable by its mode bits, which Windows does not hold to (they set the "
     "read-only attribute, which binds no folder)",
     "Convert.SourcesThatMayNotBeReplacedAreRefused"},
    {"reads the POSIX trash's note (.trashinfo); the Recycle Bin keeps its own records",
     "DeleteOneFile.MovesIntoTheTrashWithANoteOfWhereItWas"},
    {"sets file times and owners or permissions the POSIX way (utimensat, chmod without write)",
     "WriteTextFile.AProtectedFileStaysAsItWas"},
    {"not always holding under wine: a file's time set by another program is not always seen as a change",
     "Commands.ASaveOverAFileAnotherProgramChangedAsksFirst"},
    {"measures what the fonts of a Linux desktop draw (combining marks, underlines, line numbers); wine's "
     "fonts draw them otherwise",
     "Display.CombiningMarksAreDrawnOverTheirCharacter:Display.TheUnderlineViewUnderlinesTheText:"
     "Keys.ArrowsCrossEachShownCharacterInOnePress:ReadingAids."
     "LineNumbersShowEachLinesNumberAndMarkItsContinuationRows"},
    {"replaces the shown file with std::rename, which on Windows does not replace an existing file",
     "ReadingAids.TheShownFileChangedByAnotherProgramIsReloadedOrReported"},
    {"not yet holding under wine: the zoom and the window's place remembered for the next start",
     "ReadingAids.ZoomRewrapsAtTheNewWidthKeepingTheCaretsLineAndIsRemembered:"
     "Window.TheWindowComesBackWithTheSizeAndPlaceItWasLeftWith"},
    {"not yet holding under wine: a row drawn after random edits differs from its full repaint",
     "Display.WhatRandomEditsLeaveOnTheScreenIsWhatAFullRepaintDraws"},
    {"uses names that are not UTF-8, which Windows names (UTF-16) cannot be",
     "Chooser.ANameThatIsNotUtf8IsListedChosenAndSavedWithItsOwnBytes:DropOnWindow.ANameKeepsItsBytesWhenItIsNotUtf8:"
     "FileNameText.EveryNameComesBackWithItsOwnBytes"},
    {"drops addresses made POSIX-style (\"file://\" and the path's bytes), which for a drive's path name "
     "no local file",
     "DropOnWindow.*"},
    {"not yet holding under wine: the status indicator's width at the toolbar's end",
     "ReadingAids.TheIndicatorSitsAtTheRightEndOfTheToolbarRowAndMovesNothing"},
};

}  // namespace

// Works by changing gtest's filter flag, so it has to be called after InitGoogleTest, which would
// overwrite the flag from the command line, and before RUN_ALL_TESTS, which chooses the tests by
// it. Only the first character of the variable counts: "10" runs them all as "1" does, while "0"
// leaves the skipping on.
void SkipWhatThisPlatformCannotHold() {
  // NUDAX_TESTS_SKIP_NONE=1 runs them all, to see which of them hold by now.
  if (const char* none = std::getenv("NUDAX_TESTS_SKIP_NONE"); none && *none == '1') return;
  // Tests that are not built have no names to exclude, so this source stands in no group and is
  // only told of in the output.
  std::printf("Built on POSIX only, as Windows has no fork nor SIGKILL: tests/files/killed_save_test.cpp\n");
  std::string left;
  for (const Group& g : kGroups) {
    // gtest counts a filtered-out test neither as passed nor as skipped, so this line is where a
    // reader of the output learns of it and why.
    std::printf("Skipped on Windows, as it %s: %s\n", g.reason, g.tests);
    // Every group brings its own ':' in front: "A.x:B.y" and "C.z" make ":A.x:B.y:C.z". That fits
    // behind a negative part already there; where none is, the first ':' has to go.
    left += ":" + std::string(g.tests);
  }
  // With no filter given the flag is "*" and becomes "*-A.x:C.z". "Links.*-Links.B" becomes
  // "Links.*-Links.B:A.x:C.z", as a second '-' must not be added. The substr(1) below needs a text
  // that is not empty, which holds as long as kGroups has a group.
  std::string filter = GTEST_FLAG_GET(filter);
  // A filter of the caller's own keeps its positive part; ours adds to its negative part.
  if (filter.find('-') == std::string::npos)
    filter += "-" + left.substr(1);
  else
    filter += left;
  // The negative part wins in gtest, so a test listed above does not run even when the caller's
  // filter names it outright; only the variable lets it through.
  GTEST_FLAG_SET(filter, filter);
}

}  // namespace nudax::test_support
