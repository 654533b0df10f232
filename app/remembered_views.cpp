#include "app/remembered_views.h"

namespace {

constexpr char kAllPlayers[] = "AllPlayers";
constexpr char kFitToGame[] = "FitToGame";
constexpr char kFollowedFolder[] = "FollowedFolder";
constexpr char kCulture[] = "Culture";
constexpr char kMeasure[] = "Measure";
constexpr char kSmoothedTurns[] = "SmoothedTurns";

// A whole number kept as text; nothing for any other text.
std::optional<int> NumberIn(const std::optional<std::string>& text) {
  if (!text || text->empty() || text->size() > 3) return std::nullopt;
  int number = 0;
  for (const char digit : *text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  return number;
}

}  // namespace

RememberedViews ReadRememberedViews(const SettingsStore& store) {
  RememberedViews views;
  views.allPlayers = store.ReadFlag(kAllPlayers).value_or(false);
  views.fitToGame = store.ReadFlag(kFitToGame).value_or(false);
  views.followedFolder = store.ReadText(kFollowedFolder);
  if (views.followedFolder && views.followedFolder->empty()) views.followedFolder.reset();
  views.culture = store.ReadFlag(kCulture).value_or(false);
  views.measure = store.ReadText(kMeasure).value_or(views.measure);
  views.smoothedTurns = NumberIn(store.ReadText(kSmoothedTurns)).value_or(views.smoothedTurns);
  return views;
}

bool KeepRememberedViews(SettingsStore& store, const RememberedViews& views) {
  bool kept = store.WriteFlag(kAllPlayers, views.allPlayers);
  kept = store.WriteFlag(kFitToGame, views.fitToGame) && kept;
  kept = (views.followedFolder ? store.WriteText(kFollowedFolder, *views.followedFolder) : store.Remove(kFollowedFolder)) &&
         kept;
  kept = store.WriteFlag(kCulture, views.culture) && kept;
  kept = store.WriteText(kMeasure, views.measure) && kept;
  kept = store.WriteText(kSmoothedTurns, std::to_string(views.smoothedTurns)) && kept;
  return kept;
}
