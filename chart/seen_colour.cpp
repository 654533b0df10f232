/*
 * Measures how far apart two colours look by taking each through a sight matrix in linear light
 * and on to CIELAB, where plain distance stands for visible difference. LabSeen converts one
 * colour for one sight; LeastSeenDifference calls it for both colours under each matrix and keeps
 * the smallest distance, which SwatchNeedsOutline holds against its threshold.
 */
#include "chart/seen_colour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

// Linear RGB as seen with each sight.
constexpr std::array<Matrix, 4> kSights = {{
    {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
}};

// An sRGB channel in linear light.
double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Triple LabSeen(Color color, const Matrix& sight) {
  const Triple rgb = {Linear(color.red), Linear(color.green), Linear(color.blue)};
  Triple seen{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t k = 0; k < 3; ++k) seen[i] += sight[i][k] * rgb[k];
    // The matrices can push a saturated colour outside 0..1: full red under the last one gives
    // 1.2555 in the first channel, held at 1.
    seen[i] = std::clamp(seen[i], 0.0, 1.0);
  }
  const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
  const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
  const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
  // The straight branch takes over near black, where the cube root is too steep; for t = 0 it
  // gives 16/116, so black's lightness is exactly 0.
  const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

double LeastSeenDifference(Color a, Color b) {
  double least = INFINITY;
  for (const Matrix& sight : kSights) {
    const Triple seenA = LabSeen(a, sight);
    const Triple seenB = LabSeen(b, sight);
    least = std::min(least, std::hypot(seenA[0] - seenB[0], seenA[1] - seenB[1], seenA[2] - seenB[2]));
  }
  return least;
}

bool SwatchNeedsOutline(Color swatch, Color band) { return LeastSeenDifference(swatch, band) < kSwatchContrast; }
