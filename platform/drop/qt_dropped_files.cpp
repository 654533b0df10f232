/*
 * Picks out the drop's URLs that name local files and converts each to a UTF-8 path.
 */
#include "platform/drop/qt_dropped_files.h"

#include <QMimeData>
#include <QUrl>

std::vector<std::string> DroppedFiles(const QMimeData& dropped) {
  std::vector<std::string> files;
  for (const QUrl& url : dropped.urls()) {
    if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
  }
  return files;
}
