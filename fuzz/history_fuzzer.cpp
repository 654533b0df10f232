// libFuzzer target: arbitrary bytes as a save image for the history reader.
// Besides the sanitizers' checks, it checks what the reader promises: at most
// one record per slot is read, the slots past the records read are 0, the
// records handed out are those read, a history cut short has fewer than 541
// records, and the players' series come in ascending player number with
// nothing past the records read. The players' names are read from the same
// bytes, and each must be one that can be shown.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "save/history/civilization_names.h"
#include "save/history/history.h"
#include "save/history/player_series.h"
#include "tests/support/load_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > INT32_MAX) return 0;
  SeriesSlots series;
  series.fill(-1);
  HistoryRecords history;
  const std::optional<int> read = ReadHistory(series, data, static_cast<std::int32_t>(size), &history);
  if (!read) return 0;  // no memory for the record table
  if (*read < 0 || *read > kScoreSlots) std::abort();
  for (int i = *read; i < kScoreSlots; ++i) {
    if (series[i] != 0) std::abort();
  }
  if (history.Read().size() != static_cast<std::size_t>(*read)) std::abort();
  // Cut short only below the rows there are.
  if (history.cutShort && *read >= kScoreSlots) std::abort();

  const std::vector<PlayerSeries> players = ReadPlayerSeries(history.Read());
  for (std::size_t k = 0; k < players.size(); ++k) {
    if (k > 0 && players[k].Player <= players[k - 1].Player) std::abort();
    for (int i = *read; i < kScoreSlots; ++i) {
      if (players[k].Recorded.score[i] != 0) std::abort();
    }
  }

  const CivilizationNames names = ReadCivilizationNames(data, static_cast<std::int32_t>(size));
  for (std::int32_t player = 0; player < 256; ++player) {
    if (!IsShowableName(names.Of(player))) std::abort();
  }
  return 0;
}
