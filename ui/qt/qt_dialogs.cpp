/*
 * Asks the user something in a modal dialog and hands the answer back as a plain value, with
 * nullopt where a file, colour or puzzle choice was cancelled. Each call blocks in a nested event
 * loop until the dialog closes, so timers and repaints still run meanwhile. Opening and saving
 * share RunFileDialog, which translates the filter through QtFileFilter. Nothing is kept between
 * calls: the starting values come in as arguments.
 */
#include "ui/qt/qt_dialogs.h"

#include <filesystem>

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QTreeView>
#include <QMessageBox>
#include <QStringList>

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
  // The boxes are children of the dialog, which deletes them when it goes out of scope.
  const auto spin = [&](int value) {
    auto* box = new QSpinBox(&dialog);
    box->setRange(5, 50);
    // Clamped to the range just set: 3 becomes 5 and 60 becomes 50.
    box->setValue(value);
    return box;
  };
  QSpinBox* rows = spin(initial.rows);
  QSpinBox* cols = spin(initial.cols);
  auto* difficulty = new QComboBox(&dialog);
  difficulty->addItems({"Easy", "Medium", "Hard"});
  // The choice travels as a list position: 0 is Easy, 1 Medium, 2 Hard. The items must already be
  // in the list for the index to take effect.
  difficulty->setCurrentIndex(initial.difficulty);
  form->addRow("Rows:", rows);
  form->addRow("Columns:", cols);
  form->addRow("Difficulty:", difficulty);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return RandomPuzzleChoice{rows->value(), cols->value(), difficulty->currentIndex()};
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
