#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "save/implode/explode.h"
#include "tests/support/implode_encoder.h"
#include "tests/support/sha256.h"
#include "tests/support/test_files.h"

namespace {

constexpr int kWindowCapacity = 4096;
constexpr std::size_t kBlockBytes = 16384;

int WindowSize(int dictionaryCode) { return 64 << dictionaryCode; }

Bytes RandomBytes(std::size_t count, std::mt19937& random, int alphabet = 256) {
  std::uniform_int_distribution<int> byte(0, alphabet - 1);
  Bytes bytes(count);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(byte(random));
  return bytes;
}

// The decoder as a model: its window, and what a stream decodes to. A copy
// appends, one at a time, the byte distance + 1 places back; the bytes before
// a call's first byte are those its window holds, in stream order.
class Model {
 public:
  // The window of a call with this dictionary code, oldest byte first.
  Bytes History(int dictionaryCode) const {
    return Bytes(window_.begin(), window_.begin() + WindowSize(dictionaryCode));
  }
  // Keeps a call's output: the byte at output offset i goes to window index i
  // modulo the window size.
  void Keep(const Bytes& output, int dictionaryCode) {
    const std::size_t size = static_cast<std::size_t>(WindowSize(dictionaryCode));
    for (std::size_t i = 0; i < output.size(); ++i) window_[i % size] = output[i];
  }

 private:
  std::array<std::uint8_t, kWindowCapacity> window_{};
};

// Writes a stream and, alongside, the bytes it decodes to.
class StreamBuilder {
 public:
  explicit StreamBuilder(int dictionaryCode, Bytes history = {})
      : writer_(0, dictionaryCode), bytes_(std::move(history)), historySize_(bytes_.size()) {}

  StreamBuilder& Literals(const Bytes& literals) {
    for (std::uint8_t byte : literals) {
      writer_.Literal(byte);
      bytes_.push_back(byte);
    }
    return *this;
  }
  StreamBuilder& Copy(int length, int distance) {
    writer_.Copy(length, distance);
    for (int i = 0; i < length; ++i) bytes_.push_back(bytes_.at(bytes_.size() - 1 - static_cast<std::size_t>(distance)));
    return *this;
  }
  std::size_t Produced() const { return bytes_.size() - historySize_; }
  // Ends the stream; returns its bytes.
  Bytes End() {
    writer_.End();
    return writer_.Bytes();
  }
  Bytes Expected() const { return Bytes(bytes_.begin() + static_cast<std::ptrdiff_t>(historySize_), bytes_.end()); }

 private:
  ImplodeWriter writer_;
  Bytes bytes_;
  std::size_t historySize_;
};

struct Decoded {
  ExplodeStatus status;
  Bytes output;
};

class ExplodeTest : public ::testing::Test {
 protected:
  Decoded Decode(const Bytes& stream) {
    WriteBytes(in_, stream);
    const ExplodeStatus status = Explode(in_.c_str(), out_.c_str());
    return {status, ReadBytes(out_)};
  }

  // Each cut of the stream between the two sizes stops with status Damaged,
  // having written a part of the whole output from its start.
  void ExpectCutsStopEarly(const Bytes& stream, const Bytes& whole, std::size_t from, std::size_t to) {
    for (std::size_t cut = from; cut < to; ++cut) {
      SCOPED_TRACE(testing::Message() << "cut to " << cut << " bytes");
      const Decoded decoded = Decode(Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut)));
      ASSERT_EQ(decoded.status, ExplodeStatus::Damaged);
      ASSERT_LE(decoded.output.size(), whole.size());
      ASSERT_TRUE(std::equal(decoded.output.begin(), decoded.output.end(), whole.begin()));
    }
  }

  // Sets the whole window to known bytes, the model's as well.
  void FillWindow(const Bytes& bytes) {
    StreamBuilder stream(6);
    stream.Literals(bytes);
    const Decoded decoded = Decode(stream.End());
    ASSERT_EQ(decoded.status, ExplodeStatus::Done);
    model_.Keep(decoded.output, 6);
  }

  TempDir dir_;
  std::string in_ = dir_.File("in.imp");
  std::string out_ = dir_.File("out.bin");
  std::mt19937 random_{20240611};
  Model model_;
};

Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST_F(ExplodeTest, DecodesTheFormatsExamples) {
  const struct {
    Bytes stream;
    std::string text;
  } cases[] = {
      {{0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F}, "AIAIAIAIAIAIA"},
      {{0x00, 0x04, 0x82, 0x02, 0xFE, 0x01}, "A"},
      {{0x00, 0x04, 0x01, 0xFF}, ""},
  };
  for (const auto& c : cases) {
    WriteBytes(out_, AsBytes("old output"));
    WriteBytes(in_, c.stream);
    EXPECT_EQ(ExplodeFile(in_.c_str(), out_.c_str()), 1);
    EXPECT_EQ(ReadBytes(out_), AsBytes(c.text));
  }
}

