#include "ui/qt/qt_dialogs.h"

#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QStandardItemModel>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QTreeView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>

#include "game/random_puzzle.h"
#include "ui/qt/qt_canvas.h"

namespace vardeko::ui {

namespace {

constexpr const char* kApplicationTitle = "Vardeko";

// Looked up afresh for each dialog, so one opened from another dialog sits above that one. Null
// when no window of the application is active; the dialog then has no parent.
QWidget* DialogParent() { return QApplication::activeWindow(); }

std::optional<std::string> RunFileDialog(const FileDialogOptions& options, bool save) {
  // A relative initial_dir is resolved against the process's current directory; an absolute one is
  // used as it stands.
  const QString dir = QDir(QString::fromStdString(std::filesystem::current_path().string()))
                          .absoluteFilePath(QString::fromStdString(options.initial_dir));
  QFileDialog dialog(DialogParent(), QString(), dir, QtFileFilter(options.filter));
  // Qt's own dialog is built from child widgets, which the findChild call below relies on to reach
  // the list's header.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Added to a typed name that has no suffix of its own.
  dialog.setDefaultSuffix(QString::fromStdString(options.default_extension));
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // an existing file is replaced
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);  // a typed name need not exist
  }
  // A list with its name column as wide as the names.
  dialog.setViewMode(QFileDialog::Detail);
  dialog.resize(720, 460);
  if (auto* list = dialog.findChild<QTreeView*>()) list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

// The puzzle browser's list, which asks for room for all its columns and
// about fifteen rows.
class PuzzleTree : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  QSize sizeHint() const override { return wanted_; }

  void FitContents(int visible_rows) {
    expandAll();
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < columnCount(); ++column) {
      resizeColumnToContents(column);
      width += columnWidth(column);
    }
    const int row_height = topLevelItemCount() > 0 ? std::max(1, sizeHintForRow(0)) : fontMetrics().height() + 4;
    int height = 2 * frameWidth() + header()->sizeHint().height() + visible_rows * row_height;
    if (const QScreen* screen = this->screen()) {
      // Long names must not push the buttons off the screen.
      width = std::min(width, screen->availableGeometry().width() * 4 / 5);
      height = std::min(height, screen->availableGeometry().height() * 3 / 5);
    }
    wanted_ = QSize(width, height);
  }

 private:
  QSize wanted_{400, 300};
};

// A puzzle item holds its number in the list of paths: a path need not
// be valid UTF-8, so it is never sent through a QString.
constexpr int kPathRole = Qt::UserRole;
constexpr int kBrowserRows = 15;

QTreeWidgetItem* PuzzleItem(const game::PuzzleEntry& entry, std::vector<const std::string*>& paths) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::fromStdString(entry.Name));
  if (!entry.Readable()) {
    // Shown greyed, with why: such a file would only fail to open.
    item->setText(2, "cannot be read");
    item->setToolTip(0, QString::fromStdString(*entry.Problem));
    item->setToolTip(2, QString::fromStdString(*entry.Problem));
    item->setFlags(Qt::NoItemFlags);
    return item;
  }
  item->setText(1, QString::fromStdString(game::SizeText(entry.Rows, entry.Cols)));
  item->setText(2, QString::fromStdString(game::StateText(entry.State)));
  item->setText(3, QString::fromStdString(game::BestTimeText(entry.BestSeconds)));
  item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
  item->setData(0, kPathRole, static_cast<qulonglong>(paths.size()));
  paths.push_back(&entry.Path);
  item->setToolTip(0, QString::fromStdString(entry.Path));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

bool IsPuzzle(const QTreeWidgetItem* item) { return item && item->data(0, kPathRole).isValid(); }

}  // namespace

QString QtFileFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  // Walks the parts in pairs of label and pattern: "Text|*.txt;*.md|All|*.*" splits into four, so
  // i takes 0 and 2 and the result is "Text (*.txt *.md);;All (*)". A label left without a pattern
  // at the end is dropped, and an empty filter gives an empty string.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    pattern.replace(';', ' ');
    if (pattern == "*.*") pattern = "*";  // every file, with or without a dot
    filters << parts[i] + " (" + pattern + ")";
  }
  return filters.join(";;");
}

void QtDialogs::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, QString::fromStdString(text), QMessageBox::Ok,
                  DialogParent());
  box.exec();
}

bool QtDialogs::MessageBoxOkCancel(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Ok | QMessageBox::Cancel, DialogParent());
  box.setDefaultButton(QMessageBox::Ok);
  // Escape counts as Cancel, so it returns false.
  return box.exec() == QMessageBox::Ok;
}

SaveChoice QtDialogs::AskSaveChanges(const std::string& text) {
  QMessageBox box(QMessageBox::Question, kApplicationTitle, QString::fromStdString(text),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, DialogParent());
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save: return SaveChoice::Save;
    case QMessageBox::Discard: return SaveChoice::Discard;
    // Closing the box without choosing lands here too through the escape button, so changes are
    // discarded only on an explicit click.
    default: return SaveChoice::Cancel;
  }
}

void QtDialogs::ShowText(const std::string& caption, const std::string& text) {
  QDialog dialog(DialogParent());
  dialog.setWindowTitle(QString::fromStdString(caption));
  // The main window's own font, for text in its voice.
  if (QWidget* parent = DialogParent()) dialog.setFont(parent->font());
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(QString::fromStdString(text), &dialog);
  // Keeps characters such as < and & as written; by default a label guesses whether its text is
  // rich text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setMinimumWidth(380);
  layout->addWidget(label);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  // The Close button has the reject role, so it arrives as rejected and not as accepted.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.exec();  // Escape closes it, as every dialog
}

