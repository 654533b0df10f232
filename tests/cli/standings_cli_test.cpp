// tallyscope-cli standings, run as its own process: the race at a turn of
// small saves and of the real game, and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/implode_encoder.h"
#include "tests/support/run_cli.h"
#include "tests/support/save_images.h"
#include "tests/support/test_files.h"

namespace {

constexpr const char* kHeader = "rank,player,civilization,score,culture,last_turn,lead_since,turns_in_lead,best_rank\n";

// Four civilisations over turns 0 to 4, level at turn 0; each one's culture
// is ten times its number and the turn. Scores by turn:
//   English (1)     0 5 9 9  9
//   Holy, Rome (2)  0 6 9 12 14
//   Celts (3)       0 7 3           (its records end at turn 2)
//   Koreans (4)     0 1 1 1         (at turn 3)
Bytes FourCivilisations() {
  const std::vector<std::vector<std::int32_t>> scores = {{0, 5, 9, 9, 9}, {0, 6, 9, 12, 14}, {0, 7, 3}, {0, 1, 1, 1}};
  std::vector<TurnRecord> turns(5);
  for (std::size_t player = 0; player < scores.size(); ++player) {
    for (std::size_t turn = 0; turn < scores[player].size(); ++turn) {
      const auto number = static_cast<std::int32_t>(player + 1);
      const std::int32_t culture = 10 * number + static_cast<std::int32_t>(turn);
      turns[turn].push_back({static_cast<std::uint8_t>(number), scores[player][turn], culture});
    }
  }
  Bytes sections = RaceList({{"RACE_BARBARIANS", "Barbarians"},
                             {"RACE_ENGLISH", "English"},
                             {"RACE_HOLY", "Holy, Rome"},
                             {"RACE_CELTS", "Celts"},
                             {"RACE_KOREANS", "Koreans"}});
  const Bytes players = LeaderSections({0, 1, 2, 3, 4});
  sections.insert(sections.end(), players.begin(), players.end());
  return SaveImageOfRecords(turns, sections);
}

class StandingsCommandTest : public testing::Test {
 protected:
  std::string Save(const std::string& name, const Bytes& bytes) {
    const std::string path = dir_.File(name);
    WriteBytes(path, bytes);
    return path;
  }

