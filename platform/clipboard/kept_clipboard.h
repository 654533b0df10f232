#pragma once

#include <optional>

#include "platform/clipboard/clipboard.h"

// A clipboard for tests: it keeps the last picture put on it, unless
// another program is said to hold it.
class KeptClipboard final : public Clipboard {
 public:
  std::optional<Image> image;
  bool heldByAnother = false;

  bool SetImage(const Image& picture) override {
    if (heldByAnother) return false;
    image = picture;
    return true;
  }
};
