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

#include <utime.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "platform/clipboard/qt_clipboard.h"
#include "platform/drop/qt_dropped_files.h"
#include "platform/tasks/qt_task_runner.h"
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

// Written at its end, without being created or cut.
void Append(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly));
  file.write("more");
}

void ReadFile(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  file.readAll();
}

void Rename(const QString& from, const QString& to) {
  QVERIFY2(std::rename(from.toLocal8Bit().constData(), to.toLocal8Bit().constData()) == 0, qPrintable(from));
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
  // Each kind of change is reported on its own: the setup is made before
  // the watch, so that the change is the only notice. Reading a file is no
  // change, and after Stop nothing is reported.
  void notifierReportsEachKindOfChangeAndNothingElse() {
    const struct {
      const char* change;
      std::function<void(const QString& watched, const QString& elsewhere)> make;
      bool reported;
    } cases[] = {
        {"a file written again in place", [](const QString& w, const QString&) { Append(w + "/old.SAV"); }, true},
        {"a folder made inside", [](const QString& w, const QString&) { QVERIFY(QDir(w).mkdir("Auto")); }, true},
        {"a file moved in", [](const QString& w, const QString& e) { Rename(e + "/in.SAV", w + "/in.SAV"); }, true},
        {"a file moved out", [](const QString& w, const QString& e) { Rename(w + "/old.SAV", e + "/out.SAV"); },
         true},
        {"a folder inside removed", [](const QString& w, const QString&) { QVERIFY(QDir(w).rmdir("inside")); },
         true},
        {"a file's time set",
         [](const QString& w, const QString&) { QVERIFY(utime((w + "/old.SAV").toLocal8Bit().constData(), nullptr) == 0); },
         true},
        {"the folder moved away", [](const QString& w, const QString& e) { Rename(w, e + "/moved"); }, true},
        {"a file read", [](const QString& w, const QString&) { ReadFile(w + "/old.SAV"); }, false},
    };
    for (const auto& c : cases) {
      QTemporaryDir root;
      const QString watched = root.filePath("Saves");
      const QString elsewhere = root.filePath("elsewhere");
      QVERIFY(QDir(root.path()).mkdir("Saves") && QDir(root.path()).mkdir("elsewhere"));
      QVERIFY(QDir(watched).mkdir("inside"));
      WriteFile(watched + "/old.SAV", "old");
      WriteFile(elsewhere + "/in.SAV", "in");
      QtFolderChangeNotifier notifier;
      int changes = 0;
      QVERIFY(notifier.Watch({watched.toStdString()}, [&] { ++changes; }).empty());
      c.make(watched, elsewhere);
      if (c.reported) {
        QTRY_VERIFY2_WITH_TIMEOUT(changes > 0, c.change, kPatience);
      } else {
        QTest::qWait(200);
        QVERIFY2(changes == 0, c.change);
      }
    }

    QTemporaryDir root;
    QtFolderChangeNotifier notifier;
    int changes = 0;
    QVERIFY(notifier.Watch({root.path().toStdString()}, [&] { ++changes; }).empty());
    notifier.Stop();
    WriteFile(root.filePath("late.SAV"), "late");
    QTest::qWait(200);
    QCOMPARE(changes, 0);
  }

  // A folder watched by its path and replaced, or not there at first, is
  // watched again once a folder is there: a file written in it then is
  // reported, and one written in a folder moved away is not. Only the
  // folders there are watched where one is replaced, so that no watch of
  // the root, which a folder not there would need, hears the renames.
  void notifierFollowsFoldersByTheirPaths() {
    const struct {
      const char* replacement;
      std::function<void(const QString& root)> make;
      QString writtenIn;  // from the root on
      QStringList watched = {"Saves", "Saves/Auto"};
    } cases[] = {
        {"removed and made again",
         [](const QString& r) {
           QVERIFY(QDir(r + "/Saves").removeRecursively());
           QVERIFY(QDir(r).mkdir("Saves"));
         },
         "Saves"},
        {"replaced by a rename",
         [](const QString& r) {
           Rename(r + "/Saves", r + "/Saves.old");
           Rename(r + "/other", r + "/Saves");
         },
         "Saves"},
        {"a rename over it",
         [](const QString& r) {
           QVERIFY(QDir(r + "/Saves/Auto").removeRecursively());
           QVERIFY(QFile::remove(r + "/Saves/old.SAV"));
           Rename(r + "/other", r + "/Saves");
         },
         "Saves"},
        {"Auto replaced by a rename",
         [](const QString& r) {
           Rename(r + "/Saves/Auto", r + "/Auto.old");
           Rename(r + "/other", r + "/Saves/Auto");
         },
         "Saves/Auto"},
        {"Auto removed and made again",
         [](const QString& r) {
           QVERIFY(QDir(r + "/Saves/Auto").removeRecursively());
           QVERIFY(QDir(r + "/Saves").mkdir("Auto"));
         },
         "Saves/Auto"},
        {"not there at first, with the folder above",
         [](const QString& r) { QVERIFY(QDir(r).mkpath("later/Saves")); }, "later/Saves",
         {"Saves", "Saves/Auto", "later/Saves"}},
    };
    for (const auto& c : cases) {
      QTemporaryDir root;
      const QString r = root.path();
      QVERIFY(QDir(r).mkpath("Saves/Auto") && QDir(r).mkdir("other"));
      WriteFile(r + "/Saves/old.SAV", "old");
      QtFolderChangeNotifier notifier;
      int changes = 0;
      std::vector<std::string> folders;
      for (const QString& folder : c.watched) folders.push_back((r + "/" + folder).toStdString());
      QVERIFY2(notifier.Watch(folders, [&] { ++changes; }).empty(), c.replacement);
      c.make(r);
      QTest::qWait(100);  // the notices of the replacement come in

      const int before = changes;
      WriteFile(r + "/" + c.writtenIn + "/new.SAV", "new");
      QTRY_VERIFY2_WITH_TIMEOUT(changes > before, c.replacement, kPatience);
      QTest::qWait(100);
      const int after = changes;
      for (const char* old : {"Saves.old", "Auto.old"}) {
        if (QDir(r + "/" + old).exists()) WriteFile(r + "/" + old + "/late.SAV", "late");
      }
      QTest::qWait(200);
      QVERIFY2(changes == after, c.replacement);
    }
  }

  // One watch per folder, however many files it holds, and a folder that
  // cannot be watched is named with the reason.
  void notifierWatchesFoldersNotFiles() {
    QTemporaryDir root;
    for (int k = 0; k < 200; ++k) WriteFile(root.filePath(QString("save%1.SAV").arg(k)), "save");
    QVERIFY(QDir(root.path()).mkdir("Auto"));
    const std::string file = root.filePath("save0.SAV").toStdString();
    QtFolderChangeNotifier notifier;
    const int before = InotifyWatchCount();
    const std::vector<FolderNotWatched> left =
        notifier.Watch({root.path().toStdString(), root.filePath("Auto").toStdString(), file}, [] {});
    QCOMPARE(InotifyWatchCount() - before, 2);
    QCOMPARE(left.size(), std::size_t{1});
    QCOMPARE(left[0].folder, file);
    QCOMPARE(left[0].reason, std::string(std::strerror(ENOTDIR)));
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

  // Work runs on a thread of its own, each piece after the one before;
  // what it sends runs on this thread from the event loop, in order.
  void taskRunnerRunsWorkElsewhereAndSendsBackHere() {
    QtTaskRunner tasks;
    const std::thread::id here = std::this_thread::get_id();
    std::atomic<int> workedHere = 0;
    std::vector<int> sent;
    for (int k = 0; k < 3; ++k) {
      tasks.Run([&, k] {
        if (std::this_thread::get_id() == here) ++workedHere;
        if (k == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        tasks.Send([&, k] {
          if (std::this_thread::get_id() == here) sent.push_back(k);
        });
      });
    }
    QVERIFY(sent.empty());
    QTRY_COMPARE_WITH_TIMEOUT(sent.size(), std::size_t{3}, kPatience);
    QCOMPARE(sent, (std::vector<int>{0, 1, 2}));
    QCOMPARE(workedHere.load(), 0);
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
