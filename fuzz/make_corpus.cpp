// make-fuzz-corpus FOLDER: writes the seed corpora of the fuzz targets into
// FOLDER/explode, FOLDER/history and FOLDER/load, made with our own encoder
// and image builders. The corpora kept in fuzz/corpus/ are its output.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/implode_encoder.h"
#include "tests/support/save_images.h"

namespace {

namespace fs = std::filesystem;

// Collects write failures instead of stopping at them: written_ only ever turns false, so one look
// at Written() after the last Add covers every file of the folder.
class Corpus {
 public:
  // The body uses folder_, as the parameter has been moved from by then. A folder that cannot be
  // made throws here and does not show in Written().
  explicit Corpus(fs::path folder) : folder_(std::move(folder)) { fs::create_directories(folder_); }

  void Add(const std::string& name, const Bytes& bytes) {
    // A seed of the same name is replaced, while files left under other names stay in the folder.
    std::ofstream file(folder_ / name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The flush pushes buffered bytes out, so that a full disk is noticed here; a file that never
    // opened fails the same test.
    if (!file.flush()) written_ = false;
  }

  bool Written() const { return written_; }

 private:
  fs::path folder_;
  bool written_ = true;
};

// A length past the end gives the whole of the bytes.
Bytes Cut(const Bytes& bytes, std::size_t length) { return Bytes(bytes.begin(), bytes.begin() + std::min(length, bytes.size())); }

void Put32(Bytes& bytes, std::int32_t value) {
  // Lowest byte first. The shift works on the unsigned value, so negative numbers come out in
  // two's complement: -2 becomes FE FF FF FF.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

// Lines of numbers: text with many short repeats.
Bytes ScoreLines(int lines) {
  std::string text;
  // Scores climb by 37 and wrap below 1000: turn 27 has 999, turn 28 has 36.
  for (int i = 0; i < lines; ++i) text += "turn " + std::to_string(i) + " score " + std::to_string(i * 37 % 1000) + "\n";
  return Bytes(text.begin(), text.end());
}

// Bytes from a fixed pseudo-random sequence, with runs of zeros between.
Bytes MixedBytes(std::size_t size) {
  Bytes bytes(size, 0);
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    // The top four bits choose: 10 of their 16 values store a byte, and the other 6 leave the 0
    // from the constructor.
    if ((state >> 28) < 10) bytes[i] = static_cast<std::uint8_t>(state >> 16);
  }
  return bytes;
}

// A copy of every length (2 to 518), with distances spread over the window.
Bytes EveryCode(int dictionaryCode) {
  ImplodeWriter writer(0, dictionaryCode);
  for (int i = 0; i < 64; ++i) writer.Literal(static_cast<std::uint8_t>(i * 5));
  // Code 0 gives a window of 64 bytes, code 6 one of 4096.
  const int window = 64 << dictionaryCode;
  for (int length = 2; length <= 518; ++length) {
    // The format gives a two-byte copy only 2 low distance bits beside its 64 distance codes, so
    // it reaches 64 * 4 = 256 at most, however large the window.
    const int reach = length == 2 ? std::min(256, window) : window;
    writer.Copy(length, (length * 97) % reach);
  }
  writer.End();
  return writer.Bytes();
}

// A turn record with `entries` entries whose C values count up from `score`.
Bytes Record(int entries, std::int32_t score) {
  // The entry count goes into a single byte, so `entries` must stay below 256. A record takes 8 +
  // 16 * entries + 4 bytes: 44 for two entries, 12 for none.
  Bytes record = {0x01, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(entries), 0x00, 0x00, 0x00};
  for (int j = 0; j < entries; ++j) record.insert(record.end(), {static_cast<std::uint8_t>(j), 0xCD, 0xAB, 0x00});
  for (int j = 0; j < entries; ++j) Put32(record, -j);                // B
  for (int j = 0; j < entries; ++j) Put32(record, score + j);         // C
  for (int j = 0; j < entries; ++j) Put32(record, 1000 * j);          // D
  Put32(record, 0);
  return record;
}

// "C", filler up to the marker at 100, the count, and the records; one byte after.
Bytes HistoryImage(int count, const std::vector<Bytes>& records) {
  Bytes image = {'C', 'I', 'V', '3'};
  image.resize(100, 0x11);
  // The count is stored low byte first and just as given; it need not match the records, which
  // lets seeds claim more than they hold.
  image.insert(image.end(), {'H', 'I', 'S', 'T', static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)});
  // Zeros fill bytes 106 to 115, so the first record starts at 116.
  image.resize(116, 0);
  for (const Bytes& record : records) image.insert(image.end(), record.begin(), record.end());
  image.push_back(0);
  return image;
}

// Players' sections as short as they can be, for players 0 to 8, and a race
// list of nine: standard keys with nouns of their own, localised or missing,
// and a mod's own races.
Bytes NamedSections() {
  Bytes sections = RaceList({{"RACE_BARBARIANS", "Barbarians"},
                             {"RACE_EGYPTIANS", "Ptolemaics"},
                             {"RACE_Mongols", "\xC3\xC9\xB9\xC5"},
                             {"RACE_CHINESE", ""},
                             {"RACE_MEXICAS", "Mexicas \xE9"},
                             {"RACE_NOBODY", ""},
                             {"RACE_HOLY", "Holy \"Roman\", Empire"},
                             {"RACE_X", "\x81\x8D\x8F\x90\x9D"},
                             {"RACE_BYZANTINES", std::string(40, 'B')}});
  const Bytes players = LeaderSections({0, 1, 2, 3, 4, 5, 6, 7, 8}, 8);
  sections.insert(sections.end(), players.begin(), players.end());
  return sections;
}

void WriteExplodeSeeds(Corpus& corpus) {
  corpus.Add("example-aiai", {0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F});
  corpus.Add("example-a", {0x00, 0x04, 0x82, 0x02, 0xFE, 0x01});
  corpus.Add("header-and-end", {0x00, 0x04, 0x01, 0xFF});
  for (int code = 0; code <= 6; ++code) {
    const std::string suffix = "-code" + std::to_string(code);
    corpus.Add("lines" + suffix, ImplodeCompress(ScoreLines(60), code));
    corpus.Add("every-length" + suffix, EveryCode(code));
  }
  const Bytes blocks = ImplodeCompress(MixedBytes(30000), 6);  // more than one 16384-byte input block
  corpus.Add("blocks-code6", blocks);
  // Breaks off 6 bytes into the second 16384-byte input block, so the input ends soon after a
  // block boundary.
  corpus.Add("cut-code6", Cut(blocks, 16390));
}

void WriteHistorySeeds(Corpus& corpus) {
  const Bytes three = HistoryImage(3, {Record(2, 500), Record(2, 650), Record(2, 800)});
  corpus.Add("three-records", three);
  // Drops the byte that HistoryImage puts after the records, so the third record's last byte is
  // also the image's last.
  corpus.Add("last-record-ends-at-end", Cut(three, three.size() - 1));
  corpus.Add("count-above-records", HistoryImage(5, {Record(2, 500), Record(2, 650), Record(2, 800)}));
  // The middle record has no entries and is 12 bytes long, so the third is found only if a
  // record's size follows its own count.
  corpus.Add("no-entries-between", HistoryImage(3, {Record(1, 10), Record(0, 0), Record(1, 30)}));
  corpus.Add("forty-entries", HistoryImage(2, {Record(40, 123), Record(33, 456)}));
  corpus.Add("rising-40", SaveImage(RisingScores(40, 100, 25)));
  corpus.Add("count-above-slots", SaveImage(RisingScores(560, -50, 7)));
  // The image ends with the marker, leaving no room for a count; the next seed has one of the
  // count's two bytes.
  corpus.Add("marker-in-last-bytes", {'C', 'x', 'x', 'H', 'I', 'S', 'T'});
  corpus.Add("count-cut-off", {'C', 'x', 'H', 'I', 'S', 'T', 0x03});
  corpus.Add("no-marker", Bytes(64, 'C'));
  // The two histories differ in count and in scores (7 against 8 and 9), so what is read tells
  // which marker was taken.
  Bytes twoMarkers = HistoryImage(1, {Record(1, 7)});
  const Bytes second = HistoryImage(2, {Record(1, 8), Record(1, 9)});
  twoMarkers.insert(twoMarkers.end(), second.begin(), second.end());
  corpus.Add("two-markers", twoMarkers);
  const Bytes named = SaveImageOfRecords({{{1, 10}, {2, 20}}}, NamedSections());
  corpus.Add("named-players", named);
  corpus.Add("named-players-cut", Cut(named, named.size() / 2));
}

void WriteLoadSeeds(Corpus& corpus) {
  const Bytes save = SaveImage(RisingScores(60, 10, 33));
  corpus.Add("plain-save", save);
  for (int code = 4; code <= 6; ++code) corpus.Add("save-code" + std::to_string(code), ImplodeCompress(save, code));
  // 560 records are more than the history has slots for.
  const Bytes longSave = ImplodeCompress(SaveImage(RisingScores(560, 0, 51)), 6);
  corpus.Add("save-count-above-slots", longSave);
  corpus.Add("save-cut", Cut(longSave, longSave.size() / 2));
  // This stream and the next unpack without trouble but hold no history: one image starts with 'C'
  // and has no marker, the other starts with the 't' of "turn".
  corpus.Add("image-without-history", ImplodeCompress(Bytes{'C', 'x', 'y'}, 6));
  corpus.Add("image-not-a-save", ImplodeCompress(ScoreLines(20), 5));
  corpus.Add("stream-of-nothing", {0x00, 0x04, 0x01, 0xFF});
  // One above the highest dictionary code, 6, that the other seeds use.
  corpus.Add("dictionary-code-7", {0x00, 0x07, 0xFF, 0xFF});
  corpus.Add("text", {'h', 'e', 'l', 'l', 'o', '\n'});
  corpus.Add("one-byte-c", {'C'});
  std::vector<TurnRecord> turns;
  // The third pair carries 9, just past the players 0 to 8 that NamedSections writes sections for.
  for (int i = 0; i < 10; ++i) turns.push_back({{1, 10 * i}, {2, 20 * i}, {9, 5 * i}});
  const Bytes named = SaveImageOfRecords(turns, NamedSections());
  corpus.Add("save-named", named);
  corpus.Add("save-named-code6", ImplodeCompress(named, 6));
  corpus.Add("save-standard-names", SaveImageOfRecords(turns, LeaderSections({0, 16, 21, -1, 31, 32}, 8)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make-fuzz-corpus FOLDER\n", stderr);
    return 2;
  }
  const fs::path folder = argv[1];
  Corpus explode(folder / "explode");
  Corpus history(folder / "history");
  Corpus load(folder / "load");
  WriteExplodeSeeds(explode);
  WriteHistorySeeds(history);
  WriteLoadSeeds(load);
  // Looked at only after all three corpora have been tried, so a failure in one does not keep the
  // others from being written, and files already written stay.
  if (!explode.Written() || !history.Written() || !load.Written()) {
    std::fprintf(stderr, "make-fuzz-corpus: cannot write into '%s'\n", argv[1]);
    return 1;
  }
  return 0;
}
