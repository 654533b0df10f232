/*
 * Sorts a path by its file status, reporting failure as a kind rather than an exception.
 */
#include "save/file_kind.h"

#include <filesystem>
#include <system_error>

FileKind KindOfFile(const std::string& path) {
  std::error_code error;
  // Follows symbolic links: a link to a folder is a Folder.
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) return FileKind::Unknown;
  if (std::filesystem::is_regular_file(status)) return FileKind::RegularFile;
  if (std::filesystem::is_directory(status)) return FileKind::Folder;
  return FileKind::Other;
}
