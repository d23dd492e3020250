#include <unistd.h>

#include "process/console.h"
#include "text/encoding.h"

namespace tova {

namespace {

// A byte that does not convert is passed on as it is.
void pass_byte(unsigned char c, std::string* out) { out->push_back(static_cast<char>(c)); }

}  // namespace

Console::Console(std::FILE* stream, bool utf8_locale)
    : stream_(stream), terminal_(utf8_locale && isatty(fileno(stream)) == 1) {}

void Console::write_sjis(const std::string& sjis) {
  const std::string text = terminal_ ? sjis_to_utf8(sjis, pass_byte) : sjis;
  std::fwrite(text.data(), 1, text.size(), stream_);
}

void Console::write_utf8(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stream_);
}

}  // namespace tova
