#include "entry/designation_line.h"

#include <string_view>

#include "entry/field_value.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"

namespace tova {

std::string designation_after(const char* line, const char* marker, size_t window_size) {
  const std::string_view text(line);
  const std::string_view mark(marker);
  const size_t at = text.find(mark);
  if (at == std::string_view::npos) return " ";
  std::string window(text.substr(at + mark.size(), window_size));
  FieldSplitter splitter;
  return text_of(splitter.split_field(&window[0], SJIS_DESIGNATION_CLOSE));
}

void parse_designation_line(const char* line7, EntryRecord& entry) {
  entry.appear_position = designation_after(line7, SJIS_MARK_APPEAR, 20);
  entry.enemy_designation = designation_after(line7, SJIS_MARK_ENEMY, 45);
  entry.alliance_designation = designation_after(line7, SJIS_MARK_ALLIANCE, 45);
  entry.friend_designation = designation_after(line7, SJIS_MARK_FRIEND, 45);
  entry.team_designation = designation_after(line7, SJIS_MARK_TEAM, 45);
}

}  // namespace tova