TEST_F(ExplodeTest, OurWriterMakesTheExampleStream) {
  ImplodeWriter writer(0, 4);
  writer.Literal('A');
  writer.Literal('I');
  writer.Copy(11, 1);
  writer.End();
  EXPECT_EQ(writer.Bytes(), (Bytes{0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F}));
}

TEST_F(ExplodeTest, RejectsHeadersItDoesNotReadAndLeavesAnEmptyOutput) {
  std::vector<std::array<std::uint8_t, 2>> headers = {{1, 4}, {1, 0}, {2, 6}, {255, 6}};
  for (int code = 7; code <= 255; ++code) headers.push_back({0, static_cast<std::uint8_t>(code)});
  for (const auto& header : headers) {
    SCOPED_TRACE(testing::Message() << "literal mode " << int{header[0]} << ", dictionary code " << int{header[1]});
    WriteBytes(out_, AsBytes("old output"));
    const Decoded decoded = Decode({header[0], header[1], 0x01, 0xFF});
    EXPECT_EQ(decoded.status, ExplodeStatus::NotImplode);
    EXPECT_TRUE(decoded.output.empty());
  }
  EXPECT_EQ(ExplodeFile(in_.c_str(), out_.c_str()), 0);
}

TEST_F(ExplodeTest, CopiesReachBackAcrossTheWrapOfTheWindow) {
  for (int code : {4, 5, 6}) {
    SCOPED_TRACE(testing::Message() << "dictionary code " << code);
    const int size = WindowSize(code);
    StreamBuilder stream(code);
    // After size + 5 bytes the last byte sits at window index 4: a distance of
    // 6 starts the copy at index size - 2 and runs on through index 0.
    stream.Literals(RandomBytes(static_cast<std::size_t>(size) + 5, random_));
    stream.Copy(10, 6).Copy(518, size - 1).Copy(3, size - 1).Copy(2, 255).Copy(300, size / 2 + 7);
    const Decoded decoded = Decode(stream.End());
    EXPECT_EQ(decoded.status, ExplodeStatus::Done);
    EXPECT_EQ(decoded.output, stream.Expected());
  }
}

TEST_F(ExplodeTest, CopyOfLengthTwoTakesTwoLowDistanceBits) {
  // With code 6 a longer copy takes 6 low bits; a copy of length 2 only 2, so
  // the items after it decode right only if exactly 2 were taken.
  StreamBuilder stream(6);
  stream.Literals(RandomBytes(300, random_)).Copy(2, 255).Copy(2, 3).Literals({'x'}).Copy(2, 0).Copy(40, 299);
  const Decoded decoded = Decode(stream.End());
  EXPECT_EQ(decoded.status, ExplodeStatus::Done);
  EXPECT_EQ(decoded.output, stream.Expected());
}

