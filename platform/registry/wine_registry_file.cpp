#include "platform/registry/wine_registry_file.h"

#include <cstdint>
#include <string_view>

#include "platform/ascii_case.h"
#include "platform/utf16.h"

namespace {

int DigitValue(char c, int base) {
  int value = base;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// Reads up to maxDigits digits of the base at text[pos], advancing pos.
// Gives how many it read.
int ReadNumber(std::string_view text, std::size_t& pos, int base, int maxDigits, std::uint32_t& number) {
  int digits = 0;
  number = 0;
  for (; digits < maxDigits && pos < text.size() && DigitValue(text[pos], base) >= 0; ++digits, ++pos) {
    number = number * base + DigitValue(text[pos], base);
  }
  return digits;
}

// The character of the escape after a backslash at text[pos] (which holds
// something), advancing pos past it. Nothing for an escape that stands for
// its next byte as it is.
std::optional<char16_t> ControlEscape(std::string_view text, std::size_t& pos) {
  constexpr std::string_view kLetters = "abefnrtv";
  constexpr char16_t kCodes[] = {7, 8, 27, 12, 10, 13, 9, 11};
  const char c = text[pos];
  if (const auto letter = kLetters.find(c); letter != std::string_view::npos) {
    ++pos;
    return kCodes[letter];
  }
  std::uint32_t number = 0;
  if (c == 'x') {
    std::size_t digitsAt = pos + 1;
    if (ReadNumber(text, digitsAt, 16, 4, number) == 0) return std::nullopt;  // "\x" is a plain x
    pos = digitsAt;
    return static_cast<char16_t>(number);
  }
  if (ReadNumber(text, pos, 8, 3, number) > 0) return static_cast<char16_t>(number);
  return std::nullopt;
}

// Wine's escaped text from text[pos] up to the first unescaped terminator,
// appended to out. Gives the position after the terminator; nothing when the
// text ends first. Bytes outside escapes are UTF-8; escapes give UTF-16 code
// units.
std::optional<std::size_t> ParseEscapedText(std::string_view text, std::size_t pos, char terminator,
                                            std::u16string& out) {
  const auto isAscii = [&](std::size_t at) { return static_cast<unsigned char>(text[at]) < 0x80; };
  while (pos < text.size()) {
    if (!isAscii(pos)) {  // a run of UTF-8 sequences
      const std::size_t start = pos;
      while (pos < text.size() && !isAscii(pos)) ++pos;
      out += Utf16FromUtf8(text.substr(start, pos - start));
      continue;
    }
    const char c = text[pos++];
    if (c == terminator) return pos;
    if (c != '\\' || pos == text.size()) {
      out += static_cast<char16_t>(c);
    } else if (const auto code = ControlEscape(text, pos)) {
      out += *code;
    } else if (isAscii(pos)) {
      out += static_cast<char16_t>(text[pos++]);
    }  // else the escaped byte starts a UTF-8 sequence, taken as it is next
  }
  return std::nullopt;
}

// Text data after its opening quote, stored with its terminating NUL.
std::optional<RegistryValue> ParseTextData(std::string_view text, RegistryType type) {
  std::u16string content;
  if (!ParseEscapedText(text, 0, '"', content)) return std::nullopt;
  return TextValue(Utf8FromUtf16(content), type);
}

std::optional<RegistryValue> ParseDWordData(std::string_view text) {
  std::size_t pos = 0;
  std::uint32_t number = 0;
  if (ReadNumber(text, pos, 16, 8, number) == 0) return std::nullopt;
  return DWordValue(number);
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
}

// Appends the comma-separated hex bytes of one line ("01,ff,", spaces allowed).
bool AppendHexBytes(std::string_view text, std::vector<std::uint8_t>& bytes) {
  std::size_t pos = 0;
  for (SkipBlanks(text, pos); pos < text.size(); SkipBlanks(text, pos)) {
    std::uint32_t byte = 0;
    if (ReadNumber(text, pos, 16, 2, byte) == 0) return false;
    bytes.push_back(static_cast<std::uint8_t>(byte));
    SkipBlanks(text, pos);
    if (pos < text.size() && text[pos++] != ',') return false;
  }
  return true;
}

// Hex bytes, continued on the file's next lines while a line ends in a backslash.
std::optional<RegistryValue> ParseHexData(std::string_view text, RegistryType type, std::istream& file) {
  RegistryValue value{type, {}};
  std::string continuation;
  for (;;) {
    const bool continues = text.ends_with('\\');
    if (continues) text.remove_suffix(1);
    if (!AppendHexBytes(text, value.data)) return std::nullopt;
    if (!continues) return value;
    if (!std::getline(file, continuation)) return std::nullopt;
    text = continuation;
  }
}

// Consumes "keyword(N):" at the start of text, N being a type code in hex.
std::optional<RegistryType> ConsumeTypePrefix(std::string_view& text, std::string_view keyword) {
  if (!text.starts_with(keyword) || !text.substr(keyword.size()).starts_with('(')) return std::nullopt;
  std::size_t pos = keyword.size() + 1;
  std::uint32_t code = 0;
  if (ReadNumber(text, pos, 16, 8, code) == 0 || !text.substr(pos).starts_with("):")) return std::nullopt;
  text.remove_prefix(pos + 2);
  return static_cast<RegistryType>(code);
}

// The data after a value's "=": "text", str(N):"text", dword:N, hex:.. or hex(N):..
std::optional<RegistryValue> ParseData(std::string_view text, std::istream& file) {
  if (text.starts_with('"')) return ParseTextData(text.substr(1), RegistryType::String);
  if (text.starts_with("dword:")) return ParseDWordData(text.substr(6));
  if (text.starts_with("hex:")) return ParseHexData(text.substr(4), RegistryType::Binary, file);
  if (const auto type = ConsumeTypePrefix(text, "hex")) return ParseHexData(text, *type, file);
  if (const auto type = ConsumeTypePrefix(text, "str"); type && text.starts_with('"')) {
    return ParseTextData(text.substr(1), *type);
  }
  return std::nullopt;
}

// A value line, "name"=data or @=data for the default value; nothing for
// other lines ("#time=...") and malformed values.
std::optional<NamedRegistryValue> ParseValue(std::string_view line, std::istream& file) {
  std::u16string name;
  std::size_t pos = 1;
  if (line.starts_with('"')) {
    const auto end = ParseEscapedText(line, 1, '"', name);
    if (!end) return std::nullopt;
    pos = *end;
  } else if (!line.starts_with('@')) {
    return std::nullopt;
  }
  if (pos >= line.size() || line[pos] != '=') return std::nullopt;
  auto data = ParseData(line.substr(pos + 1), file);
  if (!data) return std::nullopt;
  return NamedRegistryValue{Utf8FromUtf16(name), std::move(*data)};
}

// A later value of the same name replaces the earlier one.
void StoreValue(std::vector<NamedRegistryValue>& values, NamedRegistryValue value) {
  for (auto& stored : values) {
    if (EqualsIgnoringAsciiCase(stored.name, value.name)) {
      stored = std::move(value);
      return;
    }
  }
  values.push_back(std::move(value));
}

bool IsSubkeyOf(std::u16string_view path, std::u16string_view key) {
  return path.size() > key.size() && path[key.size()] == u'\\' &&
         EqualsIgnoringAsciiCase(path.substr(0, key.size()), key);
}

// The scan of a file for the sections of the wanted keys.
class KeyScan {
 public:
  explicit KeyScan(const std::vector<std::string>& keyPaths) : found_(keyPaths.size()) {
    for (const auto& path : keyPaths) keyPaths_.push_back(Utf16FromUtf8(path));
  }

  void Read(std::istream& file) {
    std::string line;
    while (std::getline(file, line)) {
      if (line.starts_with('[')) {
        if (collecting_ == 0u) return;  // the first key's section is complete
        MatchSection(line);
      } else if (collecting_) {
        if (auto value = ParseValue(line, file)) StoreValue(*found_[*collecting_], std::move(*value));
      }
    }
  }

  std::optional<std::vector<NamedRegistryValue>> FirstKeyFound() {
    for (auto& values : found_) {
      if (values) return std::move(values);
    }
    return std::nullopt;
  }

 private:
  // Marks the wanted keys that the section "[Key\\Path] time" shows to exist,
  // and collects the values that follow when it is one of them.
  void MatchSection(std::string_view line) {
    collecting_.reset();
    sectionPath_.clear();
    if (!ParseEscapedText(line, 1, ']', sectionPath_)) return;
    for (std::size_t i = 0; i < keyPaths_.size(); ++i) {
      const bool isKey = EqualsIgnoringAsciiCase(sectionPath_, keyPaths_[i]);
      if (isKey || IsSubkeyOf(sectionPath_, keyPaths_[i])) {
        if (!found_[i]) found_[i].emplace();
        if (isKey) collecting_ = i;
      }
    }
  }

  std::vector<std::u16string> keyPaths_;
  std::vector<std::optional<std::vector<NamedRegistryValue>>> found_;
  std::optional<std::size_t> collecting_;  // the key whose section is being read
  std::u16string sectionPath_;
};

}  // namespace

std::optional<std::vector<NamedRegistryValue>> ReadWineRegistryKey(std::istream& file,
                                                                   const std::vector<std::string>& keyPaths) {
  KeyScan scan(keyPaths);
  scan.Read(file);
  return scan.FirstKeyFound();
}
