#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// An RGB colour value, as the canvas, the colour dialog and the images use it.
struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend constexpr bool operator==(Color, Color) = default;
};

// The system colours the window is built from.
inline constexpr Color clBlack{0, 0, 0};
inline constexpr Color clWindow{255, 255, 255};
inline constexpr Color clBtnFace{240, 240, 240};
inline constexpr Color clBtnShadow{160, 160, 160};
inline constexpr Color clBtnHighlight{255, 255, 255};
inline constexpr Color clBtnText{0, 0, 0};

// "#rrggbb" in lower case.
std::string ToHex(Color color);

// Reads "#rrggbb" (either case); anything else gives nothing.
std::optional<Color> ColorFromHex(std::string_view text);
