// libFuzzer target: arbitrary bytes as a save image for the history reader.
// Besides the sanitizers' checks, it checks what the reader promises: at most
// one record per slot is read, and the slots past the records read are 0.
#include <cstdint>
#include <cstdlib>

#include "save/history/history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > INT32_MAX) return 0;
  SeriesSlots series;
  series.fill(-1);
  const std::optional<int> read = ReadHistory(series, data, static_cast<std::int32_t>(size));
  if (!read) return 0;  // no memory for the record table
  if (*read < 0 || *read > kScoreSlots) std::abort();
  for (int i = *read; i < kScoreSlots; ++i) {
    if (series[i] != 0) std::abort();
  }
  return 0;
}
