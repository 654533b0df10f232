#pragma once

#include <QWidget>

#include "app/bottom_band.h"

// What the bottom margin band says: a note on a line of its own, then the
// players' legend, a short swatch in each line's colour and its caption.
// Drawn in the band's own colours and the window's font, clipped to the band.
class BandText final : public QWidget {
 public:
  explicit BandText(QWidget* parent);

  void SetContent(const BandContent& content);
  const BandContent& Content() const { return content_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BandContent content_;
};
