// Formatting for the report: printf-style appending to a block, and the two real-number
// conversions of the pilot sheet, which round in decimal with exact halves going away from
// zero (12.5 shown without decimals is 13), where the C library would round halves to even.
//
// The report's own formats are read by the compiler: REPORT_FORMAT("...") gives the format
// text a type of its own, and append_format on it is the list of the format's steps (its
// literal pieces and its conversions, %d, %ld, %s, %c and %%, with the flags + - 0 and a
// width), worked out at compile time, with the arguments checked against the conversions.
// Nothing of the text is scanned at run time; the output is what printf writes.
//
// The steps write through a pointer into a TextBuffer, in one of two line ends chosen at
// compile time: LF, or CR LF for the report file, which gets every LF of a block, the
// values' own included, as CR LF. The CR LF steps write their literal pieces with CR LF
// already in them and turn the LF of a value into CR LF where they write it, while widths
// count the value as it is (a value of "ab\n" in %-5s is "ab\r\n" and two spaces), so
// that the text is the LF text with every LF turned into CR LF.

#ifndef TOVA_REPORT_FORMAT_H_
#define TOVA_REPORT_FORMAT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tova {

// How the lines of a text end: the report file's blocks in CR LF, every other text (the
// tests', the page's, tova-check's) in LF.
enum class LineEnd : uint8_t { kLf, kCrLf };

// Text written through a pointer into the bytes of a string: a writer asks for room for at
// most so many bytes, writes there and says where it stopped. The string is kept larger
// than what is written, by kReadableBehind bytes more than any room asked for, so that a
// step may load sixteen bytes from any byte it wrote without reading past the string's
// bytes; it is cut back to what was written when the TextBuffer goes.
class TextBuffer {
 public:
  static constexpr size_t kReadableBehind = 32;

  // Writes behind what *storage holds.
  explicit TextBuffer(std::string* storage) : storage_(storage), used_(storage->size()) {}
  ~TextBuffer() { storage_->resize(used_); }
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  // Where to write at most bytes bytes; kReadableBehind more behind them may be read.
  char* room(size_t bytes) {
    if (storage_->size() - used_ < bytes + kReadableBehind) grow(bytes);
    return &(*storage_)[used_];
  }
  // Takes what was written into the room up to end.
  void advance_to(const char* end) { used_ = static_cast<size_t>(end - storage_->data()); }

  void append(std::string_view bytes) {
    char* const p = room(bytes.size());
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    advance_to(p + bytes.size());
  }

  std::string_view text() const { return std::string_view(storage_->data(), used_); }
  void clear() { used_ = 0; }

 private:
  void grow(size_t bytes);

  std::string* storage_;
  size_t used_;  // the bytes written; the string's bytes behind them are room
};

