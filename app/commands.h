#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

// The window's commands, as its menus offer them.
// The measures' items follow the others, one for each row of the table of
// measures, in its order (MeasureCommand).
enum class Command {
  Open,
  FollowSavesFolder,
  SaveChartAs,
  CopyChart,
  Exit,
  Score,
  Culture,
  AllPlayers,
  FitToGame,
  LogScale,
  WholeGame,
  FirstMeasure
};

// The command of the measure at that place in the table of measures, and
// the place of a measure's command (nothing for any other command).
Command MeasureCommand(std::size_t measure);
std::optional<std::size_t> MeasureOfCommand(Command command);

// A key pressed with Ctrl, and with Shift where asked.
struct Shortcut {
  char key;  // an upper-case letter
  bool shift = false;

  // "Ctrl+S", "Ctrl+Shift+C": as a menu shows it, and as Qt reads it.
  std::string Text() const;
};

// An item of a menu: its command, its caption, with "&" before its access
// key as both front ends show it (Alt+F, then X, closes the window), its
// shortcut, and whether it carries a check mark.
struct MenuItem {
  Command command;
  const char* caption;
  std::optional<Shortcut> shortcut;
  bool checkable;
  bool separatorBefore;
};

struct Menu {
  const char* caption;
  std::span<const MenuItem> items;
};

// The window's menu bar, from which both front ends build their menus and
// their keys: the form's File menu with the program's further items before
// its separator, then the View menu.
std::span<const Menu> MainMenu();

// The menu item of a command.
const MenuItem& MenuItemOf(Command command);

// A caption without its "&", as a tip shows it.
std::string PlainCaption(const char* caption);
