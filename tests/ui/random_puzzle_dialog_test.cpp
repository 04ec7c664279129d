// The Random Puzzle dialog as Qt shows it: the grades it offers for a size,
// the Symmetric clues box, and what OK answers.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QSpinBox>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include <functional>

#include "tests/ui/modal_dialog_script.h"
#include "ui/qt/qt_dialogs.h"

namespace vardeko::ui::testing {
namespace {

struct DialogParts {
  QDialog* dialog = nullptr;
  QSpinBox* rows = nullptr;
  QSpinBox* cols = nullptr;
  QComboBox* difficulty = nullptr;
  QCheckBox* symmetric = nullptr;
};

// Opens the dialog on `initial`, runs the script on it once it shows and
// returns its answer; the script ends the dialog.
std::optional<RandomPuzzleChoice> RunDialog(const RandomPuzzleChoice& initial,
                                            const std::function<void(DialogParts&)>& script) {
  const ModalDialogScript running("the dialog", [&](QDialog& dialog) {
    DialogParts parts{&dialog, nullptr, nullptr, dialog.findChild<QComboBox*>(), dialog.findChild<QCheckBox*>()};
    const QList<QSpinBox*> spins = dialog.findChildren<QSpinBox*>();
    if (spins.size() != 2 || !parts.difficulty || !parts.symmetric) {
      ADD_FAILURE() << "the dialog lacks its controls";
      dialog.reject();
      return;
    }
    parts.rows = spins[0];
    parts.cols = spins[1];
    script(parts);
  });
  QtDialogs dialogs;
  return dialogs.AskRandomPuzzle(initial);
}

bool Offered(QComboBox& difficulty, int grade) {
  auto* items = qobject_cast<QStandardItemModel*>(difficulty.model());
  return items && items->item(grade)->isEnabled();
}

// Hard is not offered below 7 rows or columns (it is slow there, on 5 when
// it comes at all): a kept Hard choice opens as Medium, and Hard comes back
// as soon as both sides are 7 or more. The box shows and answers its state.
TEST(RandomPuzzleDialogTest, OffersHardOnlyWhereItIsMadeQuicklyAndAnswersTheSymmetricBox) {
  const std::optional<RandomPuzzleChoice> answer = RunDialog({6, 7, 2, true}, [](DialogParts& parts) {
    EXPECT_TRUE(parts.symmetric->isChecked());
    EXPECT_EQ(parts.symmetric->text().toStdString(), "Symmetric clues");
    EXPECT_FALSE(Offered(*parts.difficulty, 2));
    EXPECT_TRUE(Offered(*parts.difficulty, 0));
    EXPECT_TRUE(Offered(*parts.difficulty, 1));
    EXPECT_EQ(parts.difficulty->currentIndex(), 1);
    parts.rows->setValue(7);
    EXPECT_TRUE(Offered(*parts.difficulty, 2));
    parts.difficulty->setCurrentIndex(2);
    parts.cols->setValue(6);  // Hard stops fitting: the hardest that fits
    EXPECT_FALSE(Offered(*parts.difficulty, 2));
    EXPECT_EQ(parts.difficulty->currentIndex(), 1);
    parts.cols->setValue(12);
    parts.difficulty->setCurrentIndex(2);
    parts.symmetric->setChecked(false);
    parts.dialog->accept();
  });
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->rows, 7);
  EXPECT_EQ(answer->cols, 12);
  EXPECT_EQ(answer->difficulty, 2);
  EXPECT_FALSE(answer->symmetric);
}

}  // namespace
}  // namespace vardeko::ui::testing
