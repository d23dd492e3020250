#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "process/encoding.h"

namespace tova {

namespace {

// An iconv descriptor for one direction.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    // EINVAL: the system has no such converter; anything else is a reason of its own.
    if (!ok() && errno != EINVAL) error_ = std::strerror(errno);
  }
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Appends the whole of text, converted, to *out; false (and *out unchanged) when any of it
  // does not convert.
  bool convert(const char* text, size_t size, std::string* out) {
    if (!ok()) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
    std::string converted;
    char* in = const_cast<char*>(text);
    size_t left = size;
    while (left > 0) {
      char buffer[256];
      char* dst = buffer;
      size_t room = sizeof buffer;
      const size_t r = iconv(cd_, &in, &left, &dst, &room);
      converted.append(buffer, static_cast<size_t>(dst - buffer));
      if (r == static_cast<size_t>(-1) && dst == buffer) return false;  // no progress: bad input
    }
    *out += converted;
    return true;
  }

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  const std::string& error() const { return error_; }

 private:
  iconv_t cd_;
  std::string error_;
};

bool converter_missing = false;  // set_sjis_converter_missing
std::string converter_error;     // set_sjis_converter_error

Converter& to_utf8() {
  static Converter converter("UTF-8", "CP932");  // opened once: the converter keeps no text
  return converter;
}

Converter& to_sjis() {
  static Converter converter("CP932", "UTF-8");
  return converter;
}

}  // namespace

bool sjis_converter_available() {
  return !converter_missing && converter_error.empty() && to_utf8().ok() && to_sjis().ok();
}

std::string sjis_converter_error() {
  if (!converter_error.empty()) return converter_error;
  if (converter_missing) return "";
  return !to_utf8().error().empty() ? to_utf8().error() : to_sjis().error();
}

void set_sjis_converter_error(const std::string& reason) { converter_error = reason; }

void set_sjis_converter_missing(bool missing) { converter_missing = missing; }

bool sjis_char_to_utf8(const char* bytes, size_t size, std::string* out) {
  // The ASCII range is the same in both; it needs no converter.
  if (size == 1 && static_cast<unsigned char>(bytes[0]) < 0x80) {
    out->push_back(bytes[0]);
    return true;
  }
  return !converter_missing && to_utf8().convert(bytes, size, out);
}

bool utf8_to_sjis(const std::string& utf8, std::string* out) {
  if (!is_valid_utf8(utf8)) return false;
  out->clear();
  return !converter_missing && to_sjis().convert(utf8.data(), utf8.size(), out);
}

}  // namespace tova
