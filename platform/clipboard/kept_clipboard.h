#pragma once

#include <optional>

#include "platform/clipboard/clipboard.h"

// A clipboard for tests: it keeps the last picture put on it.
class KeptClipboard final : public Clipboard {
 public:
  std::optional<Image> image;

  bool SetImage(const Image& picture) override {
    image = picture;
    return true;
  }
};
