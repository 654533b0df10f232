// The settings kept between runs: every store behaves alike (the tests'
// memory, Qt's settings where the window is Qt's, the registry on Windows),
// and the window's remembered views over them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/remembered_views.h"
#include "platform/settings/memory_settings.h"
#include "tests/support/remembered.h"
#include "tests/support/test_files.h"

#ifdef TALLYSCOPE_TEST_QT_SETTINGS
#include "platform/settings/qt_settings.h"
#endif
#ifdef _WIN32
#include <windows.h>

#include "platform/settings/win32_settings.h"
#include "platform/utf16.h"
#endif

namespace {

// A store, and another one over the same place, as the next run opens it.
class MemoryPlace {
 public:
  SettingsStore& Store() { return store_; }
  // The copy is taken at the call, so it holds what was written before and nothing written later:
  // tests call this after their writes.
  std::unique_ptr<SettingsStore> NextRun() { return std::make_unique<MemorySettings>(store_); }

 private:
  MemorySettings store_;
};

#ifdef TALLYSCOPE_TEST_QT_SETTINGS
class QtPlace {
 public:
  QtPlace() : store_(File()) {}
  SettingsStore& Store() { return store_; }
  // Opens the file a second time while store_ is still alive, so what the first store wrote must
  // be readable without closing it.
  std::unique_ptr<SettingsStore> NextRun() { return std::make_unique<QtSettings>(File()); }

 private:
  QString File() const { return QString::fromStdString(dir_.File("Tallyscope.conf")); }
  // File() reads dir_, so dir_ must stay declared before store_. Destruction runs the other way,
  // and the store goes before its folder.
  TempDir dir_;
  QtSettings store_;
};
#endif

#ifdef _WIN32
// A key of its own under HKEY_CURRENT_USER, removed at the end.
class Win32Place {
 public:
  Win32Place() : store_(Key()) {}
  // Tests in one process share this key, so values left in it would fail the next test's check
  // that nothing is stored yet.
  ~Win32Place() { RegDeleteTreeW(HKEY_CURRENT_USER, WideFromUtf8(Key()).c_str()); }
  SettingsStore& Store() { return store_; }
  std::unique_ptr<SettingsStore> NextRun() { return std::make_unique<Win32Settings>(Key()); }

 private:
  // The process id gives concurrent runs separate keys. Being static, this needs no member and can
  // run before store_ is built.
  static std::string Key() { return "Software\\Tallyscope tests\\" + std::to_string(GetCurrentProcessId()); }
  Win32Settings store_;
};
#endif

template <class Place>
class SettingsStoreTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so every test starts with a new place.
  Place place;
};

using Places = ::testing::Types<MemoryPlace
#ifdef TALLYSCOPE_TEST_QT_SETTINGS
                                ,
                                QtPlace
#endif
#ifdef _WIN32
                                ,
                                Win32Place
#endif
                                >;
TYPED_TEST_SUITE(SettingsStoreTest, Places);

TYPED_TEST(SettingsStoreTest, KeepsFlagsAndTextsForTheNextRun) {
  // The base class depends on the type parameter, so its member has to be reached through this.
  SettingsStore& store = this->place.Store();
  EXPECT_EQ(store.ReadFlag("AllPlayers"), std::nullopt);
  EXPECT_EQ(store.ReadText("FollowedFolder"), std::nullopt);

  // Things a store might alter: an empty text, which must not read as missing, backslashes with a
  // comma, characters of two and three bytes in UTF-8, and a length of 600 bytes.
  const std::string texts[] = {"", "C:\\Games\\Civ3\\Saves, old", "/home/joueur/Civ III/Sauvegardes \u00e9 \u5143",
                               std::string(600, 'x')};
  // The passes write the same names in one store, so each text must fully replace the one before
  // it.
  for (const std::string& text : texts) {
    ASSERT_TRUE(store.WriteFlag("AllPlayers", true));
    ASSERT_TRUE(store.WriteFlag("FitToGame", false));
    ASSERT_TRUE(store.WriteText("FollowedFolder", text));
    const std::unique_ptr<SettingsStore> next = this->place.NextRun();
    EXPECT_EQ(next->ReadFlag("AllPlayers"), true);
    EXPECT_EQ(next->ReadFlag("FitToGame"), false);
    EXPECT_EQ(next->ReadText("FollowedFolder"), text) << text.size() << " bytes";
  }
}

