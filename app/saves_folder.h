#pragma once

#include <functional>
#include <string>

#include "platform/registry/registry_store.h"

// Points the open dialog at the game's folder of saved games: reads the game's
// install folder, "Install_Path" of HKEY_LOCAL_MACHINE\SOFTWARE\Infogrames\Civ3PTW,
// and sets initialDir to that folder's "Saves" (on Windows the value followed by
// "\Saves", or by "Saves" when it ends in a separator; under Wine that path
// mapped to this system, and nothing set when it has no drive letter, as an
// empty value gives). A missing key shows
// nothing and sets nothing; a key that cannot be opened after all shows
// "Can not open program serial key.". An ERegistryException while reading is
// shown with showMessage and leaves initialDir as it was; other exceptions pass.
void LookUpSavesFolder(RegistryStore& registry, const std::function<void(const std::string&)>& showMessage,
                       std::string& initialDir);
