#include "save/decompressed_image.h"

#include <algorithm>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// The least room made at once: small images take one step.
constexpr std::size_t kSmallestFile = std::size_t{1} << 20;

}  // namespace

DecompressedImage::DecompressedImage(TemporaryFile file, std::size_t expectedLength)
    : file_(std::move(file)), expectedLength_(std::max(expectedLength, kSmallestFile)) {}

std::size_t DecompressedImage::NextFileLength(std::size_t filled, std::size_t least, std::size_t most) const {
  // Half as much again each time: few steps, and little room left over.
  const std::size_t wanted = std::max({fileLength_ + fileLength_ / 2, expectedLength_, filled + least});
  return std::min(wanted, filled + most);
}

bool DecompressedImage::Finish(const Buffer& buffer) {
  length_ = buffer.filled;
  return true;
}

#ifdef _WIN32

// Windows maps a file's view no longer than the mapping object made for it,
// and a mapping object longer than its file makes the file that long. So
// each step makes a longer mapping object and view of the same file; the
// bytes written stay in the file. The new view is made before the old one
// goes, so that a step that fails leaves the buffer as it was.
bool DecompressedImage::MakeRoom(Buffer& buffer, std::size_t, std::size_t least, std::size_t most) {
  const std::size_t length = NextFileLength(buffer.filled, least, most);
  const auto wide = static_cast<unsigned long long>(length);
  const HANDLE mapping = CreateFileMappingW(file_.NativeHandle(), nullptr, PAGE_READWRITE,
                                            static_cast<DWORD>(wide >> 32), static_cast<DWORD>(wide), nullptr);
  if (mapping == nullptr) return false;
  void* const view = MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, length);
  if (view == nullptr) {
    CloseHandle(mapping);
    return false;
  }
  if (view_ != nullptr) UnmapViewOfFile(view_);
  if (mapping_ != nullptr) CloseHandle(mapping_);
  view_ = static_cast<std::uint8_t*>(view);
  mapping_ = mapping;
  fileLength_ = length;
  buffer = {view_, buffer.filled, fileLength_};
  return true;
}

DecompressedImage::~DecompressedImage() {
  if (view_ != nullptr) UnmapViewOfFile(view_);
  if (mapping_ != nullptr) CloseHandle(mapping_);
}

#else

// Each step takes the room on the disk, then maps the longer file anew when
// it has grown past the mapping; the bytes written stay in the file. The new
// mapping is made before the old one goes, so that a step that fails leaves
// the buffer as it was. The first room, a guess from the compressed file's
// length, usually holds the whole image.
bool DecompressedImage::MakeRoom(Buffer& buffer, std::size_t, std::size_t least, std::size_t most) {
  const std::size_t length = NextFileLength(buffer.filled, least, most);
  // glibc writes the room where the file system cannot reserve it.
  if (length > fileLength_ && posix_fallocate(file_.NativeHandle(), static_cast<off_t>(fileLength_),
                                              static_cast<off_t>(length - fileLength_)) != 0) {
    return false;
  }
  fileLength_ = std::max(fileLength_, length);
  if (length > mapped_) {
    void* const view = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, file_.NativeHandle(), 0);
    if (view == MAP_FAILED) return false;
#ifdef MADV_HUGEPAGE
    // Where the file system keeps large pages for files, each fault then
    // brings in many pages at once.
    madvise(view, length, MADV_HUGEPAGE);
#endif
    if (view_ != nullptr) munmap(view_, mapped_);
    view_ = static_cast<std::uint8_t*>(view);
    mapped_ = length;
  }
  buffer = {view_, buffer.filled, length};
  return true;
}

DecompressedImage::~DecompressedImage() {
  if (view_ != nullptr) munmap(view_, mapped_);
}

#endif
