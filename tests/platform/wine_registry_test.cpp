/*
 * The tests build a small Wine prefix in a temporary folder, write registry text into it and check
 * what comes back. Sections go in through WriteSystemReg; values come out through WineRegistry,
 * either alone or beneath TRegistry, while LocalPath turns Windows paths into paths in the prefix.
 * LookUpSavesFolder then joins both halves. Files have to be written before the store that reads
 * them is asked, since a store answers again from what it has already read. The last test needs no
 * prefix and only sets environment variables.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/saves_folder.h"
#include "platform/registry/registry.h"
#include "platform/registry/wine_registry.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

// The escapes halve once on the way to the file: the four backslashes before Machine are two on
// disk.
const std::string kHeader = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";
// SOFTWARE is in capitals while most sections below say Software, so nearly each lookup also
// relies on case being ignored.
const std::string kWineGameKey = "SOFTWARE\\Infogrames\\Civ3PTW";

// A Wine prefix in a fresh temporary folder, removed at the end.
class WinePrefixTest : public ::testing::Test {
 protected:

  // The parent folders come first because a stream does not create them. The unnamed stream closes
  // at the end of its statement, so the text is on disk on return, replacing an earlier file of
  // that name.
  void WriteFile(const fs::path& name, const std::string& text) {
    fs::create_directories((prefix / name).parent_path());
    std::ofstream(prefix / name, std::ios::binary) << text;
  }
  void WriteSystemReg(const std::string& sections) { WriteFile("system.reg", kHeader + sections); }
  void MakeFolder(const fs::path& name) { fs::create_directories(prefix / name); }

  // The value of the key under HKEY_LOCAL_MACHINE as TRegistry reads it: its
  // text, or the message of the exception it raises.
  std::string ReadString(const std::string& key, const std::string& name) {
    // A new store for each call, so that a system.reg rewritten between two calls is read afresh.
    WineRegistry store(prefix);
    TRegistry registry(store);
    registry.RootKey = HKEY_LOCAL_MACHINE;
    // Keeps an absent key apart from an absent value, which reads as an empty text.
    if (!registry.OpenKey(key, false)) return "(no key)";
    try {
      return registry.ReadString(name);
    } catch (const ERegistryException& error) {
      return "raised " + error.Message();
    }
  }

  std::optional<std::string> LocalPath(const std::string& windowsPath) {
    return WineRegistry(prefix).LocalPath(windowsPath);
  }
  std::string InPrefix(const fs::path& name) { return (prefix / name).string(); }

  // Has to stand before prefix: members are initialised in the order of their declaration, and
  // prefix takes its path from here.
  const TempDir folder_;
  const fs::path prefix = folder_.Path();
};

TEST_F(WinePrefixTest, ReadsValuesAsWineWritesThem) {
  // Two layers of escapes: four backslashes here are two in the file and one in the value. The
  // sections around the wanted one are decoys that repeat its value names, so reading past either
  // edge of it would show. ExpandBytes runs over two lines, joined by the backslash at the end of
  // the first.
  WriteSystemReg(
      "[Software\\\\Other] 1700000000\n"
      "\"Install_Path\"=\"C:\\\\Wrong\"\n\n"
      "[Software\\\\Infogrames\\\\Civ3PTW] 1700000000\n"
      "#time=1d9a2b3c4d5e6f7\n"
      "@=\"default\"\n"
      "\"Install_Path\"=\"C:\\\\Program Files\\\\Infogrames Interactive\\\\Civilization III\"\n"
      "\"Escapes\"=\"say \\\"hi\\\"\\tand\\\\or\\x41\\n\"\n"
      "\"Utf16\"=\"Zivilisation \\xfc / ca\\x00fcfe / \\xd83d\\xde00\"\n"
      "\"Utf8\"=\"Zivilisation \xC3\xBC\"\n"
      "\"NotHex\"=\"\\xyz\"\n"
      "\"Nul\"=\"before\\0after\"\n"
      "\"Expand\"=str(2):\"%ProgramFiles%\\\\Civ3\"\n"
      "\"TextBytes\"=hex(1):43,00,3a,00,5c,00,00,00\n"
      "\"ExpandBytes\"=hex(2):25,00,41,00,25,00,5c,00,\\\n"
      "  42,00,00,00\n"
      "\"Number\"=dword:0000002a\n"
      "\"Bytes\"=hex:01,02,ff\n"
      "\"NoBytes\"=hex:\n"
      "\"List\"=str(7):\"a\\0b\\0\"\n"
      "\"Quad\"=hex(b):01,00,00,00,00,00,00,00\n"
      "\"Bad number\"=dword:zz\n"
      "\"Bad bytes\"=hex:0g\n"
      "\"Unclosed\"=\"C:\\\\Civ3\n"
      "\"Last\"=\"still read\"\n"
      "\n"
      "[Software\\\\Infogrames\\\\Civ3PTW\\\\Sub] 1700000000\n"
      "\"Last\"=\"from a subkey\"\n");
  // At most four hex digits belong to an escape, so \x00fcfe is U+00FC followed by the text "fe";
  // the pair \xd83d\xde00 becomes one character of four UTF-8 bytes. The expected literal is split
  // before "fe" because C++ would take those letters into its own hex escape. Malformed values
  // read as empty, like absent ones, and "Last" proves that reading goes on after them.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"", "default"},
      {"install_path", "C:\\Program Files\\Infogrames Interactive\\Civilization III"},
      {"Escapes", "say \"hi\"\tand\\orA\n"},
      {"Utf16", "Zivilisation \xC3\xBC / ca\xC3\xBC" "fe / \xF0\x9F\x98\x80"},
      {"Utf8", "Zivilisation \xC3\xBC"},
      {"NotHex", "xyz"},
      {"Nul", "before"},
      {"Expand", "%ProgramFiles%\\Civ3"},
      {"TextBytes", "C:\\"},
      {"ExpandBytes", "%A%\\B"},
      {"Number", "raised Invalid data type for 'Number'"},
      {"Bytes", "raised Invalid data type for 'Bytes'"},
      {"NoBytes", ""},
      {"List", "raised Invalid data type for 'List'"},
      {"Quad", "raised Invalid data type for 'Quad'"},
      {"Bad number", ""},
      {"Bad bytes", ""},
      {"Unclosed", ""},
      {"Last", "still read"},
  };
  for (const auto& [name, text] : expected) {
    EXPECT_EQ(ReadString(kWineGameKey, name), text) << "value " << name;
  }
}

TEST_F(WinePrefixTest, GivesDataWithTheRegistrysTypes) {
  WriteSystemReg(
      "[Software\\\\Infogrames\\\\Civ3PTW] 1700000000\n"
      "\"Number\"=dword:1234abcd\n"
      "\"Text\"=\"C:\"\n"
      "\"Expand\"=str(2):\"%A%\"\n");
  WineRegistry store(prefix);
  const auto key = store.OpenKey(RegistryRoot::LocalMachine, kWineGameKey);
  ASSERT_NE(key, nullptr);
  const auto number = key->QueryValue("Number");
  EXPECT_EQ(number.value.type, RegistryType::DWord);
  // The number is stored low byte first: 1234abcd becomes cd, ab, 34, 12.
  EXPECT_EQ(number.value.data, (std::vector<std::uint8_t>{0xcd, 0xab, 0x34, 0x12}));
  const auto text = key->QueryValue("Text");
  EXPECT_EQ(text.value.type, RegistryType::String);
  // Text is handed out as UTF-16, low byte first, with its closing zero: two characters make six
  // bytes.
  EXPECT_EQ(text.value.data, (std::vector<std::uint8_t>{'C', 0, ':', 0, 0, 0}));
  EXPECT_EQ(key->QueryValue("Expand").value.type, RegistryType::ExpandString);
  EXPECT_EQ(key->QueryValue("Absent").outcome, RegistryValueQuery::Outcome::Missing);
}

TEST_F(WinePrefixTest, FindsKeysWhateverTheirCase) {
  // The longer key comes first, so a lookup that compared only the start of the name would return
  // "C:\Not this".
  WriteSystemReg(
      "[Software\\\\Infogrames\\\\Civ3PTWX] 1700000000\n\"Install_Path\"=\"C:\\\\Not this\"\n"
      "[software\\\\INFOGRAMES\\\\civ3ptw] 1700000000\n\"Install_Path\"=\"C:\\\\Civ3\"\n");
  EXPECT_EQ(ReadString(kWineGameKey, "Install_Path"), "C:\\Civ3");
}

TEST_F(WinePrefixTest, KeyShownOnlyThroughItsSubkeysExistsWithoutValues) {
  // No section names the key itself. It must open all the same, without taking over the value of
  // its subkey.
  WriteSystemReg("[Software\\\\Infogrames\\\\Civ3PTW\\\\Settings] 1700000000\n\"Install_Path\"=\"C:\\\\Sub\"\n");
  EXPECT_EQ(ReadString(kWineGameKey, "Install_Path"), "");
  // "Civ3" is the start of the text "Civ3PTW" but no whole step of a key's path, so it does not
  // exist.
  EXPECT_EQ(ReadString("Software\\Infogrames\\Civ3", "Install_Path"), "(no key)");
}

TEST_F(WinePrefixTest, PrefersThe32BitViewUnderWow6432Node) {
  const std::string plain = "[Software\\\\Infogrames\\\\Civ3PTW] 1700000000\n\"Install_Path\"=\"C:\\\\64\"\n";
  const std::string wow =
      "[Software\\\\Wow6432Node\\\\Infogrames\\\\Civ3PTW] 1700000000\n\"Install_Path\"=\"C:\\\\32\"\n";
  WriteSystemReg(plain + wow);
  EXPECT_EQ(ReadString(kWineGameKey, "Install_Path"), "C:\\32");
  // The same two sections in the other order: the 32-bit one must win by its path, not by standing
  // last in the file. The plain key serves only when the other is absent.
  WriteSystemReg(wow + plain);
  EXPECT_EQ(ReadString(kWineGameKey, "Install_Path"), "C:\\32");
  WriteSystemReg(plain);
  EXPECT_EQ(ReadString(kWineGameKey, "Install_Path"), "C:\\64");
  WriteSystemReg(wow);
  EXPECT_EQ(ReadString(kWineGameKey, "Install_Path"), "C:\\32");
}

TEST_F(WinePrefixTest, ReadsTheCurrentUserFromUserReg) {
  WriteSystemReg("[Software\\\\Tool] 1700000000\n\"Where\"=\"machine\"\n");
  WriteFile("user.reg", kHeader + "[Software\\\\Tool] 1700000000\n\"Where\"=\"user\"\n");
  WineRegistry store(prefix);
  TRegistry registry(store);
  // RootKey is left as constructed, which here means the current user. Both files hold the same
  // key, so the text tells which one was read.
  ASSERT_TRUE(registry.OpenKey("Software\\Tool", false));
  EXPECT_EQ(registry.ReadString("Where"), "user");
}

TEST_F(WinePrefixTest, MissingPrefixFileOrKeyIsAnAbsentKey) {
  // An absent key is no error: no message may arrive and the caller's folder must keep its value.
  // The three calls go from no folder, to no file, to a file without the wanted key.
  const auto lookUpIn = [](const fs::path& where) {
    WineRegistry store(where);
    std::vector<std::string> messages;
    std::string initialDir = "unchanged";
    LookUpSavesFolder(store, [&](const std::string& text) { messages.push_back(text); }, initialDir);
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(initialDir, "unchanged");
  };
  lookUpIn(prefix / "no such prefix");
  lookUpIn(prefix);
  WriteSystemReg("[Software\\\\Infogrames\\\\Civ3] 1700000000\n\"Install_Path\"=\"C:\\\\Civ3\"\n");
  lookUpIn(prefix);
}

TEST_F(WinePrefixTest, ReadsEachKeyOnceAndAnswersFromWhatItRead) {
  WriteSystemReg("[Software\\\\Infogrames\\\\Civ3PTW] 1700000000\n\"Install_Path\"=\"C:\\\\Civ3\"\n");
  WineRegistry store(prefix);
  TRegistry registry(store);
  registry.RootKey = HKEY_LOCAL_MACHINE;
  ASSERT_TRUE(registry.KeyExists(kWineGameKey));
  // With the file gone, the open and the read below can succeed only from what KeyExists made the
  // store keep.
  fs::remove(prefix / "system.reg");
  ASSERT_TRUE(registry.OpenKey(kWineGameKey, false));
  EXPECT_EQ(registry.ReadString("Install_Path"), "C:\\Civ3");
}

TEST_F(WinePrefixTest, MapsDrivesThroughDosdevices) {
  MakeFolder("drive_c/Program Files/INFOGRAMES/civ3/saves");
  // Two folders that differ only in case, so this test needs a file system that tells them apart.
  MakeFolder("drive_c/Games/civ3");
  MakeFolder("drive_c/Games/Civ3");
  MakeFolder("elsewhere/Games");
  MakeFolder("dosdevices");
  // A relative target counts from the folder that holds the link, so this leads to drive_c in the
  // prefix. The link for D: is absolute, to cover both kinds.
  fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
  fs::create_directory_symlink(prefix / "elsewhere", prefix / "dosdevices/d:");

  // Each step takes the spelling found on disk, and the doubled backslash counts as one separator.
  EXPECT_EQ(LocalPath("C:\\Program Files\\Infogrames\\Civ3\\\\Saves"),
            InPrefix("drive_c/Program Files/INFOGRAMES/civ3/saves"));
  EXPECT_EQ(LocalPath("c:/program files/infogrames"), InPrefix("drive_c/Program Files/INFOGRAMES"));
  // From the first step that is not on disk, the rest keeps the spelling it was given.
  EXPECT_EQ(LocalPath("C:\\Program Files\\Missing\\Civ3\\Saves"), InPrefix("drive_c/Program Files/Missing/Civ3/Saves"));
  EXPECT_EQ(LocalPath("C:\\Games\\Civ3"), InPrefix("drive_c/Games/Civ3"));  // the exact name first
  EXPECT_EQ(LocalPath("D:\\games\\Civ3"), InPrefix("elsewhere/Games/Civ3"));
  // No result for a drive without a link, a path without a drive letter or a network share.
  EXPECT_EQ(LocalPath("E:\\Civ3"), std::nullopt);
  EXPECT_EQ(LocalPath("\\Saves"), std::nullopt);
  EXPECT_EQ(LocalPath("\\\\server\\share\\Civ3"), std::nullopt);
}

TEST_F(WinePrefixTest, FallsBackOnDriveCWithoutDosdevices) {
  MakeFolder("drive_c/Games");
  EXPECT_EQ(LocalPath("C:\\GAMES\\Civ3"), InPrefix("drive_c/Games/Civ3"));
  // Only C: has a folder to fall back on; other drives need their link.
  EXPECT_EQ(LocalPath("D:\\Games"), std::nullopt);
}

TEST_F(WinePrefixTest, LocatesTheSavesFolderOfAGameInstalledUnderWine) {
  MakeFolder("drive_c/Program Files (x86)/Infogrames Interactive/Civilization III/Saves");
  MakeFolder("dosdevices");
  fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
  // Rewrites system.reg with a single value line and looks it up in a new store, so no case sees
  // the value of the one before.
  const auto lookUp = [&](const std::string& installPathLine) {
    WriteSystemReg("[Software\\\\Wow6432Node\\\\Infogrames\\\\Civ3PTW] 1700000000\n" + installPathLine + "\n");
    WineRegistry store(prefix);
    std::vector<std::string> messages;
    std::string initialDir = "unchanged";
    LookUpSavesFolder(store, [&](const std::string& text) { messages.push_back(text); }, initialDir);
    return std::make_pair(messages, initialDir);
  };
  using Result = std::pair<std::vector<std::string>, std::string>;
  // The value ends in a backslash, and adding the Saves folder must not double the separator.
  EXPECT_EQ(lookUp("\"Install_Path\"=\"C:\\\\Program Files (x86)\\\\Infogrames Interactive\\\\Civilization III\\\\\""),
            Result({}, InPrefix("drive_c/Program Files (x86)/Infogrames Interactive/Civilization III/Saves")));
  EXPECT_EQ(lookUp("\"Install_Path\"=\"\""), Result({}, "unchanged"));
  EXPECT_EQ(lookUp("\"Other\"=\"C:\\\\Civ3\""), Result({}, "unchanged"));
  // Of these cases only a value of the wrong type gives a message; an empty or absent path is
  // passed over silently.
  EXPECT_EQ(lookUp("\"Install_Path\"=dword:00000003"), Result({"Invalid data type for 'Install_Path'"}, "unchanged"));
}

// Sets an environment variable (or removes it, for nothing) for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, as the pointer from getenv may not survive
    // setenv. The name is kept only as a pointer and must outlive the object, as the literals
    // below do.
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // Scopes end in reverse order, so two objects for one variable, like the two for HOME below,
  // unwind to the first value. A variable that was set but empty comes back empty, not removed.
  ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(WinePrefixFromEnvironment, TakesWineprefixElseTheHomeFoldersWine) {
  ScopedEnvironment home("HOME", "/home/player");
  {
    ScopedEnvironment wineprefix("WINEPREFIX", "/games/civ3-prefix");
    EXPECT_EQ(WinePrefixFromEnvironment(), fs::path("/games/civ3-prefix"));
  }
  {
    // A relative WINEPREFIX gives no prefix at all: HOME is set here, yet its .wine folder is not
    // used instead.
    ScopedEnvironment wineprefix("WINEPREFIX", "relative/prefix");
    EXPECT_EQ(WinePrefixFromEnvironment(), std::nullopt);
  }
  ScopedEnvironment noWineprefix("WINEPREFIX", nullptr);
  EXPECT_EQ(WinePrefixFromEnvironment(), fs::path("/home/player/.wine"));
  ScopedEnvironment noHome("HOME", nullptr);
  EXPECT_EQ(WinePrefixFromEnvironment(), std::nullopt);
}

}  // namespace
