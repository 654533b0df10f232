#pragma once

#include <string>
#include <string_view>

// What became of writing a file: written, or the system's reason why not.
struct FileWriteResult {
  bool written = true;
  std::string reason;  // the system's words, without a full stop ("No space left on device")

  explicit operator bool() const { return written; }
};

// The reason given for a path that names neither a file nor a folder.
inline constexpr char kNotARegularFile[] = "not a regular file";

// Writes `bytes` as the whole content of the file at `path` (a UTF-8 name),
// or leaves that file as it was. They go into a new file in the same folder,
// which is flushed to the disk and only then renamed over `path` in one
// step; on any failure the new file is removed again. On Linux a file that
// was there keeps its permissions, and a symbolic link there stays while the
// file it names is replaced. Only a regular file is replaced: a device, a
// named pipe or a link to one is refused (kNotARegularFile) and left as it is.
FileWriteResult WriteWholeFile(const std::string& path, std::string_view bytes);

// The sentence for a file that could not be written: "Cannot write 'X': reason."
std::string DescribeWriteFailure(const std::string& path, const FileWriteResult& result);
