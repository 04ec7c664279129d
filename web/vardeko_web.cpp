// The C interface the web page's worker calls: one game::Game, driven as
// the desktop window drives it. Every call answers with the state the page
// draws, as JSON; the page keeps no rule of its own.
#include <emscripten/emscripten.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/game.h"
#include "game/random_puzzle.h"
#include "io/file_error.h"
#include "io/kept_game_file.h"
#include "io/puzzle_file.h"
#include "io/puzzle_records.h"
#include "io/text_lines.h"
#include "solver/exact/count_report.h"
#include "solver/generator/difficulty.h"
#include "solver/usable_cpus.h"
#include "web/count_threads.h"
#include "web/state_json.h"
#include "web/vardeko_web.h"

namespace {

using vardeko::game::Changes;
using vardeko::game::Game;

// Files go through the module's in-memory file system, so the game's own
// readers and writers (with their checks) are the ones used.
constexpr const char* kOpenPath = "/tmp/opened.vdk";
constexpr const char* kSavePath = "/tmp/saved.vdk";
constexpr const char* kKeptPath = "/tmp/kept.vdk";

Game& TheGame() {
  // emscripten starts with a umask of 0777, which would save files no one
  // may read back; 022 is what a desktop session has.
  static const bool umask_set = (::umask(022), true);
  static Game game;
  (void)umask_set;
  return game;
}

std::string& Answer() {
  static std::string answer;
  return answer;
}

// The one set when a call on the page's side must stop long work.
std::atomic<bool>& CancelFlag() {
  static std::atomic<bool> cancel{false};
  return cancel;
}

// Tries made so far by the random puzzle being made, for the page's busy box.
vardeko::GenerateProgress& RandomProgress() {
  static vardeko::GenerateProgress progress;
  return progress;
}

// The threads the solver may use: the cores the browser reports in the
// threaded module, one in the other.
int ThreadsAtHand() {
#ifdef __EMSCRIPTEN_PTHREADS__
  return vardeko::UsableCpus();
#else
  return 1;
#endif
}

// The limits of the counts the page asks for (Check Puzzle, a hint's
// count): cancelled from the page, on the threads of web/count_threads.h.
vardeko::SearchLimits CountLimits(int rows, int cols) {
  vardeko::SearchLimits limits;
  limits.cancel = &CancelFlag();
  limits.threads = vardeko::web::PageCountThreads(rows, cols);
  return limits;
}

void WriteText(const char* path, const char* text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw vardeko::FileError("The file could not be stored in the page's memory.");
}

std::string ReadText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Per puzzle, its state, best time and the marks it was left with, as the
// desktop keeps them; the page stores their text in the browser.
vardeko::PuzzleRecords& Records() {
  static vardeko::PuzzleRecords records;
  return records;
}
bool records_changed = false;
// Records the browser holds but this version cannot read (a later
// version's) are never written over, as the desktop keeps such a file.
bool records_unwritable = false;

std::string PuzzleKey() {
  const auto& model = TheGame().State().Model;
  return vardeko::PuzzleRecords::KeyOf(model.Rows, model.Cols, model.PuzzleGrid);
}

// The marks of an unsolved puzzle being left; an untouched one stays new.
void KeepPuzzleProgress() {
  const Game& game = TheGame();
  if (!game.Timed() || game.PlayFinished()) return;
  const auto& model = game.State().Model;
  const std::string key = PuzzleKey();
  if (model.Board == model.PuzzleGrid && !Records().Find(key)) return;
  Records().KeepProgress(key, model.Board);
  records_changed = true;
}

const char* Reply(const Changes& changes, const std::string& message = {}, const std::string& extra = {}) {
  std::string more = extra;
  const auto add = [&more](const std::string& field) { more += (more.empty() ? "" : ",") + field; };
  add("\"threads\":" + std::to_string(ThreadsAtHand()));
  if (changes.solved) {
    const int seconds = static_cast<int>(TheGame().PlayTime().count() / 1000);
    Records().RecordSolved(PuzzleKey(), seconds);
    records_changed = true;
    const vardeko::PuzzleRecord* record = Records().Find(PuzzleKey());
    add("\"bestSeconds\":" + std::to_string(record && record->BestSeconds ? *record->BestSeconds : seconds));
  }
  if (records_changed && !records_unwritable) {
    add(vardeko::web::JsonField("records", Records().ToText()));
    records_changed = false;
  }
  Answer() = vardeko::web::StateJson(TheGame(), changes, message, more);
  return Answer().c_str();
}

const char* ReplyError(const std::string& message) { return Reply(Changes{}, message); }

vardeko::game::Press ButtonOf(int button) {
  if (button == 1) return vardeko::game::Press::Right;
  if (button == 2) return vardeko::game::Press::Middle;
  return vardeko::game::Press::Left;
}

// Runs one game operation and answers with its changes; whatever it
// throws becomes the message the page shows, and the game stays as the
// operation left it (each operation changes nothing when it throws).
template <typename Operation>
const char* Guarded(Operation operation) {
  try {
    return operation();
  } catch (const std::exception& error) {
    return ReplyError(error.what());
  }
}

// What the page says for the hint on offer: a trial's idea or its newest
// link, with what the next ask does.
std::string HintNote(const vardeko::game::OfferedHint& offer) {
  if (!offer.trial) return offer.NoteText();
  if (offer.LinksLeft())
    return offer.NoteText() + " Hint (H): step " + std::to_string(offer.links_shown + 1) + " of " +
           std::to_string(offer.chain.size()) + ".";
  return offer.NoteText() + " Hint (H): mark it.";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* vw_start(int rows, int cols) {
  return Guarded([&] { return Reply(TheGame().Start(rows, cols)); });
}

EMSCRIPTEN_KEEPALIVE const char* vw_state() { return Reply(Changes{}); }

// Where the cancel flag (one byte) and the random puzzle's tries (an int)
// live in the module's memory. With threads that memory is shared, so the
// page reads the tries and sets the flag while the worker is busy.
EMSCRIPTEN_KEEPALIVE const char* vw_signals() {
  static_assert(sizeof(std::atomic<bool>) == 1 && sizeof(std::atomic<int>) == 4);
  Answer() = "{\"cancel\":" + std::to_string(reinterpret_cast<std::uintptr_t>(&CancelFlag())) +
             ",\"attempts\":" + std::to_string(reinterpret_cast<std::uintptr_t>(&RandomProgress().attempts)) + "}";
  return Answer().c_str();
}

// Opens a puzzle file's text; a file with a clue out of range is said and
// then left as the game's bad-clue handling leaves it.
EMSCRIPTEN_KEEPALIVE const char* vw_open(const char* text) {
  return Guarded([&] {
    WriteText(kOpenPath, text);
    const Changes opened = TheGame().OpenFile(kOpenPath);
    if (opened.bad_clue) return Reply(TheGame().FinishBadClue(), "Error in file: a clue is out of range.");
    return Reply(opened);
  });
}

// The records from the browser's storage; lines that do not read are
// skipped.
EMSCRIPTEN_KEEPALIVE const char* vw_records_load(const char* text) {
  return Guarded([&] {
    try {
      Records().LoadFromText(text);
      records_unwritable = false;
    } catch (const vardeko::FileError&) {
      Records() = vardeko::PuzzleRecords{};
      records_unwritable = true;
    }
    return Reply(Changes{});
  });
}

// Before another puzzle replaces this one: its marks are kept.
EMSCRIPTEN_KEEPALIVE const char* vw_leave() {
  return Guarded([&] {
    KeepPuzzleProgress();
    return Reply(Changes{});
  });
}

// A puzzle of the collection comes back with the marks it was left with.
EMSCRIPTEN_KEEPALIVE const char* vw_open_collection(const char* text) {
  return Guarded([&] {
    WriteText(kOpenPath, text);
    const Changes opened = TheGame().OpenFile(kOpenPath);
    if (opened.bad_clue) return Reply(TheGame().FinishBadClue(), "Error in file: a clue is out of range.");
    const vardeko::PuzzleRecord* record = Records().Find(PuzzleKey());
    if (record && record->State == vardeko::PuzzleState::InProgress && record->Progress) {
      Changes resumed = TheGame().ResumeProgress(*record->Progress);
      resumed.new_puzzle = true;
      return Reply(resumed);
    }
    return Reply(opened);
  });
}

// The collection's list: a puzzle file's state in the records and its best
// time, as {"state":"new"|"in-progress"|"solved","best":SECONDS|null}.
EMSCRIPTEN_KEEPALIVE const char* vw_puzzle_state(const char* text) {
  std::string state = "new";
  std::string best = "null";
  try {
    vardeko::TextLines lines;
    lines.LoadFromText(text);
    const vardeko::PuzzleReadResult read = vardeko::ReadPuzzleLines(lines);
    if (read.contents) {
      const std::string key = vardeko::PuzzleRecords::KeyOf(read.contents->Rows, read.contents->Cols, read.contents->Puzzle);
      if (const vardeko::PuzzleRecord* record = Records().Find(key)) {
        state = record->State == vardeko::PuzzleState::Solved ? "solved" : "in-progress";
        if (record->BestSeconds) best = std::to_string(*record->BestSeconds);
      }
    }
  } catch (const std::exception&) {
    // A file that does not read has no record: it is listed as new.
  }
  Answer() = "{\"state\":\"" + state + "\",\"best\":" + best + "}";
  return Answer().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* vw_press(int button, int shift, int ctrl, int row, int col) {
  return Guarded([&] {
    TheGame().WithdrawHint();
    vardeko::game::Modifiers modifiers;
    modifiers.shift = shift != 0;
    modifiers.ctrl = ctrl != 0;
    return Reply(TheGame().Press(ButtonOf(button), modifiers, row, col));
  });
}

EMSCRIPTEN_KEEPALIVE const char* vw_drag(int row, int col) {
  return Guarded([&] { return Reply(TheGame().DragOver(row, col)); });
}

EMSCRIPTEN_KEEPALIVE void vw_end_drag() { TheGame().EndDrag(); }

// The commands of the Options and File menus that take no argument, by
// the number the page gives them.
EMSCRIPTEN_KEEPALIVE const char* vw_command(int which) {
  using vardeko::game::Command;
  return Guarded([&] {
    Game& game = TheGame();
    game.EndDrag();
    game.WithdrawHint();
    switch (which) {
      case 0: return Reply(game.CanUndo() ? game.Undo() : Changes{});
      case 1: return Reply(game.CanRedo() ? game.Redo() : Changes{});
      case 2: return Reply(game.Can(Command::Restart) ? game.Restart() : Changes{});
      case 3: return Reply(game.Can(Command::ShowSolution) ? game.ShowSolution() : Changes{});
      case 4: return Reply(game.Can(Command::ToggleMode) ? game.ToggleMode() : Changes{});
      case 5: game.CopyBookmark(); return Reply(Changes{});
      case 6: return Reply(game.PasteBookmark());
      default: return ReplyError("Unknown command.");
    }
  });
}

// Key H: outlines the next sound step and says why; asked again on the
// same position, places it. The puzzle's count is proved first, once.
EMSCRIPTEN_KEEPALIVE const char* vw_hint() {
  return Guarded([&] {
    Game& game = TheGame();
    if (!game.Can(vardeko::game::Command::Hint)) return Reply(Changes{});
    if (game.HintStands()) {
      // A trial's chain first, one link an ask, as the desktop's H does.
      if (game.ShowNextHintLink()) return Reply(Changes{}, HintNote(*game.HintOnOffer()));
      const Changes placed = game.TakeStandingHint();
      game.WithdrawHint();  // its outlines go with it, as on the desktop
      return Reply(placed);
    }
    game.WithdrawHint();
    CancelFlag() = false;
    if (game.HintNeedsCount()) {
      const auto& model = game.State().Model;
      const vardeko::SolutionCount count = vardeko::CountSolutions(model.PuzzleGrid, model.Rows, model.Cols,
                                                                   CountLimits(model.Rows, model.Cols));
      if (count.kind == vardeko::SolutionKind::Unknown) return Reply(Changes{});
      game.SetHintCount(count);
    }
    vardeko::HintOptions options;
    options.cancel = &CancelFlag();
    game.OfferHint(game.FindHint(options));
    const vardeko::game::OfferedHint* offer = game.HintOnOffer();
    return Reply(Changes{}, offer ? HintNote(*offer) : std::string{});
  });
}

// Options > Check Puzzle: proves how many solutions the board has and, for
// exactly one, stores it; the words are the desktop's.
EMSCRIPTEN_KEEPALIVE const char* vw_check() {
  return Guarded([&] {
    Game& game = TheGame();
    game.EndDrag();
    game.WithdrawHint();
    const auto& model = game.State().Model;
    CancelFlag() = false;
    const vardeko::SolutionCount count =
        vardeko::CountSolutions(model.Board, model.Rows, model.Cols, CountLimits(model.Rows, model.Cols));
    const std::string report = vardeko::CountReport(count, model.Rows, model.Cols);
    if (count.kind == vardeko::SolutionKind::One) return Reply(game.StoreCheckedSolution(count.first), report);
    return Reply(Changes{}, report);
  });
}

// The difficulties Random Puzzle offers on a board of this size, as the
// desktop dialog offers them: {"offered":[easy,medium,hard]}.
EMSCRIPTEN_KEEPALIVE const char* vw_offered(int rows, int cols) {
  std::string out = "{\"offered\":[";
  for (int level = 0; level <= 2; ++level)
    out += std::string(level ? "," : "") +
           (vardeko::MadeQuickly(rows, cols, static_cast<vardeko::Difficulty>(level)) ? "true" : "false");
  Answer() = out + "]}";
  return Answer().c_str();
}

// File > Random Puzzle: rows, cols from 5 to 50, difficulty 0 Easy, 1
// Medium, 2 Hard; the seed comes from the page; symmetric: the clues'
// layout symmetric under a half turn.
EMSCRIPTEN_KEEPALIVE const char* vw_random(int rows, int cols, int difficulty, unsigned seed, int symmetric) {
  return Guarded([&] {
    vardeko::game::RandomPuzzleRequest request;
    request.rows = rows;
    request.cols = cols;
    request.difficulty = static_cast<vardeko::Difficulty>(difficulty < 0 || difficulty > 2 ? 1 : difficulty);
    request.seed = seed;
    request.symmetry = symmetric ? vardeko::Symmetry::HalfTurn : vardeko::Symmetry::None;
    CancelFlag() = false;
    RandomProgress().attempts = 0;
    const vardeko::GenerateOutcome outcome = vardeko::game::MakeRandomPuzzle(request, CancelFlag(), &RandomProgress());
    if (outcome.status == vardeko::GenerateStatus::Cancelled) return Reply(Changes{});
    if (!outcome.made) return ReplyError(vardeko::game::NoRandomPuzzleMessage(request, outcome.attempts));
    const Changes changes = TheGame().OpenMadePuzzle(outcome.made->puzzle, outcome.made->solution);
    return Reply(changes, vardeko::DifficultyName(outcome.made->difficulty));
  });
}

// File > Save Puzzle: the file's text, for the page to offer as a download.
EMSCRIPTEN_KEEPALIVE const char* vw_save(int with_progress) {
  return Guarded([&] {
    const Changes changes = TheGame().SaveAs(kSavePath, with_progress != 0);
    return Reply(changes, {}, vardeko::web::JsonField("file", ReadText(kSavePath)));
  });
}

// The whole game as text, for the browser's storage, and the game brought
// back from such a text.
EMSCRIPTEN_KEEPALIVE const char* vw_keep() {
  return Guarded([&] {
    vardeko::WriteKeptGame(TheGame().Keep(), kKeptPath);
    return Reply(Changes{}, {}, vardeko::web::JsonField("kept", ReadText(kKeptPath)));
  });
}

EMSCRIPTEN_KEEPALIVE const char* vw_continue(const char* text) {
  return Guarded([&] {
    WriteText(kKeptPath, text);
    return Reply(TheGame().Continue(vardeko::ReadKeptGame(kKeptPath)));
  });
}

// The page is shown (or hidden): the play time runs only while it is.
EMSCRIPTEN_KEEPALIVE void vw_set_present(int present) { TheGame().SetPlayerPresent(present != 0); }

EMSCRIPTEN_KEEPALIVE void vw_solved_seen() { TheGame().SolvedSeen(); }

}  // extern "C"
