/*
 * Finds the game's saves folder through the registry and hands it back in initialDir. That string
 * changes only after the install path has been read and mapped to a local path, so every other way
 * out leaves the caller's folder standing.
 */
#include "app/saves_folder.h"

#include "platform/registry/registry.h"

namespace {

const std::string kGameKey = "SOFTWARE\\Infogrames\\Civ3PTW";

// The install folder's "Saves", with one separator between them however the
// install path ends (C:\Games\Civ3\ as well as C:\Games\Civ3).
std::string SavesIn(const std::string& installPath) {
  const bool endsInSeparator = !installPath.empty() && (installPath.back() == '\\' || installPath.back() == '/');
  return installPath + (endsInSeparator ? "Saves" : "\\Saves");
}

}  // namespace

void LookUpSavesFolder(RegistryStore& registry, const std::function<void(const std::string&)>& showMessage,
                       std::string& initialDir) {
  TRegistry reg(registry);
  reg.RootKey = HKEY_LOCAL_MACHINE;
  if (!reg.KeyExists(kGameKey)) return;
  try {
    if (reg.OpenKey(kGameKey, false)) {
      const std::string installPath = reg.ReadString("Install_Path");
      // A path with no local counterpart gives nothing, and initialDir keeps its value without a
      // message.
      if (const auto folder = registry.LocalPath(SavesIn(installPath))) initialDir = *folder;
      reg.CloseKey();
    } else {
      showMessage("Can not open program serial key.");
    }
    reg.CloseKey();
  } catch (const ERegistryException& error) {
    showMessage(error.Message());
  }
}
