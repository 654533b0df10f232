#include "save/image_buffer.h"

#include <new>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Asks for the whole pages that the buffer covers to be backed by memory now.
// Only a hint: where the kernel cannot, the pages fault in as usual.
void PrepareWholePages(std::uint8_t* buffer, std::size_t length) {
  const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(buffer) + pageSize - 1) & ~(pageSize - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(buffer) + length) & ~(pageSize - 1);
  if (end <= start) return;
  void* pages = reinterpret_cast<void*>(start);
  madvise(pages, end - start, MADV_HUGEPAGE);
  madvise(pages, end - start, MADV_POPULATE_WRITE);
}

}  // namespace
#endif

std::unique_ptr<std::uint8_t[]> NewImageBuffer(std::size_t length) {
  std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[length]);
#ifdef __linux__
  if (buffer) PrepareWholePages(buffer.get(), length);
#endif
  return buffer;
}
