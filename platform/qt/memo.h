#pragma once

#include <QPlainTextEdit>

#include <string>

// A multi-line text box of which one line shows, as a one-line memo of
// Windows: Enter starts a new line, Tab moves the focus on, the text is
// right-justified and never wraps, and the visible line is always the
// text's first. Alt with a key types nothing (such keys belong to the menu),
// and the selection shows only while the box has the focus.
class TMemo final : public QPlainTextEdit {
 public:
  explicit TMemo(QWidget* parent);

  // The whole text, its lines joined by carriage return and line feed.
  std::string Text() const;
  // Replaces the text; setting the text it already holds changes nothing
  // and raises no change.
  void SetText(const std::string& text);

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowFirstLine();
  void HideSelectionWithoutFocus();

  bool adjustingPalette_ = false;
};
