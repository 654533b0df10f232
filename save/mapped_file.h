#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>

// The first bytes of an open file, mapped read-only into memory for as long
// as this object lives: nothing is copied, and the pages of the file that the
// system holds in memory are used as they are. Only for a file that no one
// else writes while it is mapped, such as a temporary file of our own: a file
// cut short under the mapping would fault on its missing pages.
class MappedFile {
 public:
  // Nothing where the system cannot map the file (always on Windows).
  static std::optional<MappedFile> Map(std::FILE* file, std::size_t length);

  MappedFile(MappedFile&& other) noexcept : bytes_(other.bytes_), length_(other.length_) { other.bytes_ = nullptr; }
  MappedFile& operator=(MappedFile&&) = delete;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  const std::uint8_t* Bytes() const { return bytes_; }

 private:
  MappedFile(const std::uint8_t* bytes, std::size_t length) : bytes_(bytes), length_(length) {}

  const std::uint8_t* bytes_;
  std::size_t length_;
};
