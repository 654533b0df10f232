#pragma once

#include <optional>
#include <string>

// A new, empty file with a unique name in the system's temporary folder,
// created exclusively (never an existing file) and removed when this object
// goes away.
class TemporaryFile {
 public:
  static std::optional<TemporaryFile> Create();

  TemporaryFile(TemporaryFile&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  TemporaryFile& operator=(TemporaryFile&&) = delete;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  const std::string& Path() const { return path_; }

 private:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}

  std::string path_;
};
