#include "save/history/civilization_names.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "save/history/windows_1252.h"

namespace {

constexpr std::string_view kLeaderMarker = "LEAD";
constexpr std::string_view kRaceMarker = "RACE";
constexpr std::string_view kKeyStart = "RACE_";
constexpr std::int64_t kMostRaces = 64;

// Within a race record, counted from the start of the key.
constexpr std::int64_t kKeySize = 32;
constexpr std::int64_t kNounOffset = 112;
constexpr std::int64_t kNameSize = 40;

struct StandardRace {
  std::string_view key;
  std::string_view noun;
};

// The races of the standard rules, by race index.
constexpr StandardRace kStandardRaces[kPlayerSlots] = {
    {"RACE_BARBARIANS", "Barbarians"},
    {"RACE_ROMANS", "Romans"},
    {"RACE_EGYPTIANS", "Egyptians"},
    {"RACE_GREEKS", "Greeks"},
    {"RACE_BABYLON", "Babylonians"},
    {"RACE_GERMANS", "Germans"},
    {"RACE_RUSSIAN", "Russians"},
    {"RACE_CHINESE", "Chinese"},
    {"RACE_AMERICAN", "Americans"},
    {"RACE_JAPANESE", "Japanese"},
    {"RACE_FRENCH", "French"},
    {"RACE_INDIAN", "Indians"},
    {"RACE_PERSIAN", "Persians"},
    {"RACE_AZTECS", "Aztecs"},
    {"RACE_ZULU", "Zulus"},
    {"RACE_IROQUOIS", "Iroquois"},
    {"RACE_ENGLISH", "English"},
    {"RACE_MONGOLS", "Mongols"},
    {"RACE_SPANISH", "Spanish"},
    {"RACE_VIKINGS", "Vikings"},
    {"RACE_OTTOMANS", "Ottomans"},
    {"RACE_CELTS", "Celts"},
    {"RACE_ARABS", "Arabs"},
    {"RACE_CARTHAGINIANS", "Carthaginians"},
    {"RACE_KOREANS", "Koreans"},
    {"RACE_SUMERIA", "Sumerians"},
    {"RACE_HATTI", "Hittites"},
    {"RACE_DUTCH", "Dutch"},
    {"RACE_PORTUGAL", "Portuguese"},
    {"RACE_BYZANTINES", "Byzantines"},
    {"RACE_INCANS", "Incans"},
    {"RACE_MAYANS", "Mayans"},
};

// The image as bytes that are only ever read within its length.
class Image {
 public:
  Image(const std::uint8_t* data, std::int32_t length)
      : bytes_(reinterpret_cast<const char*>(data), static_cast<std::size_t>(std::max(length, 0))) {}

  std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }
  bool Holds(std::int64_t at, std::int64_t count) const { return at >= 0 && count >= 0 && at + count <= Size(); }

  // The 32-bit value at `at`, or nothing when its bytes are not all inside.
  std::optional<std::int32_t> Int32At(std::int64_t at) const {
    if (!Holds(at, 4)) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(at + i)]);
    return static_cast<std::int32_t>(value);
  }

  // The offset of the first `marker` at or after `from`, or -1.
  std::int64_t Find(std::string_view marker, std::int64_t from) const {
    const std::size_t at = bytes_.find(marker, static_cast<std::size_t>(from));
    return at == std::string_view::npos ? -1 : static_cast<std::int64_t>(at);
  }

  std::string_view Bytes(std::int64_t at, std::int64_t count) const {
    return bytes_.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
  }

 private:
  std::string_view bytes_;
};

// A NUL-padded text: its bytes up to the first NUL.
std::string_view PaddedText(std::string_view field) { return field.substr(0, field.find('\0')); }

bool IsPlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<std::uint8_t>(c) < 0x80; });
}

bool SameKey(std::string_view a, std::string_view b) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return upper(x) == upper(y);
         });
}

