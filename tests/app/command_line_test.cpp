// The window program's command line: what it opens, follows or prints.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "program_info.h"

namespace {

// Both spellings of --follow, and either order of option and save, give the same result. The first
// save is kept and each further one counts as a problem, so three saves leave a.SAV and 2
// problems. An option with no folder after it, or nothing after its "=", is one problem and leaves
// followFolder unset.
TEST(ReadCommandLine, TakesTheFolderToFollowAndOneSave) {
  const struct {
    std::vector<std::string> arguments;
    std::optional<std::string> save;
    std::optional<std::string> followFolder;
    std::size_t problems;
  } cases[] = {
      {{}, std::nullopt, std::nullopt, 0},
      {{"game.SAV"}, "game.SAV", std::nullopt, 0},
      {{"--follow", "Saves"}, std::nullopt, "Saves", 0},
      {{"--follow=My Saves", "game.SAV"}, "game.SAV", "My Saves", 0},
      {{"game.SAV", "--follow", "Saves"}, "game.SAV", "Saves", 0},
      {{"--follow"}, std::nullopt, std::nullopt, 1},
      {{"--follow="}, std::nullopt, std::nullopt, 1},
      {{"a.SAV", "b.SAV", "c.SAV"}, "a.SAV", std::nullopt, 2},
  };
  for (const auto& c : cases) {
    const CommandLine line = ReadCommandLine(c.arguments);
    // The first row has no arguments, so arguments[0] may not be read there.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
    EXPECT_EQ(line.save, c.save) << shown;
    EXPECT_EQ(line.followFolder, c.followFolder) << shown;
    EXPECT_EQ(line.problems.size(), c.problems) << shown;
  }
}

// Between help and version the one given first wins, even after two saves. --follow takes the next
// argument as its folder whatever it looks like, and a leading "./" lets a save's name begin with
// dashes.
TEST(ReadCommandLine, TakesHelpOrVersionInPlaceOfTheWindow) {
  using Request = CommandLine::Request;
  const struct {
    std::vector<std::string> arguments;
    Request request;
  } cases[] = {
      {{"--help"}, Request::Help},
      {{"-h"}, Request::Help},
      {{"--version"}, Request::Version},
      {{"game.SAV", "--follow", "Saves", "--help"}, Request::Help},
      {{"a.SAV", "b.SAV", "--version", "--help"}, Request::Version},
      {{"--follow", "--help"}, Request::Window},  // a folder of that name
      {{"./--helpful.SAV"}, Request::Window},
  };
  for (const auto& c : cases) {
    const CommandLine line = ReadCommandLine(c.arguments);
    // back() needs at least one argument, so a row added here may not be empty.
    EXPECT_EQ(line.request, c.request) << c.arguments.back();
    // Rows that open a window may hold a save or a folder, as {"--follow", "--help"} does, so only
    // the others must come back with nothing in them.
    if (c.request != Request::Window) {
      EXPECT_EQ(line.save, std::nullopt);
      EXPECT_EQ(line.followFolder, std::nullopt);
      EXPECT_TRUE(line.problems.empty());  // nothing said of what a window would have left out
    }
  }
  EXPECT_TRUE(WindowProgramHelp().starts_with("usage: tallyscope [--follow DIR] [SAVE]\n"));
  EXPECT_EQ(WindowProgramVersion(), "tallyscope " + std::string(kVersion) + "\n");
}

// An unknown option is no save to open: the program says so, with its usage,
// and opens no window.
TEST(ReadCommandLine, AnUnknownOptionIsAUsageError) {
  // The unknown option stands last in each row, because the expected message is built from back().
  // "--helpful.SAV" and "--follow-me" begin like known options and must still be refused, so a
  // match on the beginning alone would fail here. The first row spells out its type, which the
  // loop cannot deduce from bare braces.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--bogus"}, {"game.SAV", "-x"}, {"--helpful.SAV"}, {"--follow", "Saves", "--follow-me"}}) {
    const CommandLine line = ReadCommandLine(arguments);
    EXPECT_EQ(line.request, CommandLine::Request::UsageError) << arguments.back();
    EXPECT_EQ(WindowProgramUsageError(line), "tallyscope: unknown option '" + arguments.back() +
                                                 "'\n"
                                                 "usage: tallyscope [--follow DIR] [SAVE]\n"
                                                 "       tallyscope --help | --version\n");
  }
}

// A message box's font is proportional: its columns line up at tab stops,
// never with spaces.
TEST(WindowProgramHelpInTabs, LinesTheColumnsUpWithTabs) {
  // The text is compared whole, so a change to the help's wording must be made here too. A wrapped
  // description needs a tab on each of its lines, since a new line starts again at the left edge.
  EXPECT_EQ(WindowProgramHelpInTabs(),
            "usage:\ttallyscope [--follow DIR] [SAVE]\n"
            "\ttallyscope --help | --version\n"
            "\n"
            "Charts the score history of saved games of Civilization III: Play the World\n"
            "in a window: File > Open Civ III Save draws a save's running average score,\n"
            "turn by turn, over the chart.\n"
            "\n"
            "SAVE\n"
            "\topen this save at start\n"
            "--follow DIR\n"
            "\tfollow the folder DIR from the start: each save written\n"
            "\tthere is drawn once the game has finished writing it\n"
            "-h, --help\n"
            "\tshow this help and exit\n"
            "--version\n"
            "\tshow the version and exit\n"
            "\n"
            "tallyscope-cli draws the same chart as a file and lists a save's scores.\n");
}

}  // namespace
