/*
 * Shows the Dialogs questions as Qt Widgets dialogs, each built for one call and run until the
 * user closes it. For files, the filter string is split into entries, which are turned into Qt's
 * name filters and, when saving, into a default suffix; StartAt then picks the starting place and
 * ChosenFile runs the dialog. The number question is a hand-made dialog that stays open until
 * ReadTypedNumber accepts the text or the user cancels. Text is converted from UTF-8 to QString on
 * the way in and back on the way out.
 */
#include "platform/dialogs/qt_dialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QVBoxLayout>

#include <vector>

namespace {

// "*.SAV" matches ".sav" and any other mix of cases too, as it does on
// file systems that ignore case.
QString CaseBlindPattern(const QString& pattern) {
  QString blind;
  for (const QChar c : pattern) {
    // Each letter becomes a set of its two cases, and other characters stay as they are: "*.png"
    // gives "*.[Pp][Nn][Pp]" with the last set being [Gg].
    blind += c.isLetter() ? QString("[%1%2]").arg(c.toUpper(), c.toLower()) : QString(c);
  }
  return blind;
}

// One entry of a "name|pattern|name|pattern" filter.
struct FilterEntry {
  QString name;
  QStringList patterns;
};

std::vector<FilterEntry> FilterEntries(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  std::vector<FilterEntry> entries;
  // Parts are taken in pairs. "PNG|*.png|All" has three, so i = 0 makes an entry and the loop ends
  // at i = 2: a name without a pattern is dropped, and an empty filter gives no entries.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) pattern = pattern.trimmed();
    entries.push_back({parts[i], patterns});
  }
  return entries;
}

// The entries as Qt's "name (patterns)" filters.
QStringList NameFilters(const std::vector<FilterEntry>& entries) {
  QStringList filters;
  for (const FilterEntry& entry : entries) {
    QStringList patterns;
    for (const QString& pattern : entry.patterns) patterns << CaseBlindPattern(pattern);
    // Qt separates the patterns in the parentheses by spaces, where the filter string has
    // semicolons. The result keeps the order of the entries, so that an index into one list fits
    // the other.
    filters << QString("%1 (%2)").arg(entry.name, patterns.join(' '));
  }
  return filters;
}

// The ending that an entry's first pattern gives a name typed without one: "*.png" gives "png".
QString DefaultSuffix(const FilterEntry& entry) {
  // The suffix comes from the untouched pattern, not from the case-blind one, whose brackets would
  // end up in the file name.
  if (entry.patterns.isEmpty() || !entry.patterns.first().startsWith("*.")) return {};
  const QString suffix = entry.patterns.first().mid(2);
  // A wildcard in the ending, as in "*.*", names no ending that could be added, so there is no
  // suffix.
  return suffix.contains('*') || suffix.contains('?') ? QString() : suffix;
}

// Starts the dialog at the file named, where its folder exists, else in initialDir.
void StartAt(QFileDialog& dialog, const std::string& fileName, const std::string& initialDir) {
  const QFileInfo last(QString::fromStdString(fileName));
  // An empty name has to be ruled out first. A name whose folder is gone falls through to
  // initialDir, and with neither the dialog keeps Qt's own starting folder.
  if (!fileName.empty() && last.dir().exists()) {
    dialog.setDirectory(last.dir());
    dialog.selectFile(last.fileName());
  } else if (!initialDir.empty()) {
    dialog.setDirectory(QString::fromStdString(initialDir));
  }
}

std::optional<std::string> ChosenFile(QFileDialog& dialog) {
  // exec blocks until the dialog closes; a cancel and an empty selection both count as no answer.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace

std::optional<std::string> QtDialogs::ChooseFileToOpen(const std::string& fileName, const std::string& initialDir,
                                                       const std::string& filter) {
  QFileDialog dialog(owner_);
  dialog.setFileMode(QFileDialog::AnyFile);  // a typed name need not exist
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Keeps the bracketed patterns of CaseBlindPattern out of the list that the user sees.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(NameFilters(FilterEntries(filter)));
  StartAt(dialog, fileName, initialDir);
  return ChosenFile(dialog);
}

// The default suffix follows the entry chosen; Qt asks before replacing a file.
std::optional<std::string> QtDialogs::ChooseFileToSave(const std::string& fileName, const std::string& initialDir,
                                                       const std::string& filter) {
  const std::vector<FilterEntry> entries = FilterEntries(filter);
  const QStringList nameFilters = NameFilters(entries);
  QFileDialog dialog(owner_);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(nameFilters);
  // Sets the suffix for the first entry, since filterSelected reports only later choices.
  if (!entries.empty()) dialog.setDefaultSuffix(DefaultSuffix(entries.front()));
  QObject::connect(&dialog, &QFileDialog::filterSelected, [&](const QString& chosen) {
    // The position in nameFilters is also the position in entries. A text that is not in the list
    // gives -1 and leaves the suffix as it was.
    const qsizetype k = nameFilters.indexOf(chosen);
    if (k >= 0) dialog.setDefaultSuffix(DefaultSuffix(entries[static_cast<std::size_t>(k)]));
  });
  StartAt(dialog, fileName, initialDir);
  return ChosenFile(dialog);
}

std::optional<std::string> QtDialogs::ChooseFolder(const std::string& title, const std::string& initialDir) {
  const QString chosen =
      QFileDialog::getExistingDirectory(owner_, QString::fromStdString(title), QString::fromStdString(initialDir));
  // Qt returns an empty string when the user cancels.
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

// A small dialog of its own: the prompt with the range, a field that takes
// any text, the reason for a refused one below it, OK and Cancel.
std::optional<int> QtDialogs::AskNumber(const std::string& prompt, int initial, int lowest, int highest) {
  QDialog dialog(owner_);
  dialog.setWindowTitle(QString::fromStdString(applicationTitle_));
  auto* field = new QLineEdit(QString::number(initial));
  field->selectAll();
  auto* refusal = new QLabel;
  refusal->setWordWrap(true);
  refusal->hide();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // Setting the layout on the dialog makes it the parent of the widgets added below, so they are
  // deleted with it when the function returns.
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QString::fromStdString(NumberPrompt(prompt, lowest, highest))));
  layout->addWidget(field);
  layout->addWidget(refusal);
  layout->addWidget(buttons);
  std::optional<int> answer;
  // OK does not close the dialog by itself: only accept() here does. The captured locals stay
  // alive because exec, below, runs within this function.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    const TypedNumber typed = ReadTypedNumber(field->text().toStdString(), lowest, highest);
    // A refused text resets answer to nothing, so an accepted dialog always carries a number.
    answer = typed.number;
    if (answer) {
      dialog.accept();
      return;
    }
    refusal->setText(QString::fromStdString(typed.refusal));
    refusal->show();
    dialog.adjustSize();  // room for the reason
    field->setFocus();
    field->selectAll();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return answer;
}

std::optional<Color> QtDialogs::ChooseColor(Color initial) {
  const QColor chosen = QColorDialog::getColor(QColor(initial.red, initial.green, initial.blue), owner_);
  // Cancelling gives an invalid colour, which must not be mistaken for black.
  if (!chosen.isValid()) return std::nullopt;
  return Color{static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
               static_cast<std::uint8_t>(chosen.blue())};
}

void QtDialogs::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(applicationTitle_), QString::fromStdString(text),
                  QMessageBox::Ok, owner_);
  box.exec();
}

void QtDialogs::ShowError(const std::string& title, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Ok, owner_);
  box.exec();
}
