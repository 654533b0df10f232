#include "platform/qt/memo.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  document()->setDocumentMargin(0);
  setViewportMargins(2, 0, 3, 0);  // keep the right-justified text off the border
  // The margins around the text in the text's background colour, as the rest of the box.
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(Qt::AlignRight);
  document()->setDefaultTextOption(option);
  HideSelectionWithoutFocus();
}

std::string TMemo::Text() const {
  return toPlainText().replace('\n', QStringLiteral("\r\n")).toStdString();
}

void TMemo::SetText(const std::string& text) {
  if (text == Text()) return;
  setPlainText(QString::fromStdString(text));
}

// The box scrolls to keep the cursor in view: on a later line, after Enter,
// it would go on showing that line, even once the text is a single line
// again. Whatever scrolled it (the cursor, the wheel, a drag), it goes back
// to the top as soon as the event that scrolled it has been handled; some of
// Qt's scrolling moves the scroll bar without telling it.
bool TMemo::event(QEvent* event) {
  const bool handled = QPlainTextEdit::event(event);
  ShowFirstLine();
  return handled;
}

bool TMemo::viewportEvent(QEvent* event) {
  const bool handled = QPlainTextEdit::viewportEvent(event);
  ShowFirstLine();
  return handled;
}

void TMemo::ShowFirstLine() { verticalScrollBar()->setValue(0); }

// Keys pressed with Alt (and not with Ctrl, which AltGr may add) type
// nothing: they go on to the window, whose menu may answer them.
void TMemo::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) && !event->text().isEmpty()) {
    event->ignore();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TMemo::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) HideSelectionWithoutFocus();
}

// The box draws its selection in the palette's inactive colours while it
// has no focus: those colours become the text's own, so the selection
// vanishes until the focus comes back. Follows every change of the palette.
void TMemo::HideSelectionWithoutFocus() {
  if (adjustingPalette_) return;
  adjustingPalette_ = true;
  QPalette colours = palette();
  colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Inactive, QPalette::Base));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Inactive, QPalette::Text));
  setPalette(colours);
  adjustingPalette_ = false;
}