TEST_F(ExplodeTest, CopyOfLengthTwoBeyondTheWindowIsRejected) {
  const struct {
    int code;
    int distance;
    bool inWindow;
  } cases[] = {{0, 63, true}, {0, 64, false}, {0, 255, false}, {1, 127, true}, {1, 128, false}, {2, 255, true}};
  // The copy last (decoded with care near the input's end), or with literals
  // after it (decoded on the fast path).
  for (const auto& c : cases) {
    for (const std::size_t literalsAfter : {0u, 12u}) {
      SCOPED_TRACE(testing::Message() << "dictionary code " << c.code << ", distance " << c.distance << ", "
                                      << literalsAfter << " literals after");
      const Bytes before = RandomBytes(300, random_);
      ImplodeWriter writer(0, c.code);
      for (std::uint8_t byte : before) writer.Literal(byte);
      writer.Copy(2, c.distance);
      for (std::size_t k = 0; k < literalsAfter; ++k) writer.Literal('a');
      writer.End();
      const Decoded decoded = Decode(writer.Bytes());
      if (c.inWindow) {
        EXPECT_EQ(decoded.status, ExplodeStatus::Done);
        Bytes expected = before;
        expected.push_back(before[before.size() - 1 - static_cast<std::size_t>(c.distance)]);
        expected.push_back(before[before.size() - static_cast<std::size_t>(c.distance)]);
        expected.insert(expected.end(), literalsAfter, 'a');
        EXPECT_EQ(decoded.output, expected);
      } else {
        EXPECT_EQ(decoded.status, ExplodeStatus::Damaged);
        EXPECT_EQ(decoded.output, before);
      }
    }
  }
}

TEST_F(ExplodeTest, OverlappingCopiesRepeatTheirFirstBytes) {
  EXPECT_EQ(Decode(StreamBuilder(4).Literals({'A'}).Copy(10, 0).End()).output, AsBytes("AAAAAAAAAAA"));
  EXPECT_EQ(Decode(StreamBuilder(4).Literals(AsBytes("abc")).Copy(9, 2).End()).output, AsBytes("abcabcabcabc"));
  // Periods on both sides of 16 bytes, and copies longer than many periods.
  for (int distance : {1, 5, 14, 15, 16, 17, 31, 32, 100}) {
    SCOPED_TRACE(testing::Message() << "distance " << distance);
    StreamBuilder stream(6);
    stream.Literals(RandomBytes(static_cast<std::size_t>(distance) + 1, random_)).Copy(518, distance).Copy(77, distance);
    EXPECT_EQ(Decode(stream.End()).output, stream.Expected());
  }
}

TEST_F(ExplodeTest, WritesOutputsOfEveryLengthWhole) {
  for (std::size_t size : {1u, 4095u, 4096u, 4097u, 8191u, 8192u, 8193u, 12288u, 50001u}) {
    SCOPED_TRACE(testing::Message() << size << " bytes");
    StreamBuilder stream(6);
    stream.Literals(RandomBytes(std::min<std::size_t>(size, 100), random_));
    std::uniform_int_distribution<int> distance(0, 99);
    while (stream.Produced() < size) {
      stream.Copy(static_cast<int>(std::min<std::size_t>(size - stream.Produced(), 2 + random_() % 517)), distance(random_));
    }
    const Decoded decoded = Decode(stream.End());
    EXPECT_EQ(decoded.status, ExplodeStatus::Done);
    EXPECT_EQ(decoded.output, stream.Expected());
  }
}

TEST_F(ExplodeTest, ReadsTheInputBlockByBlock) {
  // Literals take 9 bits: 14560 of them after the header, then the end code,
  // take 131072 bits, so the stream's last bit ends the first block exactly.
  StreamBuilder exact(6);
  exact.Literals(RandomBytes(14560, random_));
  Bytes stream = exact.End();
  ASSERT_EQ(stream.size(), kBlockBytes);
  Decoded decoded = Decode(stream);
  EXPECT_EQ(decoded.status, ExplodeStatus::Done);
  EXPECT_EQ(decoded.output, exact.Expected());

  // A stream of several blocks, its bits running on across each boundary.
  const Bytes data = RandomBytes(60000, random_);
  stream = ImplodeCompress(data, 6);
  ASSERT_GT(stream.size(), 3 * kBlockBytes);
  decoded = Decode(stream);
  EXPECT_EQ(decoded.status, ExplodeStatus::Done);
  EXPECT_EQ(decoded.output, data);
}

TEST_F(ExplodeTest, StreamCutAnywhereStopsWithTheBytesDecodedSoFar) {
  Bytes data = AsBytes("Score history, turn by turn: ");
  for (int turn = 0; turn < 40; ++turn) data.push_back(static_cast<std::uint8_t>(turn * 7));
  const Bytes small = ImplodeCompress(data, 2);
  ExpectCutsStopEarly(small, data, 0, small.size());

  const Bytes large = RandomBytes(20000, random_);
  const Bytes stream = ImplodeCompress(large, 6);
  ExpectCutsStopEarly(stream, large, kBlockBytes - 8, kBlockBytes + 8);
  ExpectCutsStopEarly(stream, large, stream.size() - 8, stream.size());
}

