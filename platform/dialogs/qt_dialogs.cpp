#include "platform/dialogs/qt_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

namespace {

// "*.SAV" matches ".sav" and any other mix of cases too, as it does on
// file systems that ignore case.
QString CaseBlindPattern(const QString& pattern) {
  QString blind;
  for (const QChar c : pattern) {
    blind += c.isLetter() ? QString("[%1%2]").arg(c.toUpper(), c.toLower()) : QString(c);
  }
  return blind;
}

// "name|pattern|name|pattern" as Qt's "name (patterns)" entries.
QStringList NameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) pattern = CaseBlindPattern(pattern.trimmed());
    filters << QString("%1 (%2)").arg(parts[i], patterns.join(' '));
  }
  return filters;
}

}  // namespace

std::optional<std::string> QtDialogs::ChooseFileToOpen(const std::string& fileName, const std::string& initialDir,
                                                       const std::string& filter) {
  QFileDialog dialog(owner_);
  dialog.setFileMode(QFileDialog::AnyFile);  // a typed name need not exist
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(NameFilters(filter));
  const QFileInfo last(QString::fromStdString(fileName));
  if (!fileName.empty() && last.dir().exists()) {
    dialog.setDirectory(last.dir());
    dialog.selectFile(last.fileName());
  } else if (!initialDir.empty()) {
    dialog.setDirectory(QString::fromStdString(initialDir));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

std::optional<Color> QtDialogs::ChooseColor(Color initial) {
  const QColor chosen = QColorDialog::getColor(QColor(initial.red, initial.green, initial.blue), owner_);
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