TYPED_TEST(SettingsStoreTest, ForgetsRemovedValuesAndReadsAnotherKindAsMissing) {
  SettingsStore& store = this->place.Store();
  ASSERT_TRUE(store.WriteText("FollowedFolder", "/saves"));
  ASSERT_TRUE(store.WriteFlag("FollowedFolder", true));  // the later value wins, whatever its kind
  EXPECT_EQ(store.ReadFlag("FollowedFolder"), true);
  ASSERT_TRUE(store.Remove("FollowedFolder"));
  ASSERT_TRUE(store.Remove("FollowedFolder"));  // no longer there: still done
  // Both kinds are read because the name has held a text and then a flag, and removal must leave
  // neither.
  EXPECT_EQ(this->place.NextRun()->ReadFlag("FollowedFolder"), std::nullopt);
  EXPECT_EQ(this->place.NextRun()->ReadText("FollowedFolder"), std::nullopt);

  ASSERT_TRUE(store.WriteText("AllPlayers", "yes"));
  EXPECT_EQ(this->place.NextRun()->ReadFlag("AllPlayers"), std::nullopt);
}

TEST(RememberedViews, AreTheViewsAndTheFollowedFolderAndNothingElse) {
  MemorySettings store;
  EXPECT_EQ(ReadRememberedViews(store), RememberedViews{});  // a first run

  // The rows go through one store in turn, so their order matters: the second has no folder and
  // must clear the first's, and the fourth must replace the third's "share" and 100.
  const RememberedViews views[] = {
      Remembered(true, true, "C:\\Games\\Civ3\\Saves"),
      Remembered(false, true, std::nullopt, RecordedValue::Culture, "smooth", 25),
      Remembered(true, false, std::nullopt, RecordedValue::Score, "share", 100, true),
      Remembered(true, false, "/saves"),
      Remembered(false, false, std::nullopt),
  };
  for (const RememberedViews& kept : views) {
    ASSERT_TRUE(KeepRememberedViews(store, kept));
    EXPECT_EQ(ReadRememberedViews(MemorySettings(store)), kept);
    // The start (maximum score, curve, colour, size and place) is never kept.
    for (const auto& [name, value] : store.values) {
      EXPECT_TRUE(name == "AllPlayers" || name == "FitToGame" || name == "FollowedFolder" || name == "Culture" ||
                  name == "Measure" || name == "SmoothedTurns" || name == "LogarithmicScale")
          << name;
    }
  }
}

TEST(RememberedViews, ReadWhatCannotBeReadAsNotKeptAndSayWhenTheStoreRefuses) {
  MemorySettings store;
  // One unreadable value does not spoil the others: "yes" leaves its flag false, FitToGame is
  // still read as true, and an empty folder name counts as no folder.
  store.values = {{"AllPlayers", std::string("yes")}, {"FitToGame", true}, {"FollowedFolder", std::string()}};
  EXPECT_EQ(ReadRememberedViews(store), Remembered(false, true, std::nullopt));
  store.values = {{"FollowedFolder", true}};
  EXPECT_EQ(ReadRememberedViews(store), RememberedViews{});
  // A number of turns that is no number is not kept.
  for (const char* turns : {"", "x1", "-5", "1000", "12a"}) {
    // The text must be a number as a whole: "12a" falls back to 10 and does not give its leading
    // 12.
    store.values = {{"SmoothedTurns", std::string(turns)}};
    EXPECT_EQ(ReadRememberedViews(store).view.parameter, 10) << turns;
  }

  store.refuseWrites = true;
  EXPECT_FALSE(KeepRememberedViews(store, Remembered(true, true, "/saves")));
  // Default views have to be written too, so the refusal must be reported for them as well.
  EXPECT_FALSE(KeepRememberedViews(store, {}));
}

}  // namespace
