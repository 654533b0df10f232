/*
 * Fits a band note to a width by eliding just the folder it contains.
 */
#include "app/bottom_band.h"

std::string NoteWithin(const BandContent& content, int width, const TextWidth& textWidth) {
  const std::string& note = content.note;
  const std::size_t folderAt = content.noteFolder.empty() ? std::string::npos : note.find(content.noteFolder);
  if (textWidth(note) <= width || folderAt == std::string::npos) return note;
  const std::string before = note.substr(0, folderAt);
  const std::string after = note.substr(folderAt + content.noteFolder.size());
  // The folder gets what the rest leaves: at width 200, with the rest measuring 150, it is elided
  // to 50.
  return before + ElidedToWidth(content.noteFolder, width - textWidth(before + after), textWidth) + after;
}
