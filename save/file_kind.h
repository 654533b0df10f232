#pragma once

#include <string>

// What a path names, told from its status alone, without opening it: opening
// a named pipe waits for a writer, and a device may never end.
enum class FileKind {
  RegularFile,
  Folder,
  Other,    // a device, a named pipe, a socket
  Unknown,  // no status: a missing file, say, which opening it reports
};

FileKind KindOfFile(const std::string& path);
