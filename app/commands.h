#pragma once

#include <optional>
#include <span>
#include <string>

class ChartWindow;

// The window's commands, as its menus offer them.
enum class Command { Open, FollowSavesFolder, SaveChartAs, CopyChart, Exit, AllPlayers, FitToGame };

// A key pressed with Ctrl, and with Shift where asked.
struct Shortcut {
  char key;  // an upper-case letter
  bool shift = false;

  // "Ctrl+S", "Ctrl+Shift+C": as a menu shows it, and as Qt reads it.
  std::string Text() const;
};

// An item of a menu: its caption, with "&" before its access key, its
// shortcut, whether it carries a check mark, and the window's event it raises.
struct MenuItem {
  Command command;
  const char* caption;
  // One of the form's own items, whose captions mark no access key on
  // Windows, where a menu's first letter picks an unmarked item.
  bool formItem;
  std::optional<Shortcut> shortcut;
  bool checkable;
  bool separatorBefore;
  void (ChartWindow::*event)();
};

struct Menu {
  const char* caption;
  bool formItem;
  std::span<const MenuItem> items;
};

// The window's menu bar, from which both front ends build their menus and
// their keys: the form's File menu with the program's further items before
// its separator, then the View menu.
std::span<const Menu> MainMenu();

// The menu item of a command.
const MenuItem& MenuItemOf(Command command);

// A caption as Windows shows it: the form's own items without their "&".
std::string WindowsCaption(const char* caption, bool formItem);
// A caption without its "&", as a tip shows it.
std::string PlainCaption(const char* caption);
