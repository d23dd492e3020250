# Makes the user guides of the release archives (run with cmake -P):
#   README.txt                   the user part of README.md
#   はじめにお読みください.txt    README.ja.md
# -DSTYLE=windows: CR LF line ends, and the Japanese guide UTF-8 with a byte order mark, as
# Notepad opens it; -DSTYLE=linux: UTF-8 with LF. -DSOURCE_DIR, -DOUT_DIR: from where, to where.
file(READ ${SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "<!-- user guide: begin" begin)
string(FIND "${readme}" "<!-- user guide: end -->" end)
if(begin EQUAL -1 OR end EQUAL -1)
  message(FATAL_ERROR "README.md has no user guide part")
endif()
string(FIND "${readme}" "\n" heading_end)
string(SUBSTRING "${readme}" 0 ${heading_end} title)
string(SUBSTRING "${readme}" ${begin} -1 rest)
string(FIND "${rest}" "\n" line_end)
math(EXPR guide_begin "${begin} + ${line_end} + 1")
math(EXPR guide_length "${end} - ${guide_begin}")
string(SUBSTRING "${readme}" ${guide_begin} ${guide_length} guide)
set(english "${title}\n\n${guide}")
file(READ ${SOURCE_DIR}/README.ja.md japanese)

if(STYLE STREQUAL "windows")
  string(REPLACE "\n" "\r\n" english "${english}")
  string(REPLACE "\n" "\r\n" japanese "${japanese}")
  # The byte order mark U+FEFF (the bytes EF BB BF) stands between the quotes, unseen.
  string(CONCAT japanese "﻿" "${japanese}")
endif()
file(MAKE_DIRECTORY ${OUT_DIR})
file(WRITE ${OUT_DIR}/README.txt "${english}")
file(WRITE "${OUT_DIR}/はじめにお読みください.txt" "${japanese}")
