#include "app/commands.h"

#include <algorithm>
#include <exception>

#include "app/chart_window.h"

namespace {

const MenuItem kFileItems[] = {
    {Command::Open, "&Open Civ III Save", true, std::nullopt, false, false, &ChartWindow::OnOpenClicked},
    {Command::FollowSavesFolder, "&Follow Saves Folder", false, std::nullopt, true, false,
     &ChartWindow::OnFollowSavesFolderClicked},
    {Command::SaveChartAs, "&Save Chart As...", false, Shortcut{'S'}, false, false, &ChartWindow::OnSaveChartAsClicked},
    {Command::CopyChart, "&Copy Chart", false, Shortcut{'C', true}, false, false, &ChartWindow::OnCopyChartClicked},
    {Command::Exit, "&Exit", true, std::nullopt, false, true, &ChartWindow::OnExitClicked},
};

const MenuItem kViewItems[] = {
    {Command::AllPlayers, "&All Players", false, Shortcut{'P'}, true, false, &ChartWindow::OnAllPlayersClicked},
    {Command::FitToGame, "&Fit to Game", false, Shortcut{'F'}, true, false, &ChartWindow::OnFitToGameClicked},
};

const Menu kMenus[] = {
    {"&File", true, kFileItems},
    {"&View", false, kViewItems},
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

std::string WindowsCaption(const char* caption, bool formItem) {
  return formItem ? PlainCaption(caption) : std::string(caption);
}

std::string PlainCaption(const char* caption) {
  std::string plain(caption);
  plain.erase(std::remove(plain.begin(), plain.end(), '&'), plain.end());
  return plain;
}
