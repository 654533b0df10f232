#pragma once

#include "platform/clipboard/clipboard.h"

// The clipboard through Qt (the application must exist).
class QtClipboard final : public Clipboard {
 public:
  bool SetImage(const Image& image) override;
};
