#pragma once

#include <cstddef>
#include <cstdint>

#include "save/implode/explode.h"
#include "save/temporary_file.h"

// The image of a compressed save, decompressed straight into a temporary
// file that is mapped into memory: the decoder writes each byte once, into
// the pages that the history reader then reads, with no copy and no write
// calls, and a large image's pages can go back to the disk rather than take
// memory. The file grows as the image does, with its room on the disk taken
// before the decoder writes there, so that a full disk shows as a failure to
// make room rather than as a fault in the middle of a write. The mapping
// ends with this object, and the file with it.
class DecompressedImage final : public ExplodeOutput {
 public:
  // `expectedLength` is a guess of the image's length: the room made first.
  DecompressedImage(TemporaryFile file, std::size_t expectedLength);
  DecompressedImage(const DecompressedImage&) = delete;
  DecompressedImage& operator=(const DecompressedImage&) = delete;
  ~DecompressedImage() override;

  bool MakeRoom(Buffer& buffer, std::size_t keep, std::size_t least, std::size_t most) override;
  bool Finish(const Buffer& buffer) override;

  // The image, once the decoder has finished it.
  const std::uint8_t* Bytes() const { return view_; }
  std::size_t Length() const { return length_; }

 private:
  // The file's length for a buffer of `filled` bytes that needs `least` more
  // and never more than `most` more.
  std::size_t NextFileLength(std::size_t filled, std::size_t least, std::size_t most) const;

  TemporaryFile file_;
  std::size_t expectedLength_;
  std::uint8_t* view_ = nullptr;
  std::size_t fileLength_ = 0;
  std::size_t length_ = 0;
#ifdef _WIN32
  void* mapping_ = nullptr;  // the file mapping object whose view is view_
#else
  std::size_t mapped_ = 0;  // the length of the mapping view_
#endif
};
