#pragma once

#include <QPlainTextEdit>

#include <string>

// A multi-line text box of which one line shows: Enter starts a new line,
// Tab moves the focus on, the text is right-justified and never wraps.
class TMemo final : public QPlainTextEdit {
 public:
  explicit TMemo(QWidget* parent);

  // The whole text, its lines joined by carriage return and line feed.
  std::string Text() const;
  // Replaces the text; setting the text it already holds changes nothing
  // and raises no change.
  void SetText(const std::string& text);
};
