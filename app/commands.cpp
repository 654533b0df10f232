/*
 * Holds the menus as tables and answers lookups between commands, measures and menu items. The
 * File menu is fixed, while the View menu is put together on first use from its fixed items and
 * the table of measures. Measures have no enumerators of their own: their commands are numbers
 * counted up from FirstMeasure, which must therefore stay last in the enum.
 */
#include "app/commands.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "chart/measure.h"

namespace {

const MenuItem kFileItems[] = {
    {Command::Open, "&Open Civ III Save", Shortcut{'O'}, false, false},
    {Command::FollowSavesFolder, "&Follow Saves Folder", std::nullopt, true, false},
    {Command::SaveChartAs, "&Save Chart As...", Shortcut{'S'}, false, false},
    {Command::CopyChart, "&Copy Chart", Shortcut{'C', true}, false, false},
    {Command::Exit, "E&xit", std::nullopt, false, true},
};

const MenuItem kViewItems[] = {
    {Command::Score, "Sc&ore", std::nullopt, true, false},
    {Command::Culture, "&Culture", std::nullopt, true, false},
    {Command::AllPlayers, "&All Players", Shortcut{'P'}, true, true},
    {Command::FitToGame, "&Fit to Game", Shortcut{'F'}, true, false},
    {Command::LogScale, "&Logarithmic Scale", Shortcut{'L'}, true, false},
    {Command::WholeGame, "&Whole Game", std::nullopt, false, false},
};

// The View menu: the value, then one item for each measure, then the
// players, the fit, the logarithmic scale and the zoom.
std::span<const MenuItem> ViewItems() {
  // Static because the menus keep a span over this vector, which must outlive them and not be
  // resized.
  static const std::vector<MenuItem> items = [] {
    // The split after two items puts the measures between Culture and All Players; moving entries
    // in kViewItems shifts it.
    std::vector<MenuItem> view(std::begin(kViewItems), std::begin(kViewItems) + 2);
    for (std::size_t k = 0; k < Measures().size(); ++k) {
      view.push_back({MeasureCommand(k), Measures()[k].caption, std::nullopt, true, k == 0});
    }
    view.insert(view.end(), std::begin(kViewItems) + 2, std::end(kViewItems));
    return view;
  }();
  return items;
}

const std::vector<Menu>& Menus() {
  static const std::vector<Menu> menus = {{"&File", kFileItems}, {"&View", ViewItems()}};
  return menus;
}

}  // namespace

Command MeasureCommand(std::size_t measure) {
  return static_cast<Command>(static_cast<std::size_t>(Command::FirstMeasure) + measure);
}

std::optional<std::size_t> MeasureOfCommand(Command command) {
  const auto first = static_cast<std::size_t>(Command::FirstMeasure);
  const auto place = static_cast<std::size_t>(command);
  // The first test must precede the subtraction, which would wrap round in unsigned arithmetic.
  // With FirstMeasure at 11, command 13 is measure 2, provided the table has at least three rows.
  if (place < first || place - first >= Measures().size()) return std::nullopt;
  return place - first;
}

std::string Shortcut::Text() const { return std::string("Ctrl+") + (shift ? "Shift+" : "") + key; }

std::span<const Menu> MainMenu() { return Menus(); }

const MenuItem& MenuItemOf(Command command) {
  for (const Menu& menu : Menus()) {
    for (const MenuItem& item : menu.items) {
      if (item.command == command) return item;
    }
  }
  std::terminate();  // every command has its item
}

std::string PlainCaption(const char* caption) {
  std::string plain(caption);
  // Removes every "&", so "E&xit" becomes "Exit".
  plain.erase(std::remove(plain.begin(), plain.end(), '&'), plain.end());
  return plain;
}