TEST_F(ExplodeTest, WindowCarriesOverToTheNextCallHoweverTheStreamEnded) {
  // A stream with code 6, whole or cut short, short or longer than the
  // decoder's output blocks, leaves its output in the window: byte i at
  // window index i modulo 4096.
  const struct {
    const char* name;
    std::size_t bytes;
    std::size_t cutBytes;
    ExplodeStatus status;
  } ends[] = {{"end code", 5000, 0, ExplodeStatus::Done},
              {"cut short", 5000, 3, ExplodeStatus::Damaged},
              {"long, end code", 300001, 0, ExplodeStatus::Done}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.name);
    Bytes stream = StreamBuilder(6).Literals(RandomBytes(end.bytes, random_)).End();
    stream.resize(stream.size() - end.cutBytes);
    const Decoded first = Decode(stream);
    ASSERT_EQ(first.status, end.status);
    ASSERT_GT(first.output.size(), 4096u + 518u);
    model_.Keep(first.output, 6);

    // With code 4 the window is indices 0..1023, oldest first: a copy from
    // 1024 places back starts at index 0.
    StreamBuilder next(4, model_.History(4));
    next.Copy(518, 1023).Copy(5, 0);
    EXPECT_EQ(Decode(next.End()).output, next.Expected());
  }
}

// ExplodeStream stops as soon as the output would pass its limit: it writes
// nothing past the limit and reads no further than it decoded.
TEST_F(ExplodeTest, StopsAtTheOutputLimit) {
  // A long copy and short ones in turn: 1.5 MB of output from 4 input blocks.
  StreamBuilder builder(6);
  builder.Literals(RandomBytes(10, random_));
  while (builder.Produced() < 1500000) {
    builder.Copy(518, 0);
    for (int i = 0; i < 20; ++i) builder.Copy(3, 7);
  }
  const Bytes stream = builder.End();
  const Bytes whole = builder.Expected();
  ASSERT_GT(stream.size(), 3 * kBlockBytes);
  WriteBytes(in_, stream);

  const struct {
    std::int64_t limit;
    ExplodeStatus status;
  } cases[] = {
      {static_cast<std::int64_t>(whole.size()), ExplodeStatus::Done},
      {static_cast<std::int64_t>(whole.size()) - 1, ExplodeStatus::TooLong},
      {100000, ExplodeStatus::TooLong},
      {4096, ExplodeStatus::TooLong},
      {0, ExplodeStatus::TooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit);
    std::FILE* input = std::fopen(in_.c_str(), "rb");
    std::FILE* output = std::fopen(out_.c_str(), "wb");
    ASSERT_TRUE(input && output);
    EXPECT_EQ(ExplodeStream(input, output, c.limit), c.status);
    const long inputRead = std::ftell(input);
    std::fclose(input);
    std::fclose(output);
    const Bytes written = ReadBytes(out_);
    EXPECT_LE(static_cast<std::int64_t>(written.size()), c.limit);
    EXPECT_TRUE(std::equal(written.begin(), written.end(), whole.begin()));
    if (c.status == ExplodeStatus::Done) {
      EXPECT_EQ(written, whole);
    } else if (c.limit <= 100000) {
      EXPECT_LE(inputRead, static_cast<long>(kBlockBytes)) << "read on past the limit";
    }
  }
}

