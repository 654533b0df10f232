// The saved-games folder lookup on the Windows registry back end, against
// the game's key written by this test into the system's registry (under
// Wine, the prefix's) and removed again after each case.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/saves_folder.h"
#include "platform/registry/registry_store.h"

namespace {

const std::wstring kParentKey = L"SOFTWARE\\Infogrames";
const std::wstring kGameKey = kParentKey + L"\\Civ3PTW";
const std::string kUnchanged = "(platform default)";

bool KeyExists(const std::wstring& path, REGSAM view) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

bool MayCreateKeysUnder(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_CREATE_SUB_KEY | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

// The game's key under HKEY_LOCAL_MACHINE in one view of the registry (32- or
// 64-bit), created for one case; removed, with its parent when that was
// created too, when this object goes.
class GameKey {
 public:
  explicit GameKey(REGSAM view) : view_(view) {
    RegCloseKey(Create(kParentKey));
    key_ = Create(kGameKey);
  }
  ~GameKey() {
    RegCloseKey(key_);
    for (auto path = created_.rbegin(); path != created_.rend(); ++path) {
      RegDeleteKeyExW(HKEY_LOCAL_MACHINE, path->c_str(), view_, 0);
    }
  }
  GameKey(const GameKey&) = delete;
  GameKey& operator=(const GameKey&) = delete;

  // "Install_Path" as text of the given type (REG_SZ or REG_EXPAND_SZ), or as a number.
  void SetInstallPathText(DWORD type, const std::wstring& text) const {
    Set(type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  void SetInstallPathNumber(DWORD number) const { Set(REG_DWORD, &number, sizeof number); }

 private:
  HKEY Create(const std::wstring& path) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view_, nullptr, &key,
                        &disposition) != ERROR_SUCCESS) {
      throw std::runtime_error("cannot create a key under HKEY_LOCAL_MACHINE");
    }
    if (disposition == REG_CREATED_NEW_KEY) created_.push_back(path);
    return key;
  }
  void Set(DWORD type, const void* data, DWORD size) const {
    if (RegSetValueExW(key_, L"Install_Path", 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS) {
      throw std::runtime_error("cannot set Install_Path");
    }
  }

  REGSAM view_;
  HKEY key_ = nullptr;
  std::vector<std::wstring> created_;
};

struct LookupCase {
  std::string situation;
  std::optional<REGSAM> keyView;                 // the view the game's key is in; nothing: no key
  std::function<void(const GameKey&)> setValue;  // nothing: no value
  std::vector<std::string> messages;
  std::string initialDir;
};

LookupCase Text(std::string situation, DWORD type, std::wstring text, std::string initialDir) {
  return {std::move(situation), KEY_WOW64_32KEY,
          [type, text](const GameKey& key) { key.SetInstallPathText(type, text); }, {}, std::move(initialDir)};
}

class WindowsRegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    if (KeyExists(kGameKey, KEY_WOW64_32KEY) || KeyExists(kGameKey, KEY_WOW64_64KEY)) {
      GTEST_SKIP() << "the game's key is in this system's registry already; the test leaves a real installation alone";
    }
    if (!MayCreateKeysUnder(L"SOFTWARE")) {
      GTEST_SKIP() << "this user may not write keys under HKEY_LOCAL_MACHINE (on Windows, run as administrator)";
    }
  }
};

TEST_F(WindowsRegistryTest, LocatesTheSavesFolderFromTheGamesKey) {
  const LookupCase cases[] = {
      Text("text", REG_SZ, L"C:\\Games\\Civ3", "C:\\Games\\Civ3\\Saves"),
      Text("non-ASCII text", REG_SZ, L"D:\\Spiele\\Zivilisation \u00FC", "D:\\Spiele\\Zivilisation \xC3\xBC\\Saves"),
      Text("expandable text, not expanded", REG_EXPAND_SZ, L"%ProgramFiles%\\Civ3", "%ProgramFiles%\\Civ3\\Saves"),
      {"32-bit number", KEY_WOW64_32KEY, [](const GameKey& key) { key.SetInstallPathNumber(3); },
       {"Invalid data type for 'Install_Path'"}, kUnchanged},
      {"value missing", KEY_WOW64_32KEY, nullptr, {}, "\\Saves"},
      {"key missing", std::nullopt, nullptr, {}, kUnchanged},
      // The game is a 32-bit program: a key in the 64-bit view is not its key.
      {"key in the 64-bit view only", KEY_WOW64_64KEY,
       [](const GameKey& key) { key.SetInstallPathText(REG_SZ, L"C:\\Games\\Civ3"); }, {}, kUnchanged},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.situation);
    std::vector<std::string> messages;
    std::string initialDir = kUnchanged;
    {
      std::optional<GameKey> key;
      if (c.keyView) key.emplace(*c.keyView);
      if (c.setValue) c.setValue(*key);
      const std::unique_ptr<RegistryStore> registry = SystemRegistry();
      LookUpSavesFolder(*registry, [&](const std::string& text) { messages.push_back(text); }, initialDir);
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(initialDir, c.initialDir);
    EXPECT_FALSE(KeyExists(kGameKey, KEY_WOW64_32KEY) || KeyExists(kGameKey, KEY_WOW64_64KEY))
        << "the test's key was not removed";
  }
}

}  // namespace
