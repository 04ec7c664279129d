#include "ui/main_form/main_form.h"

#include <filesystem>

#include "ui/dialogs/about_form.h"
#include "ui/dialogs/option_form.h"

namespace vardeko::ui {

namespace {

constexpr const char* kCaptionPrefix = "Vardeko - ";
// The settings line that keeps the folder of the last file opened or saved.
constexpr const char* kLastFolderKey = "LastFolder";
// One width for each status panel, in the order ShowGameState fills them: board size, solution,
// mode.
constexpr int kStatusPanelWidths[] = {35, 65, 50};

}  // namespace

// Accepts both kinds of slash: "Puzzles/a.vdk" and "Puzzles\a.vdk" both give "a.vdk". A name
// without a slash comes back whole, and a path that ends in one gives an empty string.
std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

TMainForm::TMainForm(Platform& platform) : platform_(platform), window_(platform.CreateMainWindow()) {
  CreateControls();
  // FormCreate updates menu items and the status bar, so CreateControls has to run before it.
  Guarded([this] { FormCreate(); });
  // The dialogs take the main window from this object while they are being built, so they are made
  // only after it exists.
  OptionForm = std::make_unique<TOptionForm>(platform_, *this);
  AboutForm = std::make_unique<TAboutForm>(platform_, *this);
}

TMainForm::~TMainForm() {
  // The dialogs refer to the window; they go first.
  AboutForm.reset();
  OptionForm.reset();
}

void TMainForm::Guarded(const std::function<void()>& handler) {
  RunGuarded(platform_.GetDialogs(), handler);
}

void TMainForm::CreateControls() {
  MainWindow& w = *window_;
  w.SetCaption("Vardeko");

  File1 = &w.AddMenu("File");
  New1 = &w.AddMenuItem(*File1, "New  Puzzle", [this] { New1Click(); });
  RandomPuzzle1 = &w.AddMenuItem(*File1, "Random Puzzle", [this] { RandomPuzzle1Click(); });
  Open1 = &w.AddMenuItem(*File1, "Open Puzzle", [this] { Open1Click(); });
  Open1->SetShortcutText("Ctrl+O");
  Continue1 = &w.AddMenuItem(*File1, "Continue Last Game", [this] { Continue1Click(); });
  Puzzles1 = &w.AddMenuItem(*File1, "Puzzles...", [this] { Puzzles1Click(); });
  NextPuzzle1 = &w.AddMenuItem(*File1, "Next Puzzle", [this] { NextPuzzle1Click(); });
  NextPuzzle1->SetShortcutText("N");
  Save1 = &w.AddMenuItem(*File1, "Save Puzzle", [this] { Save1Click(); });
  SaveProgress1 = &w.AddMenuItem(*File1, "Save Progress", [this] { SaveProgress1Click(); });
  Exit1 = &w.AddMenuItem(*File1, "Exit", [this] { Exit1Click(); });
  Exit1->SetShortcutText("Ctrl+Q");
  Option1 = &w.AddMenu("Options");
  Edit1 = &w.AddMenuItem(*Option1, "Edit", [this] { Edit1Click(); });
  Settings1 = &w.AddMenuItem(*Option1, "Settings", [this] { Settings1Click(); });
  ShowSolution1 = &w.AddMenuItem(*Option1, "Show Solution", [this] { ShowSolution1Click(); });
  ShowSolution1->SetShortcutText("S");
  w.AddMenuSeparator(*Option1);
  Undo1 = &w.AddMenuItem(*Option1, "Undo", [this] { Undo1Click(); });
  Undo1->SetShortcutText("Ctrl+Z");
  Redo1 = &w.AddMenuItem(*Option1, "Redo", [this] { Redo1Click(); });
  Redo1->SetShortcutText("Ctrl+Y");
  w.AddMenuSeparator(*Option1);
  Solve1 = &w.AddMenuItem(*Option1, "Solve", [this] { SolveClick(); });
  Solve21 = &w.AddMenuItem(*Option1, "Solve with Hypotheses", [this] { Solve21Click(); });
  CheckPuzzle1 = &w.AddMenuItem(*Option1, "Check Puzzle", [this] { CheckPuzzle1Click(); });
  Hint1 = &w.AddMenuItem(*Option1, "Hint", [this] { Hint1Click(); });
  Hint1->SetShortcutText("H");
  About1 = &w.AddMenu("About", [this] { About1Click(); });

  SBCopy = &w.AddSpeedButton("C", "Copy", [this] { SBCopyClick(); });
  SBPaste = &w.AddSpeedButton("P", "Paste", [this] { SBPasteClick(); });
  StatusBar = &w.AddStatusBar({std::begin(kStatusPanelWidths), std::end(kStatusPanelWidths)});

  OpenDialog = {"vdk", "Vardeko file|*.vdk|All files|*.*", "Puzzles"};
  SaveDialog = {"vdk", "Vardeko files|*.vdk|All files|*.*", "Puzzles"};

  FormEvents events;
  events.OnPaint = [this] { FormPaint(); };
  events.OnResize = [this] { FormResize(); };
  events.OnCloseQuery = [this] { return FormCloseQuery(); };
  events.OnClose = [this] { FormClose(); };
  events.OnMouseDown = [this](MouseButton button, ShiftState shift, int x, int y) {
    FormMouseDown(button, shift, x, y);
  };
  events.OnMouseDrag = [this](int x, int y) { FormMouseDrag(x, y); };
  events.OnMouseUp = [this] { game_.EndDrag(); };
  events.OnPresenceChanged = [this](bool present) {
    game_.SetPlayerPresent(present);
    ShowMessageArea();
  };
  events.OnKeyDown = [this](int key, KeyModifiers modifiers) { FormKeyDown(key, modifiers); };
  events.OnZoomWheel = [this](int steps, int x, int y) { FormZoomWheel(steps, x, y); };
  w.SetEvents(std::move(events));
}

void TMainForm::FormCreate() {
  CellScale = 1;
  window_->GetCanvas().SetFontName("Arial");
  BoardLeft = 0;
  BoardTop = 0;
  ShowChanges(game_.Start(4, 4));  // fits the window, which shows it
  Settings.Read(platform_.CurrentDirectory(), CellScale);
  // The window keeps the size it was fitted to; a board the kept scale
  // makes larger scrolls inside it, as any large board does.
  window_->GrowBoardArea(FittedWidth(), FittedHeight());
  std::error_code error;
  kept_game_exists_ = std::filesystem::is_regular_file(KeptGamePath(), error);
  Guarded([this] { Records.Load(RecordsPath()); });
  ShowGameState();
  TickPlayTime();
}

void TMainForm::FitWindow() {
  if (window_->IsMaximized()) return;
  const ScreenSize screen = platform_.PrimaryScreenSize();
  const int cols = Model.Cols + 2;
  const int rows = Model.Rows + 2;
  window_->Hide();
  window_->SetBounds(screen.width / 2 - cols * CellScale * 10 - 7,
                     screen.height / 2 - rows * CellScale * 10 - 35, FittedWidth(), FittedHeight());
  window_->Show();
}

int TMainForm::FittedWidth() const { return (Model.Cols + 2) * CellScale * 20 + 15; }

int TMainForm::FittedHeight() const { return (Model.Rows + 2) * CellScale * 20 + 71; }

void TMainForm::Exit1Click() { window_->Close(); }

bool TMainForm::FormCloseQuery() { return AskToKeepChanges(); }

bool TMainForm::AskToKeepChanges() {
  if (!game_.PuzzleChanged()) return true;
  Dialogs& dialogs = platform_.GetDialogs();
  switch (dialogs.AskSaveChanges("Save changes to the puzzle?")) {
    case SaveChoice::Cancel: return false;
    case SaveChoice::Discard: return true;
    case SaveChoice::Save: break;
  }
  // Save Puzzle; a cancelled dialog or a failed write keeps the puzzle, and
  // the program open.
  const auto path = ChooseFile(SaveDialog, true);
  if (!path) return false;
  WritePuzzleFile(*path);
  return true;
}

void TMainForm::FormClose() {
  // The game first: a player's work counts more than the colours.
  Guarded([this] { KeepGame(); });
  Guarded([this] { KeepPuzzleProgress(); });
  Settings.Write();
}

std::optional<std::string> TMainForm::ChooseFile(const FileDialogOptions& options, bool save) {
  FileDialogOptions where = options;
  // A folder that has gone since leaves the dialog in the puzzles folder.
  if (const auto folder = Settings.Extra(kLastFolderKey)) {
    std::error_code error;
    if (std::filesystem::is_directory(*folder, error)) where.initial_dir = *folder;
  }
  Dialogs& dialogs = platform_.GetDialogs();
  return save ? dialogs.SaveFile(where) : dialogs.OpenFile(where);
}

void TMainForm::RememberFolderOf(const std::string& path) {
  // Only a folder where a file was read or written is worth coming back to.
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) Settings.SetExtra(kLastFolderKey, slash == 0 ? "/" : path.substr(0, slash));
}

// With the file "/games/a.vdk" the caption reads "Vardeko - a.vdk".
std::string TMainForm::CaptionText() const { return kCaptionPrefix + FileNamePart(FileName); }

void TMainForm::ShowMessage(const std::string& text) { platform_.GetDialogs().ShowMessage(text); }

void TMainForm::RepaintSpeedButtons() {
  SBCopy->Repaint();
  SBPaste->Repaint();
}

}  // namespace vardeko::ui
