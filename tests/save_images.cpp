#include "tests/save_images.h"

Bytes SaveImage(const std::vector<std::int32_t>& scores) {
  Bytes image = {'C', 'I', 'V', '3', 'G', 'A', 'M', 'E'};
  image.resize(200, 0x5A);
  const auto count = static_cast<std::uint16_t>(scores.size());
  image.insert(image.end(), {'H', 'I', 'S', 'T', static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)});
  image.resize(image.size() + 10, 0);
  for (const std::int32_t score : scores) {
    // 12 + 16 bytes: head, entry count 1, then A, B, C (the score) and D.
    Bytes record(28, 0);
    record[4] = 1;
    for (int i = 0; i < 4; ++i) {
      record[16 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(score) >> (8 * i));
    }
    image.insert(image.end(), record.begin(), record.end());
  }
  image.resize(image.size() + 50, 0);
  return image;
}

std::vector<std::int32_t> RisingScores(int turns, std::int32_t first, std::int32_t step) {
  std::vector<std::int32_t> scores;
  for (int i = 0; i < turns; ++i) scores.push_back(first + step * i);
  return scores;
}
