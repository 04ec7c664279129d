// The puzzle browser as Qt shows it: its list, what Enter, a double click,
// Escape and Cancel answer, its size and its place over the main window.
#include <functional>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "game/puzzle_library.h"
#include "tests/ui/modal_dialog_script.h"
#include "ui/qt/qt_dialogs.h"

namespace vardeko::ui::testing {
namespace {

using game::PuzzleEntry;
using game::PuzzleFolder;

PuzzleEntry Entry(const std::string& name, int size, PuzzleState state, std::optional<int> best = std::nullopt) {
  PuzzleEntry entry;
  entry.Path = "/puzzles/" + name + ".vdk";
  entry.Name = name;
  entry.Rows = entry.Cols = size;
  entry.Key = name;
  entry.State = state;
  entry.BestSeconds = best;
  return entry;
}

PuzzleEntry Unreadable(const std::string& name) {
  PuzzleEntry entry;
  entry.Path = "/puzzles/" + name + ".vdk";
  entry.Name = name;
  entry.Problem = "Line 1 of the puzzle file: the number of rows is not a whole number.";
  return entry;
}

// Easy: two solved, then one never started; Mine: an unreadable file and
// one in progress. A path that is not valid UTF-8 comes back byte for byte.
std::vector<PuzzleFolder> Listing() {
  PuzzleEntry odd = Entry("odd", 7, PuzzleState::New);
  odd.Path = "/puzzles/odd\xff\xfe.vdk";
  return {
      {"Easy", "/puzzles/Easy",
       {Entry("brook", 9, PuzzleState::Solved, 95), Entry("cove", 7, PuzzleState::Solved, 3725),
        Entry("creek", 10, PuzzleState::New)}},
      {"Mine", "/puzzles/Mine", {Unreadable("broken"), Entry("long", 30, PuzzleState::InProgress), odd}},
  };
}

QKeyEvent Key(int key) { return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier); }

void DoubleClick(QTreeWidget& tree, QTreeWidgetItem* item) {
  const QPoint at = tree.visualItemRect(item).center();
  QWidget* viewport = tree.viewport();
  const QPointF global = viewport->mapToGlobal(at);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
    const bool down = type != QEvent::MouseButtonRelease;
    QMouseEvent event(type, QPointF(at), global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
  }
}

// Shows the browser and runs the script on it once it is up; the answer.
// A script that leaves the dialog open fails, and the dialog is closed.
std::optional<std::string> RunBrowser(const std::vector<PuzzleFolder>& folders,
                                      const std::function<void(QDialog&, QTreeWidget&)>& script) {
  const ModalDialogScript running("the browser", [&](QDialog& dialog) {
    auto* tree = dialog.findChild<QTreeWidget*>();
    if (!tree) {
      ADD_FAILURE() << "no list in the dialog";
      dialog.reject();
      return;
    }
    script(dialog, *tree);
  });
  QtDialogs dialogs;
  return dialogs.ChoosePuzzle(folders);
}

TEST(PuzzleBrowserTest, ListsTheFoldersWithTheirColumnsAndStartsOnTheFirstUnsolved) {
  const std::optional<std::string> answer = RunBrowser(Listing(), [](QDialog& dialog, QTreeWidget& tree) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Puzzles");
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem* easy = tree.topLevelItem(0);
    EXPECT_EQ(easy->text(0).toStdString(), "Easy");
    EXPECT_TRUE(easy->isExpanded());
    EXPECT_TRUE(tree.topLevelItem(1)->isExpanded());
    ASSERT_EQ(easy->childCount(), 3);
    const auto row = [](QTreeWidgetItem* item) {
      std::vector<std::string> texts;
      for (int c = 0; c < 4; ++c) texts.push_back(item->text(c).toStdString());
      return texts;
    };
    EXPECT_EQ(row(easy->child(0)), (std::vector<std::string>{"brook", "9 x 9", "solved", "1:35"}));
    EXPECT_EQ(row(easy->child(1)), (std::vector<std::string>{"cove", "7 x 7", "solved", "1:02:05"}));
    EXPECT_EQ(row(easy->child(2)), (std::vector<std::string>{"creek", "10 x 10", "new", ""}));
    QTreeWidgetItem* broken = tree.topLevelItem(1)->child(0);
    EXPECT_EQ(row(broken), (std::vector<std::string>{"broken", "", "cannot be read", ""}));
    EXPECT_FALSE(broken->flags() & Qt::ItemIsEnabled);  // greyed
    EXPECT_NE(broken->toolTip(0).toStdString().find("not a whole number"), std::string::npos);
    EXPECT_EQ(row(tree.topLevelItem(1)->child(1)), (std::vector<std::string>{"long", "30 x 30", "in progress", ""}));

    EXPECT_EQ(tree.currentItem(), easy->child(2));
    EXPECT_EQ(dialog.focusWidget(), &tree);  // the keys go to the list
    QKeyEvent enter = Key(Qt::Key_Return);
    QCoreApplication::sendEvent(&tree, &enter);
  });
  EXPECT_EQ(answer, "/puzzles/creek.vdk");
}

