// The docs say what the program does: the README, the Windows README and
// the manual pages name every measure of the table by its menu item, and
// the command line's usage of render and what render says on standard
// error as the program gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "chart/measure.h"
#include "tests/support/run_cli.h"
#include "tests/support/save_images.h"
#include "tests/support/test_files.h"

namespace {

std::string TextOf(const char* relative) {
  std::ifstream file(std::filesystem::path(TALLYSCOPE_SOURCE_DIR) / relative);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A menu item's caption as the docs write it: no access key's "&".
std::string Item(const Measure& measure) {
  std::string item = measure.caption;
  std::erase(item, '&');
  return item;
}

// The measure's name after --plot: "smooth:N" for one that takes a parameter.
std::string PlotName(const Measure& measure) {
  return std::string(measure.key) + (measure.parameter ? std::string(":") + measure.parameter->name : "");
}

TEST(Docs, NameEveryMeasureAsTheWindowAndTheCommandLineDo) {
  const std::string readme = TextOf("README.md");
  const std::string windows = TextOf("data/windows/README.txt.in");
  const std::string window = TextOf("docs/tallyscope.1");
  const std::string cli = TextOf("docs/tallyscope-cli.1");
  ASSERT_FALSE(readme.empty() || windows.empty() || window.empty() || cli.empty());
  for (const Measure& measure : Measures()) {
    EXPECT_NE(readme.find(Item(measure)), std::string::npos) << "README.md lacks " << Item(measure);
    EXPECT_NE(windows.find(Item(measure)), std::string::npos) << "README.txt lacks " << Item(measure);
    EXPECT_NE(window.find(Item(measure)), std::string::npos) << "tallyscope.1 lacks " << Item(measure);
    EXPECT_NE(readme.find("`" + PlotName(measure) + "`"), std::string::npos) << "README.md lacks " << PlotName(measure);
    EXPECT_NE(cli.find(std::string(measure.key)), std::string::npos) << "tallyscope-cli.1 lacks " << measure.key;
  }
  // The README gives render's usage as the program does, on one line.
  std::string usage = RunCli("help render").output;
  usage = usage.substr(std::string("usage: ").size(), usage.find("\n\n") - std::string("usage: ").size());
  std::string oneLine;
  for (std::size_t at = 0; at < usage.size(); ++at) {
    if (usage[at] == '\n') {
      at = usage.find_first_not_of(' ', at + 1) - 1;
      oneLine += ' ';
    } else {
      oneLine += usage[at];
    }
  }
  EXPECT_NE(readme.find("`" + oneLine + "`"), std::string::npos) << oneLine;
}

// Text as a reader of the page meets it: roff's "\\-" a hyphen, each line
// end a space.
std::string AsRead(std::string page) {
  for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) page.erase(at, 1);
  std::ranges::replace(page, '\n', ' ');
  return page;
}

// What render says of a save on standard error, the save named by its file
// name alone, as the docs name it.
std::string SaidOf(const std::string& arguments, const std::string& path, const std::string& name) {
  std::string said = RunCli("render " + arguments + " " + Quoted(path)).errors;
  said = said.substr(std::string("tallyscope-cli: ").size());
  said.pop_back();  // the line end
  return said.replace(said.find(path), path.size(), name);
}

TEST(Docs, QuoteWhatRenderSaysOfTurnsNotHeldAndOfTheShareOfOnePlayer) {
  const TempDir dir;
  const std::string game = dir.File("game.SAV");
  const std::string alone = dir.File("x.SAV");
  WriteBytes(game, SaveImage(RisingScores(259, 10, 5)));
  WriteBytes(alone, SaveImage({100, 200}));
  const std::string turnsHeld = SaidOf("--turns 260-300", game, "game.SAV");
  const std::string shareOfOne = SaidOf("--plot share", alone, "x.SAV");
  ASSERT_EQ(turnsHeld, "'game.SAV' holds turns 0-258");
  const std::string readme = TextOf("README.md");
  const std::string page = AsRead(TextOf("docs/tallyscope-cli.1"));
  for (const std::string& said : {turnsHeld, shareOfOne}) {
    EXPECT_NE(readme.find("`" + said + "`"), std::string::npos) << "README.md lacks " << said;
    EXPECT_NE(page.find(said), std::string::npos) << "tallyscope-cli.1 lacks " << said;
  }
}

}  // namespace
