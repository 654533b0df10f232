#include "platform/qt/memo.h"

#include <QTextDocument>
#include <QTextOption>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  document()->setDocumentMargin(0);
  setViewportMargins(2, 0, 3, 0);  // keep the right-justified text off the border
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(Qt::AlignRight);
  document()->setDefaultTextOption(option);
}

std::string TMemo::Text() const {
  return toPlainText().replace('\n', QStringLiteral("\r\n")).toStdString();
}

void TMemo::SetText(const std::string& text) {
  if (text == Text()) return;
  setPlainText(QString::fromStdString(text));
}