TEST(PuzzleBrowserTest, EnterOrADoubleClickOpensEscapeOrCancelDoNot) {
  struct Case {
    const char* name;
    std::function<void(QDialog&, QTreeWidget&)> script;
    std::optional<std::string> answer;
  } cases[] = {
      {"arrow down past the unreadable file, Enter",
       [](QDialog&, QTreeWidget& tree) {
         for (int i = 0; i < 3; ++i) {
           QKeyEvent down = Key(Qt::Key_Down);
           QCoreApplication::sendEvent(&tree, &down);
         }
         QKeyEvent enter = Key(Qt::Key_Enter);
         QCoreApplication::sendEvent(&tree, &enter);
       },
       "/puzzles/odd\xff\xfe.vdk"},
      {"double click",
       [](QDialog&, QTreeWidget& tree) { DoubleClick(tree, tree.topLevelItem(0)->child(0)); }, "/puzzles/brook.vdk"},
      {"double click on the unreadable file, then on a folder, then Escape",
       [](QDialog& dialog, QTreeWidget& tree) {
         DoubleClick(tree, tree.topLevelItem(1)->child(0));
         DoubleClick(tree, tree.topLevelItem(1));
         EXPECT_TRUE(dialog.isVisible());
         QKeyEvent escape = Key(Qt::Key_Escape);
         QCoreApplication::sendEvent(&tree, &escape);
       },
       std::nullopt},
      {"Enter on a folder, then Cancel",
       [](QDialog& dialog, QTreeWidget& tree) {
         tree.setCurrentItem(tree.topLevelItem(0));
         QPushButton* open = nullptr;
         QPushButton* cancel = nullptr;
         for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
           if (button->text().remove('&') == "Open") open = button;
           if (button->text().remove('&') == "Cancel") cancel = button;
         }
         ASSERT_TRUE(open && cancel);
         EXPECT_FALSE(open->isEnabled());
         QKeyEvent enter = Key(Qt::Key_Return);
         QCoreApplication::sendEvent(&tree, &enter);
         EXPECT_TRUE(dialog.isVisible());
         tree.setCurrentItem(tree.topLevelItem(0)->child(1));
         EXPECT_TRUE(open->isEnabled());
         cancel->click();
       },
       std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(RunBrowser(Listing(), c.script), c.answer) << c.name;
}

TEST(PuzzleBrowserTest, ShowsFifteenRowsAndEveryColumnWhole) {
  std::vector<PuzzleFolder> many = {{"A folder of many puzzles with a long name", "/p", {}}};
  for (int i = 0; i < 40; ++i)
    many[0].Puzzles.push_back(Entry("a puzzle with quite a long name " + std::to_string(i), 30, PuzzleState::Solved, 5999));
  RunBrowser(many, [](QDialog& dialog, QTreeWidget& tree) {
    const int row_height = tree.visualItemRect(tree.topLevelItem(0)).height();
    ASSERT_GT(row_height, 0);
    EXPECT_GE(tree.viewport()->height(), 14 * row_height);
    EXPECT_LE(tree.viewport()->height(), 17 * row_height);
    // No text is cut: each fits its column, the name past its indentation.
    QTreeWidgetItem* last = tree.topLevelItem(0)->child(39);
    for (int c = 0; c < 4; ++c)
      EXPECT_GE(tree.columnWidth(c), tree.fontMetrics().horizontalAdvance(last->text(c)) + (c == 0 ? tree.indentation() : 0))
          << "column " << c;
    EXPECT_LE(tree.header()->length(), tree.viewport()->width());
    // All solved: the first puzzle is selected.
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0)->child(0));
    dialog.reject();
  });
}

TEST(PuzzleBrowserTest, OpensOverTheMainWindow) {
  QWidget main_window;
  main_window.setWindowTitle("Vardeko - test");
  main_window.setGeometry(200, 150, 700, 500);
  main_window.show();
  main_window.activateWindow();
  QApplication::setActiveWindow(&main_window);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &main_window);
  RunBrowser(Listing(), [&](QDialog& dialog, QTreeWidget&) {
    EXPECT_EQ(dialog.parentWidget(), &main_window);
    const QPoint offset = dialog.frameGeometry().center() - main_window.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 40) << offset.x() << "," << offset.y();
    dialog.reject();
  });
}

}  // namespace
}  // namespace vardeko::ui::testing
