#include "app/remembered_views.h"

namespace {

constexpr char kAllPlayers[] = "AllPlayers";
constexpr char kFitToGame[] = "FitToGame";
constexpr char kFollowedFolder[] = "FollowedFolder";

}  // namespace

RememberedViews ReadRememberedViews(const SettingsStore& store) {
  RememberedViews views;
  views.allPlayers = store.ReadFlag(kAllPlayers).value_or(false);
  views.fitToGame = store.ReadFlag(kFitToGame).value_or(false);
  views.followedFolder = store.ReadText(kFollowedFolder);
  if (views.followedFolder && views.followedFolder->empty()) views.followedFolder.reset();
  return views;
}

bool KeepRememberedViews(SettingsStore& store, const RememberedViews& views) {
  bool kept = store.WriteFlag(kAllPlayers, views.allPlayers);
  kept = store.WriteFlag(kFitToGame, views.fitToGame) && kept;
  kept = (views.followedFolder ? store.WriteText(kFollowedFolder, *views.followedFolder) : store.Remove(kFollowedFolder)) &&
         kept;
  return kept;
}
