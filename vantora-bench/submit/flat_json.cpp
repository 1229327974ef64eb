/*
 * Parses one flat JSON object into a key-to-text map by recursive descent, with a single position
 * over the input view. object reads the braces and the key, colon and scalar members separated by
 * commas. A nested object or array fails, since scalar takes only strings, the three literals and
 * number-like runs. Strings are unescaped to UTF-8 and other values are kept as written. A
 * repeated key keeps its last value. readFlatJsonObject clears the map first, but a parse that
 * fails part way leaves in it the members read so far.
 */
#include "flat_json.h"

#include <cctype>
#include <cstdint>

namespace vbench {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool object(std::map<std::string, std::string>& members) {
    if (!take('{')) return false;
    // The empty object {} is accepted, and still only when nothing but blanks follows it.
    if (take('}')) return atEnd();
    do {
      std::string key, value;
      if (!string(key) || !take(':') || !scalar(value)) return false;
      members[key] = value;
    } while (take(','));
    // A trailing comma fails, because after a comma string() must find a key's opening quote.
    return take('}') && atEnd();
  }

 private:
  // Characters go through unsigned char, because passing a negative char to isspace is undefined.
  void skipBlanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }

  // Skips blanks first, so any token may be preceded by whitespace.
  bool take(char c) {
    skipBlanks();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  bool atEnd() {
    skipBlanks();
    return at_ == text_.size();
  }

  bool scalar(std::string& value) {
    skipBlanks();
    if (at_ < text_.size() && text_[at_] == '"') return string(value);
    // A literal matches by prefix: "nullx" takes "null", and the object then fails on the leftover
    // "x".
    for (const char* word : {"true", "false", "null"}) {
      const std::string_view literal(word);
      if (text_.substr(at_, literal.size()) == literal) {
        value = word;
        at_ += literal.size();
        return true;
      }
    }
    // Numbers are not checked for form: any run of digits, signs, dots and exponent letters, such
    // as "1e+-.", is taken as written; an empty run fails.
    const std::size_t start = at_;
    while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) ||
                                  std::string_view("+-.eE").find(text_[at_]) != std::string_view::npos)) {
      ++at_;
    }
    value = std::string(text_.substr(start, at_ - start));
    return at_ > start;
  }

  // Reads exactly four hex digits and moves past them: "00e9" gives 0xE9, that is 233.
  bool hex4(std::uint32_t& code) {
    if (at_ + 4 > text_.size()) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
      code = code * 16 + static_cast<std::uint32_t>(
                             std::isdigit(static_cast<unsigned char>(c))
                                 ? c - '0'
                                 : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    return true;
  }

  // 233 (U+00E9) is below 0x800 and takes two bytes: 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
  static void appendUtf8(std::uint32_t code, std::string& text) {
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      text += static_cast<char>(0xC0 | code >> 6);
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xE0 | code >> 12);
      text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | code >> 18);
      text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // \uXXXX, with the second half of a surrogate pair when the first calls for it.
  bool escapedCode(std::string& text) {
    std::uint32_t code = 0;
    if (!hex4(code)) return false;
    // A low surrogate with no high one before it fails.
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      std::uint32_t low = 0;
      if (text_.substr(at_, 2) != "\\u") return false;
      at_ += 2;
      if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(code, text);
    return true;
  }

  bool string(std::string& text) {
    if (!take('"')) return false;
    text.clear();
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      // Raw control characters must be escaped; unescaped ones fail.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        text += c;
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char escape = text_[at_++];
      switch (escape) {
        case '"': case '\\': case '/': text += escape; break;
        case 'b': text += '\b'; break;
        case 'f': text += '\f'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case 'u':
          if (!escapedCode(text)) return false;
          break;
        default: return false;
      }
    }
    // The input ended before the closing quote.
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

bool readFlatJsonObject(std::string_view text, std::map<std::string, std::string>& members) {
  members.clear();
  return Reader(text).object(members);
}

}  // namespace vbench
