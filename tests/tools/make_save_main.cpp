// make-save OUT: writes a compressed save with the score history of a made-up
// game of 360 turns: a steady climb, a setback from a long war between turns
// 190 and 250, then growth again, with small ups and downs from turn to turn.
// For the README's screenshot and for trying the window by hand.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <vector>

#include "tests/support/implode_encoder.h"
#include "tests/support/save_images.h"
#include "tests/support/test_files.h"

namespace {

constexpr int kTurns = 360;

std::int32_t ScoreOfTurn(int turn) {
  const double t = static_cast<double>(turn) / kTurns;
  double score = 26000.0 * std::pow(t, 1.2) + 9000.0 * t;
  if (turn > 190 && turn < 250) score -= 8000.0 * std::sin((turn - 190) * 3.14159265358979 / 60.0);  // the war
  score += 400.0 * std::sin(turn * 0.37) + 200.0 * std::sin(turn * 1.9);  // turn-to-turn ups and downs
  return static_cast<std::int32_t>(std::max(score, 0.0));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make-save OUT\n", stderr);
    return 2;
  }
  std::vector<std::int32_t> scores;
  for (int turn = 0; turn < kTurns; ++turn) scores.push_back(ScoreOfTurn(turn));
  try {
    WriteBytes(argv[1], ImplodeCompress(SaveImage(scores), 6));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make-save: %s\n", error.what());
    return 1;
  }
  return 0;
}