// Random streams of literals and copies of every length code and distance,
// with every dictionary code one after another, many of them reaching back
// into the window that the calls before them left.
TEST_F(ExplodeTest, RandomStreamsDecodeAsTheModelSays) {
  FillWindow(RandomBytes(kWindowCapacity, random_));
  std::uniform_int_distribution<int> itemCount(0, 40);
  std::uniform_int_distribution<int> lengthBits(1, 9);
  for (int round = 0; round < 60; ++round) {
    for (int code = 0; code <= 6; ++code) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", dictionary code " << code);
      StreamBuilder stream(code, model_.History(code));
      const int items = round % 10 == 9 ? 3000 : itemCount(random_);
      for (int item = 0; item < items; ++item) {
        if (random_() % 3 == 0) {
          stream.Literals(RandomBytes(1 + random_() % 4, random_));
          continue;
        }
        const int length = std::min(518, 2 + static_cast<int>(random_() % (1u << lengthBits(random_))));
        const int reach = length == 2 ? std::min(256, WindowSize(code)) : WindowSize(code);
        stream.Copy(length, static_cast<int>(random_() % static_cast<unsigned>(reach)));
      }
      const Decoded decoded = Decode(stream.End());
      ASSERT_EQ(decoded.status, ExplodeStatus::Done);
      ASSERT_EQ(decoded.output, stream.Expected());
      model_.Keep(decoded.output, code);
    }
  }
}

// An output that hands the decoder rooms of its own choosing: just the room
// asked for and some random bytes more, a new buffer each time (as a
// mapping that is made anew), keeping all the bytes, or the same buffer,
// keeping only the last `keep` (as a file written block by block).
class ChoosyOutput final : public ExplodeOutput {
 public:
  ChoosyOutput(bool keepsAll, std::mt19937& random) : keepsAll_(keepsAll), random_(random) {}

  bool MakeRoom(Buffer& buffer, std::size_t keep, std::size_t least, std::size_t most) override {
    EXPECT_GE(most, least);
    const std::size_t room = std::min(most, least + random_() % 100);
    if (!keepsAll_ && buffer.filled > keep) {
      written_.insert(written_.end(), buffer.bytes, buffer.bytes + buffer.filled - keep);
      std::memmove(buffer.bytes, buffer.bytes + buffer.filled - keep, keep);
      buffer.filled = keep;
    }
    // Bytes that are not the output's, where the decoder must not look.
    auto next = std::make_unique<Bytes>(buffer.filled + room, 0xEE);
    if (buffer.filled > 0) std::memcpy(next->data(), buffer.bytes, buffer.filled);
    buffers_.push_back(std::move(next));
    buffer = {buffers_.back()->data(), buffer.filled, buffers_.back()->size()};
    return true;
  }

  bool Finish(const Buffer& buffer) override {
    written_.insert(written_.end(), buffer.bytes, buffer.bytes + buffer.filled);
    return true;
  }

  const Bytes& Written() const { return written_; }

 private:
  bool keepsAll_;
  std::mt19937& random_;
  std::vector<std::unique_ptr<Bytes>> buffers_;
  Bytes written_;
};

// The same streams and the same window give the same bytes and status from
// a file into a file, from memory into memory, and into outputs that give
// the least room they may, move their buffer or drop all but the last bytes.
TEST_F(ExplodeTest, EveryWayInAndOutDecodesAlike) {
  const Bytes window = RandomBytes(kWindowCapacity, random_);
  std::vector<Bytes> streams = {{0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F}, {0x00, 0x04, 0x01, 0xFF},
                                {0x01, 0x04, 0x01, 0xFF}, {0x00}};
  for (int code = 0; code <= 6; ++code) {
    StreamBuilder stream(code, Bytes(window.begin(), window.begin() + WindowSize(code)));
    stream.Copy(7, std::min(63, WindowSize(code) - 1));  // from the window
    stream.Literals(RandomBytes(40, random_));
    for (int item = 0; item < 2000; ++item) {
      const int length = 2 + static_cast<int>(random_() % (item % 7 == 0 ? 517 : 30));
      stream.Copy(length, static_cast<int>(random_() % static_cast<unsigned>(length == 2 ? 64 : WindowSize(code))));
      if (item % 3 == 0) stream.Literals(RandomBytes(1 + random_() % 3, random_));
    }
    const Bytes whole = stream.End();
    streams.push_back(whole);
    streams.push_back(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)));
  }
  for (std::size_t i = 0; i < streams.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "stream " << i);
    FillWindow(window);
    const Decoded fromFile = Decode(streams[i]);

    FillWindow(window);
    Bytes memory(fromFile.output.size() + kExplodeOverrun);
    std::size_t produced = 0;
    EXPECT_EQ(ExplodeMemory(streams[i], memory, &produced), fromFile.status);
    if (fromFile.status == ExplodeStatus::Done || fromFile.status == ExplodeStatus::Damaged) {
      EXPECT_EQ(Bytes(memory.begin(), memory.begin() + static_cast<std::ptrdiff_t>(produced)), fromFile.output);
      if (!fromFile.output.empty()) {
        // One byte less room is too little.
        FillWindow(window);
        memory.pop_back();
        EXPECT_EQ(ExplodeMemory(streams[i], memory, &produced), ExplodeStatus::TooLong);
      }
    }

    for (const bool keepsAll : {true, false}) {
      FillWindow(window);
      WriteBytes(in_, streams[i]);
      ChoosyOutput output(keepsAll, random_);
      std::FILE* input = std::fopen(in_.c_str(), "rb");
      ASSERT_NE(input, nullptr);
      EXPECT_EQ(ExplodeStream(input, output, INT64_MAX), fromFile.status) << keepsAll;
      std::fclose(input);
      if (fromFile.status == ExplodeStatus::Done || fromFile.status == ExplodeStatus::Damaged) {
        EXPECT_EQ(output.Written(), fromFile.output) << keepsAll;
      }
    }
  }
}