// Appends the printf-formatted text to *out.
void append_format(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The exact binary value of value in decimal with precision digits after the point (none and
// no point for 0), rounded half away from zero, without padding. A negative value keeps its
// minus sign even when it rounds to zero, as does a negative zero.
std::string format_real(double value, int precision);

// A format text with a type of its own, for append_format below.
#define REPORT_FORMAT(literal)                                     \
  [] {                                                             \
    struct FormatText {                                            \
      static constexpr std::string_view text() { return literal; } \
    };                                                             \
    return FormatText{};                                           \
  }()

namespace format_steps {

enum class Kind : uint8_t { kText, kInteger, kString, kChar };

// One step of a format: literal bytes of the text, or one conversion of one argument.
struct Step {
  Kind kind = Kind::kText;
  size_t begin = 0;  // the literal bytes of a text step
  size_t size = 0;
  bool plus = false;  // the flags and the width of a conversion
  bool left = false;
  bool zero = false;
  int width = 0;
  size_t arg = 0;  // the argument a conversion takes
};

// Reads the step that begins at f[i] into *step; returns the index behind it. A format with
// a conversion this formatter does not know stops the compiler here.
constexpr size_t read_step(std::string_view f, size_t i, Step* step) {
  if (f[i] != '%') {
    size_t end = i;
    while (end < f.size() && f[end] != '%') ++end;
    step->begin = i;
    step->size = end - i;
    return end;
  }
  ++i;
  for (;; ++i) {
    if (i < f.size() && f[i] == '+') {
      step->plus = true;
    } else if (i < f.size() && f[i] == '-') {
      step->left = true;
    } else if (i < f.size() && f[i] == '0') {
      step->zero = true;
    } else {
      break;
    }
  }
  while (i < f.size() && f[i] >= '0' && f[i] <= '9')
    step->width = step->width * 10 + (f[i++] - '0');
  if (i < f.size() && f[i] == 'l') ++i;  // long and int are formatted alike
  if (i >= f.size()) throw "a format ends inside a conversion";
  switch (f[i]) {
    case 'd':
      step->kind = Kind::kInteger;
      break;
    case 's':
      step->kind = Kind::kString;
      break;
    case 'c':
      step->kind = Kind::kChar;
      break;
    case '%':
      if (step->plus || step->left || step->zero || step->width != 0) throw "a %% with flags";
      step->begin = i;  // the text step of one %
      step->size = 1;
      break;
    default:
      throw "a conversion the report formatter does not know";
  }
  return i + 1;
}

constexpr size_t step_count(std::string_view f) {
  size_t count = 0;
  for (size_t i = 0; i < f.size(); ++count) {
    Step step;
    i = read_step(f, i, &step);
  }
  return count;
}

template <size_t N>
constexpr std::array<Step, N> read_steps(std::string_view f) {
  std::array<Step, N> steps{};
  size_t arg = 0;
  for (size_t i = 0, n = 0; i < f.size(); ++n) {
    i = read_step(f, i, &steps[n]);
    if (steps[n].kind != Kind::kText) steps[n].arg = arg++;
  }
  return steps;
}

// The steps of the format text of Text, and what they need.
template <typename Text>
struct Compiled {
  static constexpr std::string_view text = Text::text();
  static constexpr size_t count = step_count(text);
  static constexpr std::array<Step, count> steps = read_steps<count>(text);
  static constexpr size_t conversions() {
    size_t n = 0;
    for (const Step& step : steps) n += step.kind != Kind::kText ? 1 : 0;
    return n;
  }
  static constexpr size_t literal_bytes() {
    size_t n = 0;
    for (const Step& step : steps) n += step.kind == Kind::kText ? step.size : 0;
    return n;
  }
};

// The bytes of the literal pieces of Text as a text of line end E writes them, and the
// steps with their literal pieces placed in those bytes: with CR LF, every LF of the format
// text is written as CR LF.
template <typename Text, LineEnd E>
struct Written {
  using C = Compiled<Text>;
  static constexpr size_t newlines(size_t begin, size_t end) {
    size_t n = 0;
    for (size_t i = begin; i < end; ++i) n += C::text[i] == '\n' ? 1 : 0;
    return n;
  }
  static constexpr size_t extra = E == LineEnd::kCrLf ? newlines(0, C::text.size()) : 0;
  static constexpr std::array<char, C::text.size() + extra> bytes = [] {
    std::array<char, C::text.size() + extra> out{};
    size_t n = 0;
    for (const char c : C::text) {
      if (E == LineEnd::kCrLf && c == '\n') out[n++] = '\r';
      out[n++] = c;
    }
    return out;
  }();
  static constexpr std::array<Step, C::count> steps = [] {
    std::array<Step, C::count> out = C::steps;
    if (E == LineEnd::kCrLf) {
      for (Step& step : out) {
        if (step.kind != Kind::kText) continue;
        const size_t inside = newlines(step.begin, step.begin + step.size);
        step.begin += newlines(0, step.begin);
        step.size += inside;
      }
    }
    return out;
  }();
  static constexpr size_t literal_bytes() {
    size_t n = 0;
    for (const Step& step : steps) n += step.kind == Kind::kText ? step.size : 0;
    return n;
  }
};

// The bytes of the text of Text taken as it stands, in line end E.
template <typename Text, LineEnd E>
struct LiteralBytes {
  static constexpr std::string_view text = Text::text();
  static constexpr size_t crs() {
    size_t n = 0;
    for (const char c : text) n += E == LineEnd::kCrLf && c == '\n' ? 1 : 0;
    return n;
  }
  static constexpr std::array<char, text.size() + crs()> bytes = [] {
    std::array<char, text.size() + crs()> out{};
    size_t n = 0;
    for (const char c : text) {
      if (E == LineEnd::kCrLf && c == '\n') out[n++] = '\r';
      out[n++] = c;
    }
    return out;
  }();
};

inline std::string_view text_argument(std::string_view text) { return text; }
inline std::string_view text_argument(const char* text) {
  return text != nullptr ? std::string_view(text) : std::string_view("(null)");
}

// Whether the length bytes at p hold an LF. With SSE2 the bytes are looked at sixteen at a
// time, a text of at most 32 bytes in two loads without a branch, so p + length must be
// followed by 32 readable bytes, as a TextBuffer's room is.
inline bool holds_newline(const char* p, size_t length) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  auto newlines = [&lf](const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
  };
  if (length <= 32) {
    const uint64_t found = newlines(p) | (static_cast<uint64_t>(newlines(p + 16)) << 16);
    return (found & ((1ull << length) - 1)) != 0;
  }
  for (size_t i = 0; i < length; i += 16) {
    uint32_t found = newlines(p + i);
    if (length - i < 16) found &= (1u << (length - i)) - 1;
    if (found != 0) return true;
  }
  return false;
#else
  return std::memchr(p, '\n', length) != nullptr;
#endif
}

// Turns every LF of the bytes from begin to end into CR LF where they stand; behind end
// there must be room for one byte more per LF. Returns the byte behind the bytes.
char* expand_newlines(char* begin, char* end);

// Copies the length bytes at from to to, without a call into the library, whose copy of a
// size it does not know beforehand takes branches that varied values mispredict. A text of
// one to seven bytes is seven bytes, each the text's byte at that place or its last one,
// so that its length takes no branch; one of 8 to 32 bytes is two copies of a fixed size
// that overlap. Up to seven bytes at to are written, so to must have room for them.
__attribute__((always_inline)) inline void copy_text(char* to, const char* from,
                                                     size_t length) {
  if (length - 1 < 7) {
    const size_t last = length - 1;
    for (size_t i = 0; i < 7; ++i) to[i] = from[i < last ? i : last];
  } else if (length >= 8 && length < 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + length - 8, from + length - 8, 8);
  } else if (length >= 16 && length <= 32) {
    std::memcpy(to, from, 16);
    std::memcpy(to + length - 16, from + length - 16, 16);
  } else if (length > 32) {
    std::memcpy(to, from, length);
  }
}

// Writes text at p padded to width as the flags say (zeros after the sign for a number);
// returns the byte behind it.
inline char* put_padded(char* p, const char* text, size_t length, size_t sign_length,
                        const Step& step, bool number) {
  const size_t width = static_cast<size_t>(step.width);
  const size_t pad = length < width ? width - length : 0;
  if (step.left) {
    std::memcpy(p, text, length);
    std::memset(p + length, ' ', pad);
  } else if (step.zero && number) {
    std::memcpy(p, text, sign_length);
    std::memset(p + sign_length, '0', pad);
    std::memcpy(p + sign_length + pad, text + sign_length, length - sign_length);
  } else {
    std::memset(p, ' ', pad);
    std::memcpy(p + pad, text, length);
  }
  return p + length + pad;
}

// Writes value as the integer conversion step writes it, digit by digit: the plain way,
// for every value and flag.
inline char* put_integer(char* p, long long value, const Step& step) {
  char digits[24];
  char* const end = digits + sizeof digits;
  char* q = end;
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  do {
    *--q = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  size_t sign_length = 0;
  if (value < 0 || step.plus) {
    *--q = value < 0 ? '-' : '+';
    sign_length = 1;
  }
  return put_padded(p, q, static_cast<size_t>(end - q), sign_length, step, true);
}

// The eight decimal digits of value (below 10^8, with leading zeros) as eight bytes in the
// order they are written, the first in the lowest byte: the value split into two halves of
// four digits, each into two of two, each into two digits, all halves at once.
inline uint64_t eight_digits(uint32_t value) {
  uint64_t x = (value / 10000) | (static_cast<uint64_t>(value % 10000) << 32);
  const uint64_t hundreds = ((x * 5243) >> 19) & 0x0000007F0000007Full;
  x = hundreds | ((x - hundreds * 100) << 16);
  const uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Full;
  x = tens | ((x - tens * 10) << 8);
  return x + 0x3030303030303030ull;
}

constexpr uint64_t kSpaces = 0x2020202020202020ull;

// The numbers -999 to 999 as eight bytes, the digits in the last bytes, a minus sign before
// those of a negative number and spaces before them, the first byte in the lowest, and how
// many bytes the number takes: most figures of a sheet are one of these.
struct SmallNumbers {
  uint64_t words[2][1000];  // [negative][magnitude]
  uint8_t lengths[2][1000];
};
constexpr SmallNumbers kSmallNumbers = [] {
  SmallNumbers n{};
  for (int negative = 0; negative < 2; ++negative) {
    for (uint32_t v = 0; v < 1000; ++v) {
      uint64_t word = kSpaces;
      uint32_t rest = v;
      int byte = 7;
      for (;; --byte) {
        word &= ~(0xFFull << (8 * byte));
        word |= static_cast<uint64_t>('0' + rest % 10) << (8 * byte);
        rest /= 10;
        if (rest == 0) break;
      }
      if (negative == 1) {
        --byte;
        word &= ~(0xFFull << (8 * byte));
        word |= static_cast<uint64_t>('-') << (8 * byte);
      }
      n.words[negative][v] = word;
      n.lengths[negative][v] = static_cast<uint8_t>(8 - byte);
    }
  }
  return n;
}();

// The field of width Width (or wider) that a value of at most seven digits takes, as eight
// bytes with the field's first byte in the lowest; *length is the field's length, at most
// eight. Right-aligned as the flags say, spaces before; left-aligned with Left.
template <int Width, bool Plus, bool Left>
__attribute__((always_inline)) inline uint64_t integer_field(long long value, uint32_t magnitude,
                                                             size_t* length) {
  static_assert(Width <= 8, "a field of at most eight bytes");
  constexpr size_t kWidth = static_cast<size_t>(Width);
  const uint32_t m = magnitude;
  // The digits in the last bytes of the word, spaces before them, the sign in the byte just
  // before the digits, worked out in arithmetic, without a branch on the value's sign.
  const uint64_t negative = static_cast<uint64_t>(value) >> 63;
  uint64_t word;
  size_t written;  // at most eight
  if (m < 1000 && !Plus) {
    word = kSmallNumbers.words[negative][m];
    written = kSmallNumbers.lengths[negative][m];
  } else {
    const size_t digits = 1 + (m >= 10) + (m >= 100) + (m >= 1000) + (m >= 10000) +
                          (m >= 100000) + (m >= 1000000);
    const uint64_t keep = ~0ull << (8 * (8 - digits));
    word = (eight_digits(m) & keep) | (kSpaces & ~keep);
    const uint64_t has_sign = Plus ? 1 : negative;
    written = digits + has_sign;
    const unsigned sign_shift = static_cast<unsigned>(8 * (7 - digits));
    const uint64_t sign_byte = (0xFFull * has_sign) << sign_shift;
    const uint64_t sign = static_cast<uint64_t>('+' + 2 * negative) << sign_shift;  // or '-'
    word = (word & ~sign_byte) | (sign & sign_byte);
  }
  const size_t field = written < kWidth ? kWidth : written;
  *length = field;
  if (Left) {
    const uint64_t first = word >> (8 * (8 - written));
    return written < 8 ? first | (kSpaces << (8 * written)) : first;
  }
  return word >> (8 * (8 - field));
}

// Writes value as %d with the flags and the width writes it, eight bytes at once for a value
// of at most seven digits in a field of at most eight; returns the byte behind it. Eight
// bytes at p are written over whatever the field takes, so p must have room for eight.
template <int Width, bool Plus, bool Left, bool Zero>
__attribute__((always_inline)) inline char* put_integer(char* p, long long value) {
  const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  if constexpr (!Zero && Width <= 8) {
    if (magnitude < 10000000) {
      size_t length = 0;
      const uint64_t field =
          integer_field<Width, Plus, Left>(value, static_cast<uint32_t>(magnitude), &length);
      std::memcpy(p, &field, sizeof field);
      return p + length;
    }
  }
#else
  (void)magnitude;
#endif
  constexpr Step kStep = [] {
    Step step;
    step.kind = Kind::kInteger;
    step.plus = Plus;
    step.left = Left;
    step.zero = Zero;
    step.width = Width;
    return step;
  }();
  return put_integer(p, value, kStep);
}

// The most bytes step I of Text writes with its argument in line end E: a value's LFs may
// each take a CR besides.
template <typename Text, LineEnd E, size_t I, typename Tuple>
size_t step_bound(const Tuple& args) {
  constexpr Step step = Compiled<Text>::steps[I];
  constexpr size_t width = static_cast<size_t>(step.width);
  constexpr size_t crs = E == LineEnd::kCrLf ? 1 : 0;
  if constexpr (step.kind == Kind::kText) {
    return 0;  // counted in literal_bytes
  } else if constexpr (step.kind == Kind::kInteger) {
    return width > 24 ? width : 24;
  } else if constexpr (step.kind == Kind::kChar) {
    return (width > 1 ? width : 1) + crs;
  } else {
    const size_t length = text_argument(std::get<step.arg>(args)).size();
    return (width > length ? width : length) + crs * length;
  }
}

// Writes step I of Text in line end E at p; returns the byte behind it.
template <typename Text, LineEnd E, size_t I, typename Tuple>
char* put_step(char* p, const Tuple& args) {
  using W = Written<Text, E>;
  constexpr Step step = W::steps[I];
  if constexpr (step.kind == Kind::kText) {
    std::memcpy(p, W::bytes.data() + step.begin, step.size);
    return p + step.size;
  } else {
    const auto& value = std::get<step.arg>(args);
    using Value = std::decay_t<decltype(value)>;
    char* end;
    if constexpr (step.kind == Kind::kInteger) {
      static_assert(std::is_integral_v<Value>, "%d and %ld take an integer");
      return put_integer<step.width, step.plus, step.left, step.zero>(
          p, static_cast<long long>(value));
    } else if constexpr (step.kind == Kind::kChar) {
      static_assert(std::is_integral_v<Value>, "%c takes a character");
      const char c = static_cast<char>(value);
      end = put_padded(p, &c, 1, 0, step, false);
      if (E == LineEnd::kCrLf && c == '\n') end = expand_newlines(p, end);
    } else {
      static_assert(std::is_convertible_v<Value, std::string_view> ||
                        std::is_convertible_v<Value, const char*>,
                    "%s takes a text");
      const std::string_view text = text_argument(value);
      if constexpr (step.width == 0) {
        copy_text(p, text.data(), text.size());
        end = p + text.size();
      } else {
        end = put_padded(p, text.data(), text.size(), 0, step, false);
      }
      if (E == LineEnd::kCrLf && holds_newline(p, static_cast<size_t>(end - p))) {
        end = expand_newlines(p, end);
      }
    }
    return end;
  }
}

template <typename Text, LineEnd E, typename Tuple, size_t... I>
void append_steps(TextBuffer& out, const Tuple& args, std::index_sequence<I...>) {
  const size_t bound =
      Written<Text, E>::literal_bytes() + (step_bound<Text, E, I>(args) + ... + 0);
  char* p = out.room(bound);
  ((p = put_step<Text, E, I>(p, args)), ...);
  out.advance_to(p);
}

}  // namespace format_steps

// Appends the format's text with args in place of its conversions, as printf would write it,
// in line end E. The format is a REPORT_FORMAT; its conversions and args must agree in
// number and kind.
template <LineEnd E, typename Text, typename... Args, typename = decltype(Text::text())>
void append_format(TextBuffer& out, Text, const Args&... args) {
  using C = format_steps::Compiled<Text>;
  static_assert(C::conversions() == sizeof...(Args),
                "the format's conversions and the arguments differ in number");
  format_steps::append_steps<Text, E>(out, std::forward_as_tuple(args...),
                                      std::make_index_sequence<C::count>());
}

// The same with LF line ends, appended to *out.
template <typename Text, typename... Args, typename = decltype(Text::text())>
void append_format(std::string* out, Text text, const Args&... args) {
  TextBuffer buffer(out);
  append_format<LineEnd::kLf>(buffer, text, args...);
}

// Appends the text of Text (a REPORT_FORMAT) as it stands, no % read as a conversion, in
// line end E.
template <LineEnd E, typename Text, typename = decltype(Text::text())>
void append_literal(TextBuffer& out, Text) {
  using Bytes = format_steps::LiteralBytes<Text, E>;
  char* const p = out.room(Bytes::bytes.size());
  std::memcpy(p, Bytes::bytes.data(), Bytes::bytes.size());
  out.advance_to(p + Bytes::bytes.size());
}

}  // namespace tova

#endif  // TOVA_REPORT_FORMAT_H_
