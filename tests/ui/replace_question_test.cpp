// Open, New and Random Puzzle ask before they replace a changed puzzle, as
// closing does: Save, Discard or Cancel.
#include <functional>

#include "ui/dialogs/option_form.h"
#include "window_fixture.h"

namespace vardeko::ui::testing {
namespace {

using ReplaceQuestionTest = WindowTest;

struct ReplacingCommand {
  const char* name;
  MenuItem* TMainForm::*item;
  // Whether the command went on past the question to its own dialog.
  std::function<bool(TMainForm&, ScriptedDialogs&)> went_on;
};

const ReplacingCommand kCommands[] = {
    {"open", &TMainForm::Open1, [](TMainForm&, ScriptedDialogs& d) { return !d.file_dialogs_shown.empty(); }},
    {"new", &TMainForm::New1, [](TMainForm& f, ScriptedDialogs&) { return f.OptionForm->Form().Visible(); }},
    {"random", &TMainForm::RandomPuzzle1,
     [](TMainForm&, ScriptedDialogs& d) { return !d.random_initials.empty(); }},
};

TEST_F(ReplaceQuestionTest, ACommandThatReplacesAChangedPuzzleAsksFirst) {
  for (const ReplacingCommand& command : kCommands) {
    for (const SaveChoice answer : {SaveChoice::Cancel, SaveChoice::Discard, SaveChoice::Save}) {
      SCOPED_TRACE(std::string(command.name) + " " + std::to_string(static_cast<int>(answer)));
      dialogs = ScriptedDialogs{};
      StartForm();
      OpenPuzzle(WritePuzzle("p.vdk", "2\n2\n1-\n--\n"));
      Trigger(form->Edit1);
      Press(MouseButton::Left, 2, 2);  // a new clue: the puzzle has changed
      const CellGrid edited = form->Model.Board;
      dialogs.file_dialogs_shown.clear();
      dialogs.save_choice_answers = {answer};
      const auto saved = work_dir / "saved.vdk";
      if (answer == SaveChoice::Save) dialogs.file_answers.push_back(saved.string());

      Trigger((*form).*command.item);
      EXPECT_EQ(dialogs.save_choice_texts, std::vector<std::string>{"Save changes to the puzzle?"});
      if (answer == SaveChoice::Save) {
        EXPECT_EQ(ReadFile(saved), "2\r\n2\r\n1-\r\n-1\r\n");
        dialogs.file_dialogs_shown.erase(dialogs.file_dialogs_shown.begin());  // the save dialog's
      }
      EXPECT_EQ(command.went_on(*form, dialogs), answer != SaveChoice::Cancel);
      if (answer == SaveChoice::Cancel) {
        EXPECT_EQ(form->Model.Board, edited);
        EXPECT_EQ(form->Mode, EditMode);
      }
      if (form->OptionForm->Form().Visible()) form->OptionForm->Button2Click();
      form.reset();
    }
  }
}

TEST_F(ReplaceQuestionTest, AnUnchangedPuzzleIsReplacedWithoutAQuestion) {
  StartForm();
  OpenPuzzle(WritePuzzle("p.vdk", "2\n2\n1-\n--\n"));
  Press(MouseButton::Right, 1, 2);  // marks alone are no change to the puzzle
  for (const ReplacingCommand& command : kCommands) {
    Trigger((*form).*command.item);
    if (form->OptionForm->Form().Visible()) form->OptionForm->Button2Click();
  }
  EXPECT_TRUE(dialogs.save_choice_texts.empty());
}

}  // namespace
}  // namespace vardeko::ui::testing
