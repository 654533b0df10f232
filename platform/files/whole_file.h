#pragma once

#include <string>
#include <string_view>

// What became of writing a file: written, or the system's reason why not.
struct FileWriteResult {
  bool written = true;
  std::string reason;  // the system's words, without a full stop ("No space left on device")

  explicit operator bool() const { return written; }
};

// The reasons given for a path that names neither a file nor a folder, and
// for a file marked read-only.
inline constexpr char kNotARegularFile[] = "not a regular file";
inline constexpr char kReadOnly[] = "it is read-only";

// Writes `bytes` as the whole content of the file at `path` (a UTF-8 name),
// or leaves that file as it was. They go into a new file in the same folder,
// which is flushed to the disk and only then renamed over `path` in one
// step; on any failure the new file is removed again. On Linux the new file
// has no name until then, where its file system allows, so that a write
// killed on the way leaves nothing behind; elsewhere it has a short
// temporary name (part_files.h), and the next write into that folder removes
// such leftovers. Any name that the folder takes can be written.
//
// A hard link is split from the file's other names, which keep what they
// held. On Linux a symbolic link stays, and the file it points to is
// written, whether that is there or not yet; a file that was there keeps its
// permissions. Refused, and left as they are: a device, a named pipe or a
// link to one (kNotARegularFile); a file marked read-only (kReadOnly: on
// Linux no one may write it, on Windows its read-only attribute); on Linux a
// file that this process may not write (the system's reason).
FileWriteResult WriteWholeFile(const std::string& path, std::string_view bytes);

// The sentence for a file that could not be written: "Cannot write 'X': reason."
std::string DescribeWriteFailure(const std::string& path, const FileWriteResult& result);