TEST_F(ExplodeTest, MissingInputLeavesTheOutputUntouched) {
  const std::string missing = dir_.File("missing.imp");
  WriteBytes(out_, AsBytes("keep me"));
  EXPECT_EQ(Explode(missing.c_str(), out_.c_str()), ExplodeStatus::CannotOpenInput);
  EXPECT_EQ(ReadBytes(out_), AsBytes("keep me"));
  const std::string notThere = dir_.File("not-there.bin");
  EXPECT_EQ(ExplodeFile(missing.c_str(), notThere.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(notThere));
}

TEST_F(ExplodeTest, FailedWritesAreReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full, whose writes fail, on this system";
  // A short output fails when the stream is closed, a long one at its first block.
  for (std::size_t size : {10u, 20000u}) {
    SCOPED_TRACE(testing::Message() << size << " bytes");
    StreamBuilder stream(6);
    stream.Literals({'x'});
    while (stream.Produced() < size) stream.Copy(static_cast<int>(std::min<std::size_t>(518, size - stream.Produced())), 0);
    WriteBytes(in_, stream.End());
    EXPECT_EQ(Explode(in_.c_str(), "/dev/full"), ExplodeStatus::CannotWriteOutput);
    EXPECT_EQ(ExplodeFile(in_.c_str(), "/dev/full"), 0);
  }
}

// Decoding stops at the first block that cannot be written: the input is
// read no further than a block or two past it.
TEST_F(ExplodeTest, AFailedWriteStopsTheReading) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full, whose writes fail, on this system";
  std::mt19937 random(7);
  StreamBuilder stream(6);
  stream.Literals(RandomBytes(1 << 20, random));
  WriteBytes(in_, stream.End());
  std::FILE* input = std::fopen(in_.c_str(), "rb");
  std::FILE* output = std::fopen("/dev/full", "wb");
  ASSERT_NE(input, nullptr);
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(ExplodeStream(input, output, INT64_MAX), ExplodeStatus::CannotWriteOutput);
  EXPECT_LT(std::ftell(input), 256 << 10);  // of 1.1 MiB
  std::fclose(input);
  std::fclose(output);
}

TEST_F(ExplodeTest, EveryOutcomeClosesTheFilesItOpened) {
  if (OpenFileCount() < 0) GTEST_SKIP() << "this system does not list a process's open files in /proc/self/fd";
  WriteBytes(in_, {0x00, 0x04, 0x82, 0x02, 0xFE, 0x01});
  const std::string damaged = dir_.File("damaged.imp");
  WriteBytes(damaged, {0x00, 0x04, 0x82});
  const std::string rejected = dir_.File("rejected.imp");
  WriteBytes(rejected, {0x01, 0x04, 0x01, 0xFF});
  const std::string missing = dir_.File("missing.imp");
  const std::string outputInMissingFolder = dir_.File("no-such-folder/out.bin");
  const struct {
    std::string in;
    std::string out;
    ExplodeStatus status;
  } cases[] = {
      {in_, out_, ExplodeStatus::Done},
      {damaged, out_, ExplodeStatus::Damaged},
      {rejected, out_, ExplodeStatus::NotImplode},
      {missing, out_, ExplodeStatus::CannotOpenInput},
      {in_, outputInMissingFolder, ExplodeStatus::CannotOpenOutput},
      {in_, dir_.File(""), ExplodeStatus::CannotOpenOutput},  // a folder
      {in_, "/dev/full", ExplodeStatus::CannotWriteOutput},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in + " -> " + c.out);
    const int openBefore = OpenFileCount();
    EXPECT_EQ(Explode(c.in.c_str(), c.out.c_str()), c.status);
    EXPECT_EQ(OpenFileCount(), openBefore);
  }
}

