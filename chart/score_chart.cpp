#include "chart/score_chart.h"

void FillReferenceSlots(SeriesSlots& series, std::int32_t maxScore) {
  if (maxScore <= 0) return;
  // Each step in extended precision and in this order: the last bits of the
  // slots depend on it (K3 in place of a division by 9 among them).
  for (int i = 1; i <= kLastTurn; ++i) {
    const Extended a = i * K1;
    const Extended b = i * K1;
    const Extended p = a * b;
    const Extended q = i * K2;
    Extended s = p + q;
    s = s * maxScore;
    s = s * 25;
    s = s * K3;
    series[i] = TruncToInt32(s);
  }
}
