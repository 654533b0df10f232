#pragma once

#include "platform/drawing/image.h"

// The system's clipboard, for pictures.
class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // Puts the picture on the clipboard as an image, in place of what it held.
  // False when the clipboard cannot be had (another program holds it).
  virtual bool SetImage(const Image& image) = 0;
};
