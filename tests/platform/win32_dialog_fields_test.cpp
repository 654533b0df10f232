// What the Win32 dialogs are given and give back, checked on every system.
#include "platform/dialogs/win32_dialog_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

TEST(OpenDialogFilter, PairsOfNameAndPatternEachEndedByNulAndTheListByAnother) {
  const struct {
    std::string filter;
    std::u16string expected;
  } cases[] = {
      {"Civ III Save (.SAV)|*.SAV", u"Civ III Save (.SAV)\0*.SAV\0\0"s},
      {"Saves|*.SAV;*.BIC|All files|*.*", u"Saves\0*.SAV;*.BIC\0All files\0*.*\0\0"s},
      {"Spiele – 東京|*.SAV", u"Spiele – 東京\0*.SAV\0\0"s},
      {"Saves|*.SAV|Orphan", u"Saves\0*.SAV\0\0"s},  // a name without a pattern filters nothing
      {"Saves|", u"Saves\0\0\0"s},                   // an empty pattern stays a pair
      {"Orphan", u""s},
      {"", u""s},
  };
  for (const auto& c : cases) EXPECT_EQ(OpenDialogFilter(c.filter), c.expected) << c.filter;
}

TEST(DefaultExtension, TheFirstPatternsEndingWithoutItsDot) {
  const struct {
    std::string filter;
    std::u16string extension;
  } cases[] = {
      {"PNG image (.png)|*.png|SVG drawing (.svg)|*.svg", u"png"},
      {"Pictures|*.png;*.svg", u"png"},
      {"Bilder – 東京|*.bmp", u"bmp"},
      {"All files|*.*", u""},
      {"Backups|*.sav.*", u""},
      {"Named|chart.png", u""},
      {"Orphan", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultExtension(c.filter), c.extension) << c.filter;
}

TEST(OpenDialogFileBuffer, HoldsTheNameAndItsNulOrNothingWhenTheyDoNotFit) {
  const std::vector<char16_t> buffer = OpenDialogFileBuffer("C:\\Spiele\\Ünïcødé – 😀.SAV", 40);
  ASSERT_EQ(buffer.size(), 40u);
  EXPECT_EQ(std::u16string(buffer.data()), u"C:\\Spiele\\Ünïcødé – 😀.SAV");

  // 6 units and the NUL fill a buffer of 7; a buffer of 6 starts empty.
  EXPECT_EQ(std::u16string(OpenDialogFileBuffer("ab😀cd", 7).data()), u"ab😀cd");
  const std::vector<char16_t> tooSmall = OpenDialogFileBuffer("ab😀cd", 6);
  EXPECT_EQ(tooSmall, std::vector<char16_t>(6, u'\0'));
  EXPECT_EQ(OpenDialogFileBuffer("", 3), std::vector<char16_t>(3, u'\0'));
}

TEST(FileNameFromBuffer, TakesTheTextUpToTheFirstNulInUtf8) {
  std::vector<char16_t> buffer(32, u'\0');
  const std::u16string written = u"D:\\東京\\😀.SAV\0old tail"s;
  std::copy(written.begin(), written.end(), buffer.begin());
  EXPECT_EQ(FileNameFromBuffer(buffer), "D:\\東京\\😀.SAV");
  EXPECT_EQ(FileNameFromBuffer(std::vector<char16_t>(4, u'\0')), "");
  // A buffer that the dialog filled to its end without a NUL.
  EXPECT_EQ(FileNameFromBuffer({u'a', u'b'}), "ab");
}

TEST(ColorRef, RedInTheLowByteBlueInTheThird) {
  const struct {
    Color color;
    std::uint32_t colorRef;
  } cases[] = {
      {{0, 0, 0}, 0x00000000},
      {{255, 255, 255}, 0x00FFFFFF},
      {{0x12, 0x34, 0x56}, 0x00563412},
      {{200, 0, 0}, 0x000000C8},
      {{0, 0, 200}, 0x00C80000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorRefFromColor(c.color), c.colorRef) << ToHex(c.color);
    EXPECT_EQ(ColorFromColorRef(c.colorRef), c.color) << ToHex(c.color);
  }
  // The top byte (a palette flag in some colour values) is not a colour.
  EXPECT_EQ(ColorFromColorRef(0x02563412), (Color{0x12, 0x34, 0x56}));
}

}  // namespace