  TempDir dir_;
  std::string four_ = Save("four.SAV", FourCivilisations());
};

TEST_F(StandingsCommandTest, RanksTheCivilisationsByScoreAtTheTurn) {
  const struct {
    std::string options;
    std::string rows;
  } cases[] = {
      // A lead is first place alone: level at turns 0 and 2, no one leads.
      // Those whose records ended come last, the latest first.
      {"",
       "1,2,\"Holy, Rome\",14,24,4,3,2,1\n"
       "2,1,English,9,14,4,,0,1\n"
       ",4,Koreans,,,3,,0,1\n"
       ",3,Celts,,,2,,1,1\n"},
      // Two level at the top, in the order of their numbers.
      {"--turn 2 ",
       "1,1,English,9,12,2,,0,1\n"
       "1,2,\"Holy, Rome\",9,22,2,,0,1\n"
       "3,3,Celts,3,32,2,,1,1\n"
       "4,4,Koreans,1,42,2,,0,1\n"},
      {"--turn=1 ",
       "1,3,Celts,7,31,1,1,1,1\n"
       "2,2,\"Holy, Rome\",6,21,1,,0,1\n"
       "3,1,English,5,11,1,,0,1\n"
       "4,4,Koreans,1,41,1,,0,1\n"},
      {"--turn 0 ",
       "1,1,English,0,10,0,,0,1\n"
       "1,2,\"Holy, Rome\",0,20,0,,0,1\n"
       "1,3,Celts,0,30,0,,0,1\n"
       "1,4,Koreans,0,40,0,,0,1\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli("standings " + c.options + Quoted(four_));
    EXPECT_EQ(run.exitStatus, 0) << c.options << run.errors;
    EXPECT_EQ(run.errors, "") << c.options;
    EXPECT_EQ(run.output, kHeader + c.rows) << c.options;
  }
  // The option after the save, and a compressed save.
  EXPECT_EQ(RunCli("standings " + Quoted(four_) + " --turn 2").output,
            RunCli("standings --turn 2 " + Quoted(four_)).output);
  EXPECT_EQ(RunCli("standings " + Quoted(Save("packed.SAV", ImplodeCompress(FourCivilisations(), 6)))).output,
            RunCli("standings " + Quoted(four_)).output);
}

TEST_F(StandingsCommandTest, RefusesBadArgumentsAndTurnsTheSaveDoesNotHold) {
  const std::string one = Save("one.SAV", SaveImage({0}));
  const std::string none = Save("none.SAV", {'C', 1, 2, 3});
  const struct {
    std::string arguments;
    int exitStatus;
    std::string error;
  } cases[] = {
      {"", 2, "missing SAVE"},
      {Quoted(four_) + " " + Quoted(one), 2, "too many arguments"},
      {"--turns 2 " + Quoted(four_), 2, "unknown option '--turns'"},
      {Quoted(four_) + " --turn", 2, "option --turn needs a value"},
      {"--turn x " + Quoted(four_), 2, "invalid turn 'x': expected a whole number from 0 to 540"},
      {"--turn -1 " + Quoted(four_), 2, "invalid turn '-1': expected a whole number from 0 to 540"},
      {"--turn=541 " + Quoted(four_), 2, "invalid turn '541': expected a whole number from 0 to 540"},
      {"--turn 2.5 " + Quoted(four_), 2, "invalid turn '2.5': expected a whole number from 0 to 540"},
      {"--turn 5 " + Quoted(four_), 1, "'" + four_ + "' holds turns 0-4"},
      {"--turn 540 " + Quoted(four_), 1, "'" + four_ + "' holds turns 0-4"},
      {"--turn 1 " + Quoted(one), 1, "'" + one + "' holds turn 0 only"},
      {"--turn 0 " + Quoted(none), 1, "'" + none + "' holds no turns"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli("standings " + c.arguments);
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.arguments;
    EXPECT_EQ(run.output, "") << c.arguments;
    const std::string usage = c.exitStatus == 2 ? "Try 'tallyscope-cli standings --help'.\n" : "";
    EXPECT_EQ(run.errors, "tallyscope-cli: " + c.error + "\n" + usage) << c.arguments;
  }
  // Without --turn, a save without a history has no standings to give.
  const CliRun noHistory = RunCli("standings " + Quoted(none));
  EXPECT_EQ(noHistory.exitStatus, 0);
  EXPECT_EQ(noHistory.output, kHeader);
}

TEST_F(StandingsCommandTest, GivesTheStandingsOfTheTurnsBeforeTheDamageAndSaysSo) {
  // Records of 28 bytes from byte 216 on: 100 turns of the 300 are read.
  const Bytes image = SaveImage(RisingScores(300, 10, 7));
  const std::string cut = Save("cut.SAV", Bytes(image.begin(), image.begin() + 216 + 100 * 28 + 5));
  const std::string damaged = "tallyscope-cli: '" + cut + "' is damaged: only part of its history could be read.\n";

  const CliRun last = RunCli("standings " + Quoted(cut));
  EXPECT_EQ(last.exitStatus, 1);
  EXPECT_EQ(last.output, std::string(kHeader) + "1,0,Player 0,703,0,99,0,100,1\n");
  EXPECT_EQ(last.errors, damaged);

  const CliRun beyond = RunCli("standings --turn 100 " + Quoted(cut));
  EXPECT_EQ(beyond.exitStatus, 1);
  EXPECT_EQ(beyond.output, "");
  EXPECT_EQ(beyond.errors, "tallyscope-cli: '" + cut + "' holds turns 0-99\n" + damaged);
}

// The 259-turn game: the Koreans' records end at turn 248, the Celts' at 254.
TEST_F(StandingsCommandTest, OfTheRealGame) {
  const std::filesystem::path save =
      std::filesystem::path(TALLYSCOPE_SOURCE_DIR) / ".." / "shared" / "fixtures" / "game-259-turns.SAV";
  if (!std::filesystem::exists(save)) GTEST_SKIP() << "needs the real saves beside the project, absent here";
  const struct {
    std::string options;
    std::string rows;
  } cases[] = {
      // Level until turn 9: the English lead since turn 10.
      {"",
       "1,1,English,371,10112,258,10,249,1\n"
       "2,3,Mongols,185,1327,258,,0,1\n"
       ",2,Celts,,,254,,0,1\n"
       ",4,Koreans,,,248,,0,1\n"},
      {"--turn 150 ",
       "1,1,English,186,2211,150,10,141,1\n"
       "2,3,Mongols,134,306,150,,0,1\n"
       "3,2,Celts,118,278,150,,0,1\n"
       "4,4,Koreans,117,280,150,,0,1\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli("standings " + c.options + Quoted(save.string()));
    EXPECT_EQ(run.exitStatus, 0) << c.options << run.errors;
    EXPECT_EQ(run.output, kHeader + c.rows) << c.options;
  }
  const CliRun beyond = RunCli("standings --turn 259 " + Quoted(save.string()));
  EXPECT_EQ(beyond.exitStatus, 1);
  EXPECT_EQ(beyond.errors, "tallyscope-cli: '" + save.string() + "' holds turns 0-258\n");
}

}  // namespace
