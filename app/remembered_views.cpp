/*
 * Carries the window's remembered view and followed folder to and from a settings store, under the
 * same keys both ways. Reading replaces each missing or unusable value with a default, so it
 * always yields a complete view. Writing reports whether every value was kept.
 */
#include "app/remembered_views.h"

#include <algorithm>

namespace {

constexpr char kAllPlayers[] = "AllPlayers";
constexpr char kFitToGame[] = "FitToGame";
constexpr char kLogScale[] = "LogarithmicScale";
constexpr char kFollowedFolder[] = "FollowedFolder";
constexpr char kCulture[] = "Culture";
constexpr char kMeasure[] = "Measure";
constexpr char kParameter[] = "SmoothedTurns";  // the parameter, under the name it was first kept by

// A whole number kept as text; nothing for any other text.
std::optional<int> NumberIn(const std::optional<std::string>& text) {
  // At most three digits are let through, so the sum cannot pass 999 or overflow. "12" goes 1,
  // then 1 * 10 + 2 = 12; "-5" and "1234" give nothing.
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
  ChartView& view = views.view;
  view.allPlayers = store.ReadFlag(kAllPlayers).value_or(false);
  view.fit = store.ReadFlag(kFitToGame).value_or(false);
  view.logScale = store.ReadFlag(kLogScale).value_or(false);
  views.followedFolder = store.ReadText(kFollowedFolder);
  // An empty folder text counts as not following.
  if (views.followedFolder && views.followedFolder->empty()) views.followedFolder.reset();
  view.value = store.ReadFlag(kCulture).value_or(false) ? RecordedValue::Culture : RecordedValue::Score;
  // A key that names no measure leaves the view's default in place.
  if (const Measure* measure = MeasureOfKey(store.ReadText(kMeasure).value_or(""))) view.measure = measure;
  // A number that can be read but lies out of range is moved to the nearer limit, not replaced by
  // the default.
  view.parameter = std::clamp(NumberIn(store.ReadText(kParameter)).value_or(view.parameter),
                              kSmoothedTurns.least, kSmoothedTurns.most);
  return views;
}

bool KeepRememberedViews(SettingsStore& store, const RememberedViews& views) {
  const ChartView& view = views.view;
  bool kept = store.WriteFlag(kAllPlayers, view.allPlayers);
  // The write stands before "&& kept" so that an earlier refusal does not skip it.
  kept = store.WriteFlag(kFitToGame, view.fit) && kept;
  kept = store.WriteFlag(kLogScale, view.logScale) && kept;
  // Without a folder the key is removed, or the next run would read the folder of an earlier one.
  kept = (views.followedFolder ? store.WriteText(kFollowedFolder, *views.followedFolder) : store.Remove(kFollowedFolder)) &&
         kept;
  kept = store.WriteFlag(kCulture, view.value == RecordedValue::Culture) && kept;
  kept = store.WriteText(kMeasure, std::string(view.measure->key)) && kept;
  kept = store.WriteText(kParameter, std::to_string(view.parameter)) && kept;
  return kept;
}
