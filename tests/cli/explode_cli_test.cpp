// tallyscope-cli explode, run as its own process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/implode_encoder.h"
#include "tests/support/run_cli.h"
#include "tests/support/test_files.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Each test writes small implode streams into a temporary folder, runs the explode command on
// them, and checks the exit status, standard error and the files left behind. The cases run from a
// good stream, through unusable files, to a wrong number of arguments: status 0 is success, 1 a
// file that cannot be used, 2 a bad command line. The fixture's paths are built from its folder,
// so the folder has to stay declared before them.
class ExplodeCommandTest : public ::testing::Test {
 protected:
  static CliRun RunExplode(const std::string& arguments) { return RunCli("explode " + arguments); }

  TempDir dir_;
  std::string in_ = dir_.File("in.imp");
  std::string out_ = dir_.File("out.bin");
};

TEST_F(ExplodeCommandTest, DecompressesTheInputIntoTheOutput) {
  WriteBytes(in_, {0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F});
  const CliRun run = RunExplode(Quoted(in_) + " " + Quoted(out_));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.errors, "");
  const Bytes output = ReadBytes(out_);
  EXPECT_EQ(std::string(output.begin(), output.end()), "AIAIAIAIAIAIA");
}

TEST_F(ExplodeCommandTest, StartsWithAWindowOfZeros) {
  // A fresh process: a copy from before the first byte repeats the window's
  // last byte, which is still zero.
  ImplodeWriter writer(0, 6);
  writer.Copy(5, 0);
  writer.End();
  WriteBytes(in_, writer.Bytes());
  EXPECT_EQ(RunExplode(Quoted(in_) + " " + Quoted(out_)).exitStatus, 0);
  // Parentheses matter here: this is five bytes of zero, while braces would make the two bytes 5
  // and 0.
  EXPECT_EQ(ReadBytes(out_), Bytes(5, 0));
}

TEST_F(ExplodeCommandTest, SaysOnOneLineWhatWentWrong) {
  const std::string damaged = dir_.File("damaged.imp");
  // The first half of the good stream below: its opening bytes are accepted, so the failure comes
  // from the data running out.
  WriteBytes(damaged, {0x00, 0x04, 0x82, 0x24});
  const std::string foreign = dir_.File("foreign.imp");
  // The second byte is the dictionary code, and 7 is one past the highest that is read.
  WriteBytes(foreign, {0x00, 0x07, 0x01, 0xFF});
  const std::string missing = dir_.File("missing.imp");
  const std::string folderlessOut = dir_.File("no-such-folder/out.bin");
  // The input has to be good here, so that the cases with an unusable output fail on the output
  // alone.
  WriteBytes(in_, {0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F});
  const struct {
    std::string in;
    std::string out;
    std::string message;
  } cases[] = {
      {missing, out_, "tallyscope-cli: cannot open '" + missing + "': " + NoSuchFileReason() + "\n"},
      {in_, folderlessOut, "tallyscope-cli: cannot create '" + folderlessOut + "': No such file or directory\n"},
      {foreign, out_,
       "tallyscope-cli: '" + foreign +
           "' is not an implode stream this program reads (uncoded literals, dictionary code 0 to 6)\n"},
      {damaged, out_, "tallyscope-cli: '" + damaged + "' ends early or is damaged\n"},
#ifndef _WIN32  // a Linux device that refuses every write
      {in_, "/dev/full", "tallyscope-cli: cannot write '/dev/full': No space left on device\n"},
#endif
  };
  for (const auto& c : cases) {
    const CliRun run = RunExplode(Quoted(c.in) + " " + Quoted(c.out));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors, c.message);
  }
}

// Opening OUT for writing empties it: when it is IN under any name, nothing is
// opened, and IN stays as it was.
TEST_F(ExplodeCommandTest, RefusesToWriteOverItsInput) {
  const Bytes stream = {0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F};
  WriteBytes(in_, stream);
  // The second name leads to the same file by a different spelling, which comparing the two
  // strings would miss.
  std::vector<std::string> otherNames = {in_, dir_.File(".") + "/in.imp"};
  // With an error code the call does not throw, so where hard links cannot be made only that name
  // is left out.
  std::error_code noLinks;
  std::filesystem::create_hard_link(in_, dir_.File("link.imp"), noLinks);
  if (!noLinks) otherNames.push_back(dir_.File("link.imp"));
  for (const std::string& out : otherNames) {
    SCOPED_TRACE(out);
    const CliRun run = RunExplode(Quoted(in_) + " " + Quoted(out));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors, "tallyscope-cli: '" + out + "' is the same file as '" + in_ + "'\n");
    EXPECT_EQ(ReadBytes(in_), stream);
  }
}

TEST_F(ExplodeCommandTest, ReadsOnlyRegularFiles) {
#ifndef _WIN32
  const std::string pipe = dir_.File("pipe.imp");  // opening it to read would wait for a writer
  // Without the pipe its case would meet a missing file instead, so the test stops here.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
#endif
  const struct {
    std::string in;
    std::string message;
  } cases[] = {
      {dir_.Path().string(), "tallyscope-cli: '" + dir_.Path().string() + "' is a folder\n"},
#ifndef _WIN32
      {"/dev/null", "tallyscope-cli: '/dev/null' is not a regular file\n"},
      {pipe, "tallyscope-cli: '" + pipe + "' is not a regular file\n"},
#endif
  };
  for (const auto& c : cases) {
    const CliRun run = RunExplode(Quoted(c.in) + " " + Quoted(out_));
    EXPECT_EQ(run.exitStatus, 1) << c.in;
    EXPECT_EQ(run.errors, c.message);
    // The cases share one output path, so a refused input must leave no file there, not even an
    // empty one.
    EXPECT_FALSE(std::filesystem::exists(out_)) << c.in;
  }
}

TEST_F(ExplodeCommandTest, WantsExactlyTwoFiles) {
  // None, one and three arguments, on either side of the two that are wanted.
  for (const std::string arguments : {"", "in.imp", "in.imp out.bin extra"}) {
    SCOPED_TRACE("arguments: " + arguments);
    const CliRun run = RunExplode(arguments);
    EXPECT_EQ(run.exitStatus, 2);
    // Only the closing hint is fixed; its leading line break means that a line of its own comes
    // before it.
    EXPECT_TRUE(run.errors.ends_with("\nTry 'tallyscope-cli explode --help'.\n")) << run.errors;
  }
}

}  // namespace
