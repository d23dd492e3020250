#include "check/display.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

namespace tova {

namespace {

// An iconv descriptor for one direction, opened on first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of [*in, *in + *left) as it can into *out; stops at a byte that does
  // not convert. Returns false when it stopped at such a byte.
  bool convert(char** in, size_t* left, std::string* out) {
    while (*left > 0) {
      char buffer[256];
      char* dst = buffer;
      size_t room = sizeof buffer;
      const size_t r = iconv(cd_, in, left, &dst, &room);
      out->append(buffer, static_cast<size_t>(dst - buffer));
      if (r == static_cast<size_t>(-1) && errno != E2BIG) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
        return false;
      }
    }
    return true;
  }

 private:
  iconv_t cd_;
};

void append_escaped(std::string* out, unsigned char c) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02x", c);
  *out += escape;
}

}  // namespace

std::string to_display(const std::string& sjis) {
  static Converter converter("UTF-8", "CP932");
  std::string out;
  size_t start = 0;
  while (start < sjis.size()) {
    // Control bytes are shown as escapes, so convert the text between them.
    size_t end = start;
    while (end < sjis.size() && static_cast<unsigned char>(sjis[end]) >= 0x20 && sjis[end] != 0x7f)
      ++end;
    std::string piece = sjis.substr(start, end - start);
    char* in = &piece[0];
    size_t left = piece.size();
    while (left > 0) {
      if (!converter.ok() || !converter.convert(&in, &left, &out)) {
        append_escaped(&out, static_cast<unsigned char>(*in));
        ++in;
        --left;
      }
    }
    if (end < sjis.size()) {
      const char c = sjis[end];
      if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\t') {
        out += "\\t";
      } else {
        append_escaped(&out, static_cast<unsigned char>(c));
      }
      ++end;
    }
    start = end;
  }
  return out;
}

std::string to_sjis(const std::string& utf8) {
  static Converter converter("CP932", "UTF-8");
  std::string out;
  std::string copy = utf8;
  char* in = &copy[0];
  size_t left = copy.size();
  if (!converter.ok() || !converter.convert(&in, &left, &out)) return "";
  return out;
}

}  // namespace tova
