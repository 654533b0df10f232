// The system's registry on Windows, read through the Win32 registry functions.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/registry/registry_store.h"
#include "platform/utf16.h"

namespace {

HKEY RootHandle(RegistryRoot root) {
  return root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

class WindowsKey : public RegistryKey {
 public:
  explicit WindowsKey(HKEY handle) : handle_(handle) {}
  ~WindowsKey() override { RegCloseKey(handle_); }
  WindowsKey(const WindowsKey&) = delete;
  WindowsKey& operator=(const WindowsKey&) = delete;

  // Asks for the size first, then the data: a value whose size cannot be
  // had counts as missing, data that cannot be read then as unreadable.
  RegistryValueQuery QueryValue(const std::string& name) const override {
    const std::wstring wideName = WideFromUtf8(name);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(handle_, wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
      return {RegistryValueQuery::Outcome::Missing, {}};
    }
    std::vector<std::uint8_t> data(size);
    if (size > 0 && RegQueryValueExW(handle_, wideName.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS) {
      return {RegistryValueQuery::Outcome::Unreadable, {}};
    }
    data.resize(size);
    return {RegistryValueQuery::Outcome::Found, {static_cast<RegistryType>(type), std::move(data)}};
  }

 private:
  HKEY handle_;
};

// Opens keys for reading only, which every user may, in the 32-bit view, where
// the 32-bit programs whose keys are looked up write them.
class WindowsRegistry : public RegistryStore {
 public:
  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path) override {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(RootHandle(root), WideFromUtf8(path).c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &handle) != ERROR_SUCCESS) {
      return nullptr;
    }
    return std::make_unique<WindowsKey>(handle);
  }

  std::optional<std::string> LocalPath(const std::string& windowsPath) const override { return windowsPath; }
};

}  // namespace

std::unique_ptr<RegistryStore> SystemRegistry() { return std::make_unique<WindowsRegistry>(); }
