// Makes a user guide of the release archives from its Markdown (see guide_text.h):
//   guide_text_gen [--user-part] [--windows] INPUT OUTPUT
// --user-part takes only the user part of README.md; --windows writes the byte order mark and
// CR LF line ends, without it the text is UTF-8 with LF.

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/guide_text.h"

int main(int argc, char** argv) {
  bool user_part = false;
  bool windows = false;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    if (std::strcmp(argv[i], "--user-part") == 0) {
      user_part = true;
    } else if (std::strcmp(argv[i], "--windows") == 0) {
      windows = true;
    } else {
      break;
    }
  }
  if (argc - i != 2) {
    std::cerr << "usage: guide_text_gen [--user-part] [--windows] INPUT OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[i], std::ios::binary);
  std::stringstream source;
  source << in.rdbuf();
  if (!in) {
    std::cerr << "guide_text_gen: cannot read " << argv[i] << "\n";
    return 1;
  }
  std::string markdown = source.str();
  if (user_part) {
    std::string error;
    std::string part;
    if (!tova::user_guide_part(markdown, &part, &error)) {
      std::cerr << "guide_text_gen: " << argv[i] << ": " << error << "\n";
      return 1;
    }
    markdown = part;
  }
  std::string text = tova::markdown_to_plain_text(markdown);
  if (windows) text = tova::for_windows(text);
  std::ofstream out(argv[i + 1], std::ios::binary);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "guide_text_gen: cannot write " << argv[i + 1] << "\n";
    return 1;
  }
  return 0;
}
