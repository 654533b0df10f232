#include "app/commands.h"

#include <algorithm>
#include <exception>

#include "app/chart_window.h"

namespace {

const MenuItem kFileItems[] = {
    {Command::Open, "&Open Civ III Save", std::nullopt, false, false, &ChartWindow::OnOpenClicked},
    {Command::FollowSavesFolder, "&Follow Saves Folder", std::nullopt, true, false,
     &ChartWindow::OnFollowSavesFolderClicked},
    {Command::SaveChartAs, "&Save Chart As...", Shortcut{'S'}, false, false, &ChartWindow::OnSaveChartAsClicked},
    {Command::CopyChart, "&Copy Chart", Shortcut{'C', true}, false, false, &ChartWindow::OnCopyChartClicked},
    {Command::Exit, "E&xit", std::nullopt, false, true, &ChartWindow::OnExitClicked},
};

const MenuItem kViewItems[] = {
    {Command::AllPlayers, "&All Players", Shortcut{'P'}, true, false, &ChartWindow::OnAllPlayersClicked},
    {Command::FitToGame, "&Fit to Game", Shortcut{'F'}, true, false, &ChartWindow::OnFitToGameClicked},
};

const Menu kMenus[] = {
    {"&File", kFileItems},
    {"&View", kViewItems},
};

}  // namespace

std::string Shortcut::Text() const { return std::string("Ctrl+") + (shift ? "Shift+" : "") + key; }

std::span<const Menu> MainMenu() { return kMenus; }

const MenuItem& MenuItemOf(Command command) {
  for (const Menu& menu : kMenus) {
    for (const MenuItem& item : menu.items) {
      if (item.command == command) return item;
    }
  }
  std::terminate();  // every command has its item
}

std::string PlainCaption(const char* caption) {
  std::string plain(caption);
  plain.erase(std::remove(plain.begin(), plain.end(), '&'), plain.end());
  return plain;
}
