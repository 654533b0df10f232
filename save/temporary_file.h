#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// A new, empty file of our own in the system's temporary folder, open for
// reading and writing, that leaves nothing behind whatever becomes of the
// process: the system removes it when it is closed, which it is when this
// object goes or the process ends, even killed. It is never opened again by
// a name, and no other program can open it:
// - on Linux it has no name at all (O_TMPFILE), or, where the file system
//   cannot make such files, it is created under a new name, readable and
//   writable by its owner alone, and that name is removed at once;
// - on Windows it keeps a new name while it is open, is opened for deletion
//   on close, and shares nothing with other openers but deletion.
class TemporaryFile {
 public:
#ifdef _WIN32
  using Handle = void*;  // a HANDLE
#else
  using Handle = int;  // a file descriptor
#endif

  static std::optional<TemporaryFile> Create();

  // Create's way with names, in `folder`: the first of the names that
  // `names` gives that no file, folder or link has yet. Existing files are
  // never opened. Nothing when the file cannot be created.
  static std::optional<TemporaryFile> CreateNamed(const std::filesystem::path& folder,
                                                  const std::function<std::string()>& names);

  TemporaryFile(TemporaryFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kNoHandle; }
  TemporaryFile& operator=(TemporaryFile&&) = delete;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  Handle NativeHandle() const { return handle_; }

 private:
#ifdef _WIN32
  static constexpr Handle kNoHandle = nullptr;  // what a move leaves
#else
  static constexpr Handle kNoHandle = -1;
#endif

  explicit TemporaryFile(Handle handle) : handle_(handle) {}

  Handle handle_;
};
