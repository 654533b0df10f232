// The Qt back ends of the platform parts that following and Copy Chart use,
// with Qt's real notifications, timers and clipboard (offscreen platform).
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cerrno>
#include <cstring>

#include "platform/clipboard/qt_clipboard.h"
#include "platform/drop/qt_dropped_files.h"
#include "platform/watch/qt_folder_change_notifier.h"
#include "platform/watch/qt_one_shot_timer.h"

namespace {

// How long a notice or a timer may take before the test fails; they come in
// milliseconds.
constexpr int kPatience = 5000;

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The inotify watches this process holds: one line each in the fdinfo of
// its inotify instances.
int InotifyWatchCount() {
  int count = 0;
  for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
    if (fd.symLinkTarget() != "anon_inode:inotify" && !fd.symLinkTarget().endsWith("/anon_inode:inotify")) continue;
    QFile info("/proc/self/fdinfo/" + fd.fileName());
    if (!info.open(QIODevice::ReadOnly)) continue;
    count += static_cast<int>(info.readAll().count("inotify wd:"));
  }
  return count;
}

}  // namespace

class QtPlatformPartsTest : public QObject {
  Q_OBJECT

 private slots:
  // A file created in a watched folder, one in a folder inside it that is
  // watched too, and a file written again in place are each reported.
  void notifierReportsNewFilesAndFilesWrittenAgain() {
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkdir("Auto"));
    const QString inside = root.filePath("Auto");
    WriteFile(root.filePath("old.SAV"), "old");
    QtFolderChangeNotifier notifier;
    int changes = 0;
    QVERIFY(notifier.Watch({root.path().toStdString(), inside.toStdString()}, [&] { ++changes; }).empty());

    const struct {
      QString file;
      QByteArray bytes;
    } cases[] = {
        {root.filePath("old.SAV"), "written again"},  // first: before any other change
        {root.filePath("new.SAV"), "new"},
        {inside + "/Autosave.SAV", "auto"},
    };
    for (const auto& c : cases) {
      const int before = changes;
      WriteFile(c.file, c.bytes);
      QTRY_VERIFY_WITH_TIMEOUT(changes > before, kPatience);
    }

    notifier.Stop();
    const int stopped = changes;
    WriteFile(root.filePath("late.SAV"), "late");
    QTest::qWait(200);
    QCOMPARE(changes, stopped);
  }

  // One watch per folder, however many files it holds, and a folder that
  // cannot be watched is named with the reason.
  void notifierWatchesFoldersNotFiles() {
    QTemporaryDir root;
    for (int k = 0; k < 200; ++k) WriteFile(root.filePath(QString("save%1.SAV").arg(k)), "save");
    QVERIFY(QDir(root.path()).mkdir("Auto"));
    const std::string missing = root.filePath("missing").toStdString();
    QtFolderChangeNotifier notifier;
    const int before = InotifyWatchCount();
    const std::vector<FolderNotWatched> left =
        notifier.Watch({root.path().toStdString(), root.filePath("Auto").toStdString(), missing}, [] {});
    QCOMPARE(InotifyWatchCount() - before, 2);
    QCOMPARE(left.size(), std::size_t{1});
    QCOMPARE(left[0].folder, missing);
    QCOMPARE(left[0].reason, std::string(std::strerror(ENOENT)));
    notifier.Stop();
    QCOMPARE(InotifyWatchCount(), before);
  }

  void timerFiresOnceAndNotWhenStopped() {
    QtOneShotTimer timer;
    int fired = 0;
    timer.Start(10, [&] { ++fired; });
    QVERIFY(timer.Running());
    QTRY_COMPARE_WITH_TIMEOUT(fired, 1, kPatience);
    QVERIFY(!timer.Running());

    timer.Start(10, [&] { ++fired; });
    timer.Stop();
    QTest::qWait(100);
    QCOMPARE(fired, 1);
  }

  void clipboardHoldsThePicture() {
    Image picture(3, 2, clWindow);
    picture.SetPixel(2, 1, Color{200, 10, 20});
    QVERIFY(QtClipboard().SetImage(picture));
    const QImage held = QGuiApplication::clipboard()->image();
    QCOMPARE(held.size(), QSize(3, 2));
    QCOMPARE(QColor(held.pixel(2, 1)), QColor(200, 10, 20));
    QCOMPARE(QColor(held.pixel(0, 0)), QColor(Qt::white));
  }

  void aDropGivesItsLocalFilesInOrder() {
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile("/games/Saves/a b.SAV"), QUrl("https://example.org/c.SAV"),
                     QUrl::fromLocalFile(QString::fromUtf8("/games/東京.SAV"))});
    QCOMPARE(DroppedFiles(dropped), (std::vector<std::string>{"/games/Saves/a b.SAV", "/games/東京.SAV"}));
  }
};

QTEST_MAIN(QtPlatformPartsTest)
#include "qt_platform_parts_test.moc"
