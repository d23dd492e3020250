#include "check/mail/iso2022jp.h"

#include "check/file_encoding.h"

namespace tova {

namespace {

using Byte = unsigned char;
constexpr char kEsc = 0x1B;
constexpr char kShiftOut = 0x0E;
constexpr char kShiftIn = 0x0F;

enum class Set { kAscii, kDouble, kKana };

// The character set that the escape sequence at bytes[i] selects and its length, or false.
bool escape_at(std::string_view bytes, size_t i, Set* set, size_t* length) {
  const std::string_view s = bytes.substr(i, 3);
  if (s == "\x1b$B" || s == "\x1b$@") {
    *set = Set::kDouble;
  } else if (s == "\x1b(B" || s == "\x1b(J") {
    *set = Set::kAscii;
  } else if (s == "\x1b(I") {
    *set = Set::kKana;
  } else {
    return false;
  }
  *length = 3;
  return true;
}

}  // namespace

bool looks_iso2022jp(std::string_view bytes) {
  bool japanese = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (static_cast<Byte>(bytes[i]) >= 0x80) return false;
    Set set = Set::kAscii;
    size_t length = 0;
    if (bytes[i] == kShiftOut) japanese = true;
    if (bytes[i] == kEsc && escape_at(bytes, i, &set, &length) && set != Set::kAscii)
      japanese = true;
  }
  return japanese;
}

bool iso2022jp_to_sjis(std::string_view bytes, std::string* sjis, bool* kana) {
  // The text is put into EUC-JP first: a pair of JIS X 0208 with the eighth bit set, a kana
  // after 0x8E.
  std::string euc;
  euc.reserve(bytes.size());
  *kana = false;
  Set set = Set::kAscii;
  bool shifted = false;  // between SO and SI
  for (size_t i = 0; i < bytes.size();) {
    const char c = bytes[i];
    if (static_cast<Byte>(c) >= 0x80) return false;
    if (c == kEsc) {
      size_t length = 0;
      if (!escape_at(bytes, i, &set, &length)) return false;
      i += length;
      continue;
    }
    if (c == kShiftOut || c == kShiftIn) {
      shifted = c == kShiftOut;
      ++i;
      continue;
    }
    const bool printable = c >= 0x21 && c <= 0x7E;
    if ((shifted || set == Set::kKana) && printable) {
      if (c > 0x5F) return false;  // no kana there
      euc += '\x8E';
      euc += static_cast<char>(static_cast<Byte>(c) + 0x80);
      *kana = true;
      ++i;
    } else if (set == Set::kDouble && printable) {
      if (i + 1 >= bytes.size() || bytes[i + 1] < 0x21 || bytes[i + 1] > 0x7E) return false;
      euc += static_cast<char>(static_cast<Byte>(c) + 0x80);
      euc += static_cast<char>(static_cast<Byte>(bytes[i + 1]) + 0x80);
      i += 2;
    } else {
      euc += c;
      ++i;
    }
  }
  return euc_jp_to_sjis_exactly(euc, sjis);
}

}  // namespace tova
