// The navigation history alone: lists per level, the moves through them, and the places to come
// back to, with the invariants its moves keep.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/NavigationHistory.h"

namespace nudax {
namespace {

using Paths = std::vector<std::string>;

Paths ListOf(const NavigationHistory& h, int level) {
  Paths v;
  for (long i = 0; i <= h.LastAt(level); ++i) v.push_back(h.PathAt(level, i));
  return v;
}

TEST(NavigationHistory, StartsAtOneEntryWithoutAFileAtLevelZero) {
  NavigationHistory h;
  EXPECT_EQ(h.Level(), 0);
  EXPECT_EQ(h.Current(), 0);
  EXPECT_EQ(h.Last(), 0);
  EXPECT_EQ(h.CurrentPath(), "");
  EXPECT_FALSE(h.HasPrevious());
  EXPECT_FALSE(h.HasNext());
}

TEST(NavigationHistory, PreviousAndNextStopAtTheEnds) {
  NavigationHistory h;
  h.SetList(0, {"/a", "/b", "/c"});
  EXPECT_EQ(h.CurrentPath(), "/a");
  EXPECT_FALSE(h.Previous());
  EXPECT_EQ(h.Current(), 0);
  EXPECT_TRUE(h.Next());
  EXPECT_TRUE(h.Next());
  EXPECT_EQ(h.CurrentPath(), "/c");
  EXPECT_FALSE(h.Next());
  EXPECT_EQ(h.Current(), 2);
  EXPECT_TRUE(h.Previous());
  EXPECT_EQ(h.CurrentPath(), "/b");
}

TEST(NavigationHistory, FollowingALinkAndComingBack) {
  NavigationHistory h;
  h.SetList(0, {"/index.htm", "/other.htm"});
  h.Next();
  h.RememberPlace({40, 12});
  h.StartLinks();
  EXPECT_EQ(h.AddLink("/x.htm"), 0);
  EXPECT_EQ(h.AddLink("/y"), 1);
  h.SetLink(1, "/y.htm");  // the file found for it
  h.ChooseLink(1);
  EXPECT_EQ(h.LinkPath(1), "/y.htm");
  EXPECT_EQ(h.Level(), 0);  // the level below is entered only once its file is shown
  h.SetLevel(1);
  EXPECT_EQ(ListOf(h, 1), (Paths{"/x.htm", "/y.htm"}));
  EXPECT_EQ(h.CurrentPath(), "/y.htm");
  EXPECT_FALSE(h.PlaceToReturnTo());
  h.SetLevel(0);
  EXPECT_EQ(h.CurrentPath(), "/other.htm");
  EXPECT_EQ(h.PlaceToReturnTo(), (ReadingPlace{40, 12}));
}

TEST(NavigationHistory, AClickBesideTheLinksLeavesTheLevelBelowWithNoEntryChosen) {
  NavigationHistory h;
  h.SetList(0, {"/index.htm"});
  h.StartLinks();
  h.AddLink("/x.htm");
  h.ChooseLink(-1);
  EXPECT_EQ(h.CurrentAt(1), -1);
  EXPECT_EQ(h.LastAt(1), 0);
  h.StartLinks();
  EXPECT_EQ(h.LastAt(1), -1);
  EXPECT_EQ(h.Level(), 0);
  EXPECT_EQ(h.CurrentPath(), "/index.htm");
}

TEST(NavigationHistory, RemovingTheCurrentEntry) {
  struct Case {
    Paths list;
    long position;
    Paths left;
    long current;
  } cases[] = {
      {{"/a", "/b", "/c"}, 0, {"/b", "/c"}, 0},  // the one after takes its place
      {{"/a", "/b", "/c"}, 1, {"/a", "/c"}, 1},
      {{"/a", "/b", "/c"}, 2, {"/a", "/b"}, 1},  // at the end, the one before becomes current
      {{"/a"}, 0, {""}, 0},                      // the only entry becomes one without a file
  };
  for (const auto& k : cases) {
    NavigationHistory h;
    h.SetList(0, k.list);
    h.MoveTo(k.position);
    h.RemoveCurrent();
    EXPECT_EQ(ListOf(h, 0), k.left) << k.position;
    EXPECT_EQ(h.Current(), k.current) << k.position;
  }
}

TEST(NavigationHistory, RenameAndStartEmptyChangeOnlyTheCurrentLevel) {
  NavigationHistory h;
  h.SetList(0, {"/a", "/b"});
  h.SetList(1, {"/c", "/d"});
  h.SetLevel(1);
  h.Next();
  h.RenameCurrent("/e");
  EXPECT_EQ(ListOf(h, 1), (Paths{"/c", "/e"}));
  h.StartEmpty();
  EXPECT_EQ(ListOf(h, 1), (Paths{""}));
  EXPECT_EQ(h.Current(), 0);
  EXPECT_EQ(ListOf(h, 0), (Paths{"/a", "/b"}));
}

TEST(NavigationHistory, APlaceHoldsWhileItsEntryNamesTheSameFile) {
  NavigationHistory h;
  h.SetList(0, {"/a", "/b"});
  h.SetList(1, {"/c"});
  h.RememberPlace({5, 1});
  h.SetLevel(1);
  h.RememberPlace({7, 2});
  h.SetLevel(0);
  EXPECT_EQ(h.PlaceToReturnTo(), (ReadingPlace{5, 1}));
  h.RenameCurrent("/z");  // the entry now names another file
  EXPECT_FALSE(h.PlaceToReturnTo());
  h.RenameCurrent("/a");
  EXPECT_TRUE(h.PlaceToReturnTo());
  // A list made anew forgets the places of its level and of every level below, not above.
  h.SetList(1, {"/c"});
  h.SetLevel(1);
  EXPECT_FALSE(h.PlaceToReturnTo());
  h.SetLevel(0);
  EXPECT_EQ(h.PlaceToReturnTo(), (ReadingPlace{5, 1}));
  h.SetList(0, {"/a"});
  EXPECT_FALSE(h.PlaceToReturnTo());
  // An entry without a file has no place.
  h.StartEmpty();
  h.RememberPlace({1, 1});
  EXPECT_FALSE(h.PlaceToReturnTo());
}

TEST(NavigationHistory, RefusesALevelOrEntryOutsideItsLists) {
  NavigationHistory h;
  h.SetList(0, {"/a", "/b"});
  EXPECT_THROW(h.SetLevel(-1), std::out_of_range);
  EXPECT_THROW(h.SetLevel(kDeepestLevel + 1), std::out_of_range);
  EXPECT_THROW(h.MoveTo(2), std::out_of_range);
  EXPECT_THROW(h.MoveTo(-1), std::out_of_range);
  h.StartLinks();
  EXPECT_THROW(h.SetLink(0, "/x"), std::out_of_range);
  EXPECT_THROW(h.ChooseLink(0), std::out_of_range);
  EXPECT_EQ(h.Level(), 0);
  EXPECT_EQ(h.Current(), 0);
  h.SetLevel(kDeepestLevel);
  EXPECT_EQ(h.Level(), kDeepestLevel);
}

TEST(NavigationHistory, ClearForgetsEveryList) {
  NavigationHistory h;
  h.SetList(0, {"/a", "/b"});
  h.SetList(3, {"/c"});
  h.SetLevel(3);
  h.RememberPlace({1, 0});
  h.Clear();
  EXPECT_EQ(h.Level(), 0);
  EXPECT_EQ(ListOf(h, 0), (Paths{""}));
  EXPECT_EQ(h.Lists().Size(), 1);
  h.SetList(3, {"/c"});
  h.SetLevel(3);
  EXPECT_FALSE(h.PlaceToReturnTo());
}

}  // namespace
}  // namespace nudax
