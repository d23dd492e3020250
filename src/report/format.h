// Formatting for the report: printf-style appending to a block, and the two real-number
// conversions of the pilot sheet, which round in decimal with exact halves going away from
// zero (12.5 shown without decimals is 13), where the C library would round halves to even.
//
// The report's own formats are read by the compiler: REPORT_FORMAT("...") gives the format
// text a type of its own, and append_format on it is the list of the format's steps (its
// literal pieces and its conversions, %d, %ld, %s, %c and %%, with the flags + - 0 and a
// width), worked out at compile time, with the arguments checked against the conversions.
// Nothing of the text is scanned at run time; the output is what printf writes.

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

namespace tova {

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

inline std::string_view text_argument(std::string_view text) { return text; }
inline std::string_view text_argument(const char* text) {
  return text != nullptr ? std::string_view(text) : std::string_view("(null)");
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

// The most bytes step I of Text writes with its argument.
template <typename Text, size_t I, typename Tuple>
size_t step_bound(const Tuple& args) {
  constexpr Step step = Compiled<Text>::steps[I];
  constexpr size_t width = static_cast<size_t>(step.width);
  if constexpr (step.kind == Kind::kText) {
    return 0;  // counted in literal_bytes
  } else if constexpr (step.kind == Kind::kInteger) {
    return width > 24 ? width : 24;
  } else if constexpr (step.kind == Kind::kChar) {
    return width > 1 ? width : 1;
  } else {
    const size_t length = text_argument(std::get<step.arg>(args)).size();
    return width > length ? width : length;
  }
}

template <typename Text, size_t I, typename Tuple>
char* put_step(char* p, const Tuple& args) {
  constexpr Step step = Compiled<Text>::steps[I];
  if constexpr (step.kind == Kind::kText) {
    std::memcpy(p, Compiled<Text>::text.data() + step.begin, step.size);
    return p + step.size;
  } else {
    const auto& value = std::get<step.arg>(args);
    using Value = std::decay_t<decltype(value)>;
    if constexpr (step.kind == Kind::kInteger) {
      static_assert(std::is_integral_v<Value>, "%d and %ld take an integer");
      return put_integer(p, static_cast<long long>(value), step);
    } else if constexpr (step.kind == Kind::kChar) {
      static_assert(std::is_integral_v<Value>, "%c takes a character");
      const char c = static_cast<char>(value);
      return put_padded(p, &c, 1, 0, step, false);
    } else {
      static_assert(std::is_convertible_v<Value, std::string_view> ||
                        std::is_convertible_v<Value, const char*>,
                    "%s takes a text");
      const std::string_view text = text_argument(value);
      return put_padded(p, text.data(), text.size(), 0, step, false);
    }
  }
}

template <typename Text, typename Tuple, size_t... I>
void append_steps(std::string* out, const Tuple& args, std::index_sequence<I...>) {
  const size_t bound = Compiled<Text>::literal_bytes() + (step_bound<Text, I>(args) + ... + 0);
  char line[512];  // a line of the report fits; a longer one is written in place
  if (bound <= sizeof line) {
    char* p = line;
    ((p = put_step<Text, I>(p, args)), ...);
    out->append(line, static_cast<size_t>(p - line));
    return;
  }
  const size_t old_size = out->size();
  out->resize(old_size + bound);
  char* const begin = &(*out)[old_size];
  char* p = begin;
  ((p = put_step<Text, I>(p, args)), ...);
  out->resize(old_size + static_cast<size_t>(p - begin));
}

}  // namespace format_steps

// Appends the format's text with args in place of its conversions, as printf would write it.
// The format is a REPORT_FORMAT; its conversions and args must agree in number and kind.
template <typename Text, typename... Args, typename = decltype(Text::text())>
void append_format(std::string* out, Text, const Args&... args) {
  using C = format_steps::Compiled<Text>;
  static_assert(C::conversions() == sizeof...(Args),
                "the format's conversions and the arguments differ in number");
  format_steps::append_steps<Text>(out, std::forward_as_tuple(args...),
                                   std::make_index_sequence<C::count>());
}

}  // namespace tova

#endif  // TOVA_REPORT_FORMAT_H_
