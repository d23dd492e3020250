#include "process/command_words.h"
#include "text/encoding.h"

namespace tova {

namespace {

bool has_non_ascii(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

}  // namespace

std::vector<EntryName> command_line_names(int argc, char** argv, bool utf8_locale) {
  std::vector<EntryName> names;
  for (int i = 1; i < argc; ++i) {
    EntryName name{argv[i], argv[i]};
    std::string sjis;
    if (utf8_locale && has_non_ascii(name.path) && utf8_to_sjis(name.path, &sjis)) {
      name.shown = sjis;
    }
    names.push_back(name);
  }
  return names;
}

}  // namespace tova