std::optional<RandomPuzzleChoice> QtDialogs::AskRandomPuzzle(const RandomPuzzleChoice& initial) {
  QDialog dialog(DialogParent());
  dialog.setWindowTitle("Random Puzzle");
  if (QWidget* parent = DialogParent()) dialog.setFont(parent->font());
  auto* form = new QFormLayout(&dialog);
  const auto spin = [&](int value) {
    auto* box = new QSpinBox(&dialog);
    box->setRange(5, 50);
    box->setValue(value);
    return box;
  };
  QSpinBox* rows = spin(initial.rows);
  QSpinBox* cols = spin(initial.cols);
  auto* difficulty = new QComboBox(&dialog);
  difficulty->addItems({"Easy", "Medium", "Hard"});
  difficulty->setCurrentIndex(initial.difficulty);
  // A grade is offered only where it is made quickly; one that stops
  // fitting as the size changes gives way to the hardest that fits.
  const auto offer_grades = [rows, cols, difficulty] {
    auto* items = qobject_cast<QStandardItemModel*>(difficulty->model());
    for (int grade = 0; grade < 3; ++grade)
      if (QStandardItem* item = items ? items->item(grade) : nullptr)
        item->setEnabled(MadeQuickly(rows->value(), cols->value(), static_cast<Difficulty>(grade)));
    while (difficulty->currentIndex() > 0 &&
           !MadeQuickly(rows->value(), cols->value(), static_cast<Difficulty>(difficulty->currentIndex())))
      difficulty->setCurrentIndex(difficulty->currentIndex() - 1);
  };
  offer_grades();
  QObject::connect(rows, qOverload<int>(&QSpinBox::valueChanged), &dialog, offer_grades);
  QObject::connect(cols, qOverload<int>(&QSpinBox::valueChanged), &dialog, offer_grades);
  auto* symmetric = new QCheckBox("Symmetric clues", &dialog);
  symmetric->setChecked(initial.symmetric);
  symmetric->setToolTip("Every clue's cell seen from the opposite corner holds a clue too");
  form->addRow("Rows:", rows);
  form->addRow("Columns:", cols);
  form->addRow("Difficulty:", difficulty);
  form->addRow("", symmetric);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return RandomPuzzleChoice{rows->value(), cols->value(), difficulty->currentIndex(), symmetric->isChecked()};
}

std::optional<std::string> QtDialogs::ChoosePuzzle(const std::vector<game::PuzzleFolder>& folders) {
  QDialog dialog(DialogParent());
  dialog.setWindowTitle("Puzzles");
  if (QWidget* parent = DialogParent()) dialog.setFont(parent->font());
  auto* layout = new QVBoxLayout(&dialog);
  auto* tree = new PuzzleTree(&dialog);
  tree->setHeaderLabels({"Puzzle", "Size", "State", "Best time"});
  tree->setRootIsDecorated(true);
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  const std::optional<std::pair<std::size_t, std::size_t>> first = game::FirstUnsolved(folders);
  QTreeWidgetItem* start = nullptr;
  std::vector<const std::string*> paths;
  for (std::size_t f = 0; f < folders.size(); ++f) {
    auto* folder = new QTreeWidgetItem(tree, {QString::fromStdString(folders[f].Name)});
    folder->setFlags(Qt::ItemIsEnabled);
    folder->setToolTip(0, QString::fromStdString(folders[f].Path));
    for (std::size_t p = 0; p < folders[f].Puzzles.size(); ++p) {
      QTreeWidgetItem* item = PuzzleItem(folders[f].Puzzles[p], paths);
      folder->addChild(item);
      if (first && first->first == f && first->second == p) start = item;
    }
  }
  tree->FitContents(kBrowserRows);
  layout->addWidget(tree);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, &dialog);
  QPushButton* open = buttons->button(QDialogButtonBox::Open);
  open->setDefault(true);  // Enter in the list opens the puzzle
  open->setEnabled(false);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  QObject::connect(tree, &QTreeWidget::currentItemChanged,
                   [open](QTreeWidgetItem* current, QTreeWidgetItem*) { open->setEnabled(IsPuzzle(current)); });
  QObject::connect(tree, &QTreeWidget::itemDoubleClicked, [&dialog](QTreeWidgetItem* item, int) {
    if (IsPuzzle(item)) dialog.accept();
  });
  if (start) {
    tree->setCurrentItem(start);
    // Once the list has its size: the folder's row in view too, where the
    // puzzle's row then still is.
    QTimer::singleShot(0, &dialog, [tree, start] {
      if (start->parent()) tree->scrollToItem(start->parent(), QAbstractItemView::PositionAtTop);
      tree->scrollToItem(start);
    });
  }
  tree->setFocus();
  if (dialog.exec() != QDialog::Accepted || !IsPuzzle(tree->currentItem())) return std::nullopt;
  return *paths.at(tree->currentItem()->data(0, kPathRole).toULongLong());
}

void QtDialogs::ShowErrorReport(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, kApplicationTitle, QString::fromStdString(text), QMessageBox::Ok,
                  DialogParent());
  box.exec();
}

std::optional<std::string> QtDialogs::OpenFile(const FileDialogOptions& options) {
  return RunFileDialog(options, false);
}

std::optional<std::string> QtDialogs::SaveFile(const FileDialogOptions& options) {
  return RunFileDialog(options, true);
}

std::optional<Color> QtDialogs::ChooseColor(Color initial) {
  const QColor chosen = QColorDialog::getColor(ToQColor(initial), DialogParent());
  // Cancelling yields an invalid colour, which keeps it distinct from choosing black.
  if (!chosen.isValid()) return std::nullopt;
  return FromQColor(chosen);
}

}  // namespace vardeko::ui
