#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// File names are UTF-8 text inside the program; std::filesystem takes and
// gives them through these, whatever the system's own encoding.
inline std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The folder a file lies in, as UTF-8: "" for a bare name.
inline std::string FolderOf(const std::string& fileName) { return Utf8FromPath(PathFromUtf8(fileName).parent_path()); }

// A file's name without its folder, as UTF-8.
inline std::string FileNameOf(const std::string& path) { return Utf8FromPath(PathFromUtf8(path).filename()); }
