/*
 * Checks a document in two passes: the first decodes all of it as UTF-8 and tests each character,
 * the second moves one cursor through the markup and keeps a stack of the open elements. The first
 * problem found is kept and ends the walk. Nothing resets the cursor or the stack, so a Reader
 * serves for one call of Problem.
 */
#include "tests/support/xml_check.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace {

// The code point of the UTF-8 character at `at`, moving `at` past it; -1
// when the bytes there are not a well-formed character.
long NextCharacter(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char first = byte(at);
  // The first byte tells the length; 0 marks a byte that cannot start a character, either a
  // continuation byte (80 to BF) or F8 and above.
  const std::size_t length = first < 0x80 ? 1 : first >= 0xF8 ? 0 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
  if (length == 0 || at + length > text.size()) return -1;
  // The mask keeps the payload bits of the first byte. E2 82 AC has length 3 and mask 0x0F, giving
  // 2, then 2 << 6 | 2 = 130, then 130 << 6 | 0x2C = 0x20AC.
  long code = length == 1 ? first : first & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return -1;
    code = code << 6 | (byte(at + k) & 0x3F);
  }
  // The least code that needs each length; anything lower is an overlong form, such as C0 80 for
  // 0.
  constexpr long kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length]) return -1;
  at += length;
  return code;
}

// The -1 of NextCharacter falls outside every range, so malformed bytes fail here too, as do the
// surrogates D800 to DFFF.
bool IsXmlChar(long c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::string Problem() {
    for (std::size_t at = 0; at < text_.size();) {
      // NextCharacter moves `at` past a character it can decode, even one XML forbids, so the
      // place to report is kept beforehand.
      const std::size_t start = at;
      if (!IsXmlChar(NextCharacter(text_, at))) return "a byte that is no character XML allows at " + std::to_string(start);
    }
    // A declaration is accepted only at the very start. Later on, "<?" reaches StartTag and fails
    // for want of a name.
    if (text_.starts_with("<?xml")) Skip("?>");
    while (at_ < text_.size() && problem_.empty()) {
      // The longer markers are tested before the plain "<", which would match them as well.
      if (Sees("<!--")) {
        Skip("-->");
      } else if (Sees("</")) {
        EndTag();
      } else if (Sees("<")) {
        StartTag();
      } else {
        Text();
      }
    }
    // An unclosed element is reported before the root count, and an empty document ends as "0 root
    // elements".
    if (problem_.empty() && !open_.empty()) problem_ = "<" + open_.back() + "> is not closed";
    if (problem_.empty() && roots_ != 1) problem_ = std::to_string(roots_) + " root elements";
    return problem_;
  }

 private:
  // substr throws when at_ is past the end, so the cursor may reach the text's size but must not
  // go beyond it.
  bool Sees(std::string_view what) const { return text_.substr(at_).starts_with(what); }

  // Records the problem without throwing, so callers must return or test problem_ themselves.
  // Later failures do not replace the first.
  void Fail(const std::string& what) {
    if (problem_.empty()) problem_ = what + " at " + std::to_string(at_);
  }

  void Skip(std::string_view end) {
    const std::size_t found = text_.find(end, at_);
    if (found == std::string_view::npos) return Fail("no " + std::string(end));
    at_ = found + end.size();
  }

  void Blanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }

  // Digits, "-" and "." may not come first. On failure the name is empty and the cursor stays put.
  std::string Name() {
    const std::size_t start = at_;
    const auto nameChar = [](char c, bool first) {
      return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':' ||
             (!first && (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.'));
    };
    while (at_ < text_.size() && nameChar(text_[at_], at_ == start)) ++at_;
    if (at_ == start) Fail("no name");
    return std::string(text_.substr(start, at_ - start));
  }

  // An entity or character reference after "&".
  void Reference() {
    // The cursor is on the "&". Without a ";" the name is empty and therefore unknown, so `end +
    // 1` is reached only when a ";" was found.
    const std::size_t end = text_.find(';', at_);
    const std::string_view name = end == std::string_view::npos ? "" : text_.substr(at_ + 1, end - at_ - 1);
    const bool known = name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
    const bool number = name.size() > 1 && name[0] == '#';
    if (!known && !number) return Fail("an unknown reference");
    at_ = end + 1;
  }

  void Text() {
    while (at_ < text_.size() && text_[at_] != '<' && problem_.empty()) {
      if (text_[at_] == '&') {
        Reference();
      } else if (Sees("]]>")) {
        Fail("]]> in text");
      } else {
        if (open_.empty() && !std::isspace(static_cast<unsigned char>(text_[at_]))) Fail("text outside the root");
        ++at_;
      }
    }
  }

  void StartTag() {
    ++at_;
    const std::string name = Name();
    for (;;) {
      if (!problem_.empty()) return;
      const std::size_t before = at_;
      Blanks();
      if (Sees("/>") || Sees(">")) break;
      // A blank must part attributes from each other: `<a b="1"c="2">` fails at the c.
      if (at_ == before) return Fail("no blank before an attribute");
      Name();
      Blanks();
      if (!Sees("=")) return Fail("an attribute without a value");
      ++at_;
      Blanks();
      if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) return Fail("an attribute without quotes");
      const char quote = text_[at_++];
      while (at_ < text_.size() && text_[at_] != quote && problem_.empty()) {
        if (text_[at_] == '<') return Fail("< in an attribute");
        if (text_[at_] == '&') {
          Reference();
        } else {
          ++at_;
        }
      }
      if (at_ >= text_.size()) return Fail("an attribute not closed");
      ++at_;
    }
    // An element that starts while none is open is a root. This is counted before the push, and so
    // includes a root closed by "/>", which never enters the stack.
    if (open_.empty()) ++roots_;
    if (Sees("/>")) {
      at_ += 2;
    } else {
      ++at_;
      open_.push_back(name);
    }
  }

  void EndTag() {
    at_ += 2;
    const std::string name = Name();
    Blanks();
    if (!Sees(">")) return Fail("an end tag not closed");
    ++at_;
    // Only the innermost open element may be closed: in `<a><b></a>` the top of the stack is b, so
    // "</a>" is refused.
    if (open_.empty() || open_.back() != name) return Fail("</" + name + "> closes nothing open");
    open_.pop_back();
  }

  // A view, not a copy: the text must outlive the Reader.
  std::string_view text_;
  std::size_t at_ = 0;
  std::vector<std::string> open_;
  int roots_ = 0;
  std::string problem_;
};

}  // namespace

std::string XmlProblem(const std::string& document) { return Reader(document).Problem(); }
