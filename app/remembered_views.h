#pragma once

#include <optional>
#include <string>

#include "chart/chart_view.h"
#include "platform/settings/settings_store.h"

// What the window keeps from one run to the next: the view the player chose
// (but its zoom and maximum score) and the folder followed last. Nothing
// else is kept: every run starts at the maximum score of 30000 with the
// reference curve in black, in a client area of 540 x 540 at 191, 81.
struct RememberedViews {
  ChartView view;
  std::optional<std::string> followedFolder;  // nothing when the window was not following

  friend bool operator==(const RememberedViews&, const RememberedViews&) = default;
};

// What the store holds; what it lacks, or holds in a form that cannot be
// read, as when nothing was kept.
RememberedViews ReadRememberedViews(const SettingsStore& store);

// Keeps the views; false when the store refused any of them.
bool KeepRememberedViews(SettingsStore& store, const RememberedViews& views);
