#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/puzzle_library.h"
#include "io/file_error.h"
#include "io/regular_file.h"
#include "tests/io/temp_folder.h"

namespace vardeko::game {
namespace {

using vardeko::testing::TempFolder;
using vardeko::testing::WriteBytes;

namespace fs = std::filesystem;

// A small puzzle whose one clue tells files apart.
std::string Puzzle(int clue) { return "2\r\n3\r\n" + std::to_string(clue) + "--\r\n--#\r\n"; }

std::string KeyOf(int clue) {
  CellGrid grid(2, 3);
  grid[1][1] = clue;
  grid[2][3] = Border;
  return PuzzleRecords::KeyOf(2, 3, grid);
}

class PuzzleLibraryTest : public ::testing::Test {
 protected:
  std::string Put(const std::string& relative, const std::string& text) {
    const fs::path path = fs::path(folder.Path()) / relative;
    fs::create_directories(path.parent_path());
    WriteBytes(path.string(), text);
    return path.string();
  }
  std::vector<PuzzleFolder> List() const { return ListPuzzleFolders(folder.Path(), records); }

  TempFolder folder;
  PuzzleRecords records;
};

std::vector<std::string> FolderNames(const std::vector<PuzzleFolder>& folders) {
  std::vector<std::string> names;
  for (const PuzzleFolder& f : folders) names.push_back(f.Name);
  return names;
}

std::vector<std::string> PuzzleNames(const PuzzleFolder& folder) {
  std::vector<std::string> names;
  for (const PuzzleEntry& p : folder.Puzzles) names.push_back(p.Name);
  return names;
}

TEST_F(PuzzleLibraryTest, ListsTheRootsFilesThenTheGradesThenTheOtherFoldersByName) {
  Put("loose.vdk", Puzzle(1));
  for (const char* name : {"Hard", "Zoo", "Medium", "abc", "Easy", "Folder10", "Folder9"})
    Put(std::string(name) + "/one.vdk", Puzzle(1));
  Put("Empty/notes.txt", "no puzzle here");
  Put(".hidden/secret.vdk", Puzzle(1));
  fs::create_directories(fs::path(folder.Path()) / "Easy" / "deeper.vdk");  // a folder, not a puzzle
  for (const char* name : {"p10.vdk", "p2.vdk", "P3.VDK", "p02b.vdk", "notes.txt", ".vardeko-x1Yz.vdk"})
    Put(std::string("Easy/") + name, Puzzle(2));

  const std::vector<PuzzleFolder> folders = List();
  const std::string root_name = fs::path(folder.Path()).filename().string();
  EXPECT_EQ(FolderNames(folders),
            (std::vector<std::string>{root_name, "Easy", "Medium", "Hard", "abc", "Folder9", "Folder10", "Zoo"}));
  EXPECT_EQ(folders[0].Path, folder.Path());
  EXPECT_EQ(PuzzleNames(folders[0]), std::vector<std::string>{"loose"});
  EXPECT_EQ(PuzzleNames(folders[1]), (std::vector<std::string>{"one", "p2", "p02b", "P3", "p10"}));
  EXPECT_EQ(folders[1].Puzzles[4].Path, (fs::path(folder.Path()) / "Easy" / "p10.vdk").string());

  // Without loose files the root is no folder of its own; a missing root lists nothing.
  fs::remove(fs::path(folder.Path()) / "loose.vdk");
  EXPECT_EQ(List().front().Name, "Easy");
  EXPECT_TRUE(ListPuzzleFolders(folder.File("none"), records).empty());
  WriteBytes(folder.File("plain"), "");
  EXPECT_THROW(ListPuzzleFolders(folder.File("plain"), records), FileError);
}

TEST_F(PuzzleLibraryTest, EachPuzzleHasItsSizeKeyStateAndBestTimeFromTheRecords) {
  Put("Easy/a.vdk", Puzzle(1));
  Put("Easy/b.vdk", Puzzle(2));
  Put("Easy/c.vdk", Puzzle(3) + "solution\r\n3**\r\n**#\r\nprogress\r\n3*-\r\n--#\r\n");
  Put("Mine/copy of a.vdk", "2\n3\n1--\n--#\n");  // the same puzzle, other name and line ends
  records.RecordSolved(KeyOf(1), 95);
  records.KeepProgress(KeyOf(2), CellGrid(2, 3));

  const std::vector<PuzzleFolder> folders = List();
  ASSERT_EQ(folders.size(), 2u);
  const PuzzleEntry& a = folders[0].Puzzles[0];
  EXPECT_TRUE(a.Readable());
  EXPECT_EQ(a.Rows, 2);
  EXPECT_EQ(a.Cols, 3);
  EXPECT_EQ(a.Key, KeyOf(1));
  EXPECT_EQ(a.State, PuzzleState::Solved);
  EXPECT_EQ(a.BestSeconds, 95);
  EXPECT_EQ(folders[0].Puzzles[1].State, PuzzleState::InProgress);
  EXPECT_FALSE(folders[0].Puzzles[1].BestSeconds);
  EXPECT_EQ(folders[0].Puzzles[2].State, PuzzleState::New);  // its own progress section is no record
  const PuzzleEntry& copy = folders[1].Puzzles[0];
  EXPECT_EQ(copy.Key, a.Key);
  EXPECT_EQ(copy.State, PuzzleState::Solved);
  EXPECT_EQ(copy.BestSeconds, 95);
}

TEST_F(PuzzleLibraryTest, FilesThatCannotBeReadAreListedWithWhy) {
  Put("Easy/1 fine.vdk", Puzzle(1));
  Put("Easy/2 words.vdk", "two\r\nthree\r\n");
  Put("Easy/3 bad clue.vdk", "2\r\n3\r\n100--\r\n--#\r\n");
  Put("Easy/4 short.vdk", "3\r\n3\r\n1--\r\n---\r\n");
  const std::string big = Put("Easy/5 big.vdk", "");
  ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(kMaxFileBytes) + 1), 0);  // sparse
  ASSERT_EQ(::mkfifo(folder.File("Easy/6 pipe.vdk").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("gone.vdk", folder.File("Easy/7 dangling.vdk").c_str()), 0);

  const std::vector<PuzzleFolder> folders = List();
  ASSERT_EQ(folders.size(), 1u);
  const std::vector<PuzzleEntry>& puzzles = folders[0].Puzzles;
  ASSERT_EQ(puzzles.size(), 7u);
  EXPECT_TRUE(puzzles[0].Readable());
  const std::pair<int, const char*> problems[] = {
      {1, "not a whole number"}, {2, "below 1 or above 99"}, {3, "3 rows are stated"},
      {4, "larger than 64 MiB"}, {5, "not a regular file"},  {6, "No such file"},
  };
  for (const auto& [index, words] : problems) {
    const PuzzleEntry& entry = puzzles[static_cast<std::size_t>(index)];
    ASSERT_FALSE(entry.Readable()) << entry.Name;
    EXPECT_NE(entry.Problem->find(words), std::string::npos) << entry.Name << ": " << *entry.Problem;
    EXPECT_EQ(entry.Key, "") << entry.Name;
    EXPECT_EQ(entry.State, PuzzleState::New) << entry.Name;
  }
}

TEST_F(PuzzleLibraryTest, OnlyTheSizeLinesAndThePuzzleSectionAreRead) {
  // A broken solution section and a long tail after the puzzle: a whole
  // read would refuse the first and take long over the second.
  Put("Easy/broken solution.vdk", Puzzle(1) + "solution\r\n1\r\n");
  Put("Easy/long tail.vdk", Puzzle(2) + std::string(8 << 20, '#'));
  // Lone CR and lone LF ends read as well.
  Put("Easy/old mac.vdk", "2\r3\r3--\r--#\r");
  Put("Easy/unix.vdk", "2\n3\n4--\n--#");
  const std::vector<PuzzleFolder> folders = List();
  ASSERT_EQ(folders.size(), 1u);
  const int clues[] = {1, 2, 3, 4};
  ASSERT_EQ(folders[0].Puzzles.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const PuzzleEntry& entry = folders[0].Puzzles[i];
    EXPECT_TRUE(entry.Readable()) << entry.Name << ": " << entry.Problem.value_or("");
    EXPECT_EQ(entry.Key, KeyOf(clues[i])) << entry.Name;
  }
}

// A folder of made entries: names p0.. with the given states; "x" for a
// file that could not be read.
PuzzleFolder Folder(const std::string& name, const std::string& states) {
  PuzzleFolder folder{name, "/p/" + name, {}};
  for (std::size_t i = 0; i < states.size(); ++i) {
    PuzzleEntry entry;
    entry.Name = "p" + std::to_string(i);
    entry.Path = folder.Path + "/" + entry.Name + ".vdk";
    if (states[i] == 'x') {
      entry.Problem = "bad";
    } else {
      entry.Key = name + std::to_string(i);
      entry.State = states[i] == 's' ? PuzzleState::Solved : states[i] == 'i' ? PuzzleState::InProgress : PuzzleState::New;
    }
    folder.Puzzles.push_back(entry);
  }
  return folder;
}

TEST(NextUnsolvedTest, TakesTheNextUnsolvedOfTheSameFolderGoingRound) {
  const std::vector<PuzzleFolder> folders = {Folder("A", "snsix"), Folder("B", "nn"), Folder("C", "ss")};
  struct Case {
    std::string path;
    std::string key;
    std::optional<std::string> next;
  } cases[] = {
      {"/p/A/p1.vdk", "", "/p/A/p3.vdk"},               // past the solved one
      {"/p/A/p3.vdk", "", "/p/A/p1.vdk"},               // round past the unreadable and the solved
      {"/p/A/p0.vdk", "A0", "/p/A/p1.vdk"},
      {"/p/A/../A/p4.vdk", "", "/p/A/p1.vdk"},          // another spelling of the path
      {"/p/B/p1.vdk", "", "/p/B/p0.vdk"},               // never into another folder
      {"/p/C/p0.vdk", "C0", std::nullopt},              // all solved
      {"/elsewhere/renamed.vdk", "A3", "/p/A/p1.vdk"},  // found by its key
      {"/elsewhere/renamed.vdk", "zz", std::nullopt},
      {"/elsewhere/renamed.vdk", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(NextUnsolved(folders, c.path, c.key), c.next) << c.path << " " << c.key;

  // The only unsolved one is the current puzzle: there is no next.
  EXPECT_EQ(NextUnsolved({Folder("D", "sns")}, "/p/D/p1.vdk", "D1"), std::nullopt);
  // A copy of the current puzzle is not the next one.
  std::vector<PuzzleFolder> copies = {Folder("E", "nnn")};
  copies[0].Puzzles[1].Key = "E0";
  EXPECT_EQ(NextUnsolved(copies, "/p/E/p0.vdk", "E0"), "/p/E/p2.vdk");
}

TEST(NextUnsolvedTest, TheBrowserStartsOnTheFirstUnsolvedPuzzle) {
  using Place = std::optional<std::pair<std::size_t, std::size_t>>;
  EXPECT_EQ(FirstUnsolved({Folder("A", "xs"), Folder("B", "sin")}), (Place{{1, 1}}));
  EXPECT_EQ(FirstUnsolved({Folder("A", "xs"), Folder("B", "s")}), (Place{{0, 1}}));
  EXPECT_EQ(FirstUnsolved({Folder("A", "x")}), Place{});
  EXPECT_EQ(FirstUnsolved({}), Place{});
}

TEST(PuzzleLibraryText, ColumnsAndNaturalOrder) {
  EXPECT_EQ(SizeText(10, 12), "10 x 12");
  EXPECT_EQ(StateText(PuzzleState::New), "new");
  EXPECT_EQ(StateText(PuzzleState::InProgress), "in progress");
  EXPECT_EQ(StateText(PuzzleState::Solved), "solved");
  const std::pair<std::optional<int>, const char*> times[] = {
      {std::nullopt, ""}, {0, "0:00"}, {9, "0:09"}, {61, "1:01"}, {3600, "1:00:00"}, {-3, "0:00"}};
  for (const auto& [seconds, text] : times) EXPECT_EQ(BestTimeText(seconds), text);

  const std::vector<std::string> sorted = {"", "1", "01x", "2", "10", "a", "A2", "a10", "b", "p9q", "p09r", "p10"};
  for (std::size_t i = 0; i < sorted.size(); ++i)
    for (std::size_t j = 0; j < sorted.size(); ++j)
      EXPECT_EQ(NaturalLess(sorted[i], sorted[j]), i < j) << '"' << sorted[i] << "\" \"" << sorted[j] << '"';
  // Alike but for case: still a strict order.
  EXPECT_NE(NaturalLess("Ab", "ab"), NaturalLess("ab", "Ab"));
  EXPECT_FALSE(NaturalLess("ab", "ab"));
}

}  // namespace
}  // namespace vardeko::game