TEST(ImplodeRoundTrip, EveryDictionaryCodeGivesBackTheData) {
  std::mt19937 random(7);
  Bytes text;
  for (int i = 0; i < 400; ++i) {
    const std::string line = "turn " + std::to_string(i) + ": score " + std::to_string(i * 37 % 1000) + "\n";
    text.insert(text.end(), line.begin(), line.end());
  }
  Bytes runs(30000, 0);
  for (std::size_t i = 0; i < runs.size(); i += 1 + random() % 700) runs[i] = static_cast<std::uint8_t>(random());
  const struct {
    const char* name;
    Bytes data;
    bool compresses;
  } kinds[] = {
      {"empty", {}, false},
      {"random bytes", RandomBytes(20000, random), false},
      {"four letters", RandomBytes(20000, random, 4), true},
      {"text", text, true},
      {"zero runs", runs, true},
  };
  TempDir dir;
  const std::string in = dir.File("in.imp");
  const std::string out = dir.File("out.bin");
  for (int code = 0; code <= 6; ++code) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE(testing::Message() << kind.name << ", dictionary code " << code);
      const Bytes stream = ImplodeCompress(kind.data, code);
      if (kind.compresses) {
        EXPECT_LT(stream.size(), kind.data.size() / 2);
      }
      WriteBytes(in, stream);
      EXPECT_EQ(Explode(in.c_str(), out.c_str()), ExplodeStatus::Done);
      EXPECT_EQ(ReadBytes(out), kind.data);
    }
  }
}

// ---------------------------------------------------------------------------
// Real files of the game, in ../shared/fixtures beside the project.

std::filesystem::path FixturesFolder() {
  return std::filesystem::path(TALLYSCOPE_SOURCE_DIR) / ".." / "shared" / "fixtures";
}

class RealFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(FixturesFolder())) {
      GTEST_SKIP() << "no folder of the game's files at " << FixturesFolder() << " (../shared/fixtures beside the project)";
    }
  }
  std::string Fixture(const char* name) const { return (FixturesFolder() / name).string(); }
  TempDir dir_;
  std::string out_ = dir_.File("out.bin");
};

TEST_F(RealFilesTest, ScenarioStreamsDecodeToTheirKnownBytes) {
  const struct {
    const char* file;
    std::size_t size;
    const char* sha256;
  } cases[] = {
      {"scenario-rome.biq", 349496, "4258f803c8fd919882fda187a298652d737b955fe9b16a41ab744f0254abb53e"},
      {"scenario-demo.biq", 597522, "fede050e6c4ee609a617efdf3c05466f3fa5166b67cd37a52e021eee6306cd6f"},
      {"scenario-earth.bic", 136816, "4263bf55a8da5868da450d7461480f2e4d1c49de277839cfafe9fe30586cd236"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Explode(Fixture(c.file).c_str(), out_.c_str()), ExplodeStatus::Done);
    const Bytes output = ReadBytes(out_);
    EXPECT_EQ(output.size(), c.size);
    EXPECT_EQ(Sha256Hex(output), c.sha256);
  }
}

TEST_F(RealFilesTest, SaveRoundTripsThroughOurEncoder) {
  const Bytes save = ReadBytes(Fixture("game-259-turns.SAV"));
  const std::string in = dir_.File("save.imp");
  WriteBytes(in, ImplodeCompress(save, 6));
  EXPECT_EQ(Explode(in.c_str(), out_.c_str()), ExplodeStatus::Done);
  EXPECT_TRUE(ReadBytes(out_) == save);
}

}  // namespace
