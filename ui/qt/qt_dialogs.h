#pragma once

#include <QString>

#include "ui/platform/dialogs.h"

namespace vardeko::ui {

// "Text|*.txt|All|*.*" as Qt writes it: "Text (*.txt);;All (*)".
QString QtFileFilter(const std::string& filter);

// The modal dialogs as Qt's message boxes, file dialogs and colour chooser.
class QtDialogs : public Dialogs {
 public:
  void ShowMessage(const std::string& text) override;
  bool MessageBoxOkCancel(const std::string& text, const std::string& caption) override;
  SaveChoice AskSaveChanges(const std::string& text) override;
  void ShowErrorReport(const std::string& text) override;
  void ShowText(const std::string& caption, const std::string& text) override;
  std::optional<RandomPuzzleChoice> AskRandomPuzzle(const RandomPuzzleChoice& initial) override;
  std::optional<std::string> ChoosePuzzle(const std::vector<game::PuzzleFolder>& folders) override;
  std::optional<std::string> OpenFile(const FileDialogOptions& options) override;
  std::optional<std::string> SaveFile(const FileDialogOptions& options) override;
  std::optional<Color> ChooseColor(Color initial) override;
};

}  // namespace vardeko::ui