// The race index of each player slot, as p's first "LEAD" section gives
// it; -1 where there is no section, it gives no civilisation or it does
// not fit.
std::array<std::int32_t, kPlayerSlots> RaceOfEachPlayer(const Image& image) {
  std::array<std::int32_t, kPlayerSlots> races;
  races.fill(-1);
  std::array<bool, kPlayerSlots> found{};
  int left = kPlayerSlots;
  for (std::int64_t at = image.Find(kLeaderMarker, 0); at >= 0 && left > 0;
       at = image.Find(kLeaderMarker, at + 1)) {
    const std::optional<std::int32_t> player = image.Int32At(at + 8);
    if (!player || *player < 0 || *player >= kPlayerSlots || found[*player]) continue;
    found[*player] = true;
    --left;
    // Room for the player and race indices, all inside the image.
    const std::optional<std::int32_t> length = image.Int32At(at + 4);
    if (*length < 8 || !image.Holds(at + 8, *length)) continue;
    races[*player] = *image.Int32At(at + 12);
  }
  return races;
}

// The bytes of each record of the race list, in order, as far as they fit
// in the image; nothing when the image holds no race list.
std::optional<std::vector<std::string_view>> RaceRecords(const Image& image) {
  const std::int64_t marker = image.Find(kRaceMarker, 0);
  if (marker < 0) return std::nullopt;
  const std::optional<std::int32_t> count = image.Int32At(marker + 4);
  if (!count || *count < 0 || *count > kMostRaces) return std::nullopt;
  std::vector<std::string_view> records;
  std::int64_t at = marker + 8;
  for (std::int32_t k = 0; k < *count; ++k) {
    const std::optional<std::int32_t> length = image.Int32At(at);
    if (!length || !image.Holds(at + 4, *length)) break;
    records.push_back(image.Bytes(at + 4, *length));
    at += 4 + std::int64_t{*length};
  }
  return records;
}

// Where the record's key starts: its first "RACE_", in any case, as the
// keys themselves are.
std::size_t FindKeyStart(std::string_view record) {
  for (std::size_t at = 0; at + kKeyStart.size() <= record.size(); ++at) {
    if (SameKey(record.substr(at, kKeyStart.size()), kKeyStart)) return at;
  }
  return std::string_view::npos;
}

// The name a race record gives, empty for none.
std::string NameFromRecord(std::string_view record) {
  const std::size_t key = FindKeyStart(record);
  if (key == std::string_view::npos || static_cast<std::int64_t>(record.size() - key) < kNounOffset + kNameSize) {
    return {};
  }
  const std::string_view noun = PaddedText(record.substr(key + kNounOffset, kNameSize));
  if (!noun.empty() && IsPlainAscii(noun)) return std::string(noun);
  const std::string_view keyText = PaddedText(record.substr(key, kKeySize));
  for (const StandardRace& race : kStandardRaces) {
    if (SameKey(keyText, race.key)) return std::string(race.noun);
  }
  return Utf8FromWindows1252(noun);
}

}  // namespace

std::string CivilizationNames::Of(std::int32_t player) const {
  if (player >= 0 && player < kPlayerSlots && !names_[player].empty()) return names_[player];
  return "Player " + std::to_string(player);
}

CivilizationNames ReadCivilizationNames(const std::uint8_t* data, std::int32_t length) {
  const Image image(data, length);
  const std::array<std::int32_t, kPlayerSlots> races = RaceOfEachPlayer(image);
  const std::optional<std::vector<std::string_view>> records = RaceRecords(image);
  std::array<std::string, kPlayerSlots> names;
  for (int p = 0; p < kPlayerSlots; ++p) {
    const std::int32_t race = races[p];
    if (race < 0) continue;
    if (records) {
      if (race < static_cast<std::int64_t>(records->size())) names[p] = NameFromRecord((*records)[race]);
    } else if (race < kPlayerSlots) {
      names[p] = kStandardRaces[race].noun;
    }
  }
  return CivilizationNames(std::move(names));
}
