#pragma once

#include <cstdio>
#include <memory>
#include <string>

// What an opened path turned out to be.
enum class FileKind {
  RegularFile,
  Folder,
  Other,  // a device, a named pipe, a socket
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using ReadingFile = std::unique_ptr<std::FILE, FileCloser>;

// A path opened for reading. Opening never waits (a named pipe would wait
// for a writer), and the kind is told from what was opened rather than from
// the name, so a pipe or device put in the file's place in between is seen.
struct FileForReading {
  ReadingFile file;                    // open for binary reading when kind is RegularFile
  FileKind kind = FileKind::Other;     // when it could be opened
  std::string reason;                  // the system's words when it could not, else empty

  bool Opened() const { return reason.empty(); }
};

// Opens the file at `path` (a UTF-8 name) for binary reading; anything but a
// regular file is closed again at once, giving only its kind.
FileForReading OpenForReading(const std::string& path);
