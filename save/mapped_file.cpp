#include "save/mapped_file.h"

#ifdef _WIN32

std::optional<MappedFile> MappedFile::Map(std::FILE*, std::size_t) { return std::nullopt; }

MappedFile::~MappedFile() = default;

#else
#include <sys/mman.h>

namespace {

// Linux can bring all the pages in at once, sparing a fault for each page.
#ifdef MAP_POPULATE
constexpr int kMapFlags = MAP_PRIVATE | MAP_POPULATE;
#else
constexpr int kMapFlags = MAP_PRIVATE;
#endif

}  // namespace

std::optional<MappedFile> MappedFile::Map(std::FILE* file, std::size_t length) {
  if (length == 0) return std::nullopt;
  void* bytes = mmap(nullptr, length, PROT_READ, kMapFlags, fileno(file), 0);
  if (bytes == MAP_FAILED) return std::nullopt;
  return MappedFile(static_cast<const std::uint8_t*>(bytes), length);
}

MappedFile::~MappedFile() {
  if (bytes_ != nullptr) munmap(const_cast<std::uint8_t*>(bytes_), length_);
}

#endif
