#include "entry/designation_line.h"

#include <cstring>
#include <string_view>

#include "entry/entry_file.h"
#include "entry/field_value.h"
#include "entry/line_layout.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

constexpr DelimiterSet kDesignationClose(SJIS_DESIGNATION_CLOSE);

// Sets *designation to the value behind marker on line, looked for in the window of
// window_size bytes behind the marker; a single space when the line has no marker.
void set_designation(std::string_view line, std::string_view marker, size_t window_size,
                     std::string* designation) {
  const size_t at = line.find(marker);
  if (at == std::string_view::npos) {
    designation->assign(1, ' ');
    return;
  }
  char window[kLineSlotSize];  // a part of the line, so it fits
  const std::string_view bytes = line.substr(at + marker.size(), window_size);
  std::memcpy(window, bytes.data(), bytes.size());
  window[bytes.size()] = '\0';
  FieldSplitter splitter;
  set_text(splitter.first(window, kDesignationClose), designation);
}

}  // namespace

std::string designation_after(const char* line, const char* marker, size_t window_size) {
  std::string designation;
  set_designation(line, marker, window_size, &designation);
  return designation;
}

void parse_designation_line(const char* line7, EntryRecord& entry) {
  const std::string_view line(line7);
  std::string* const fields[] = {&entry.appear_position, &entry.enemy_designation,
                                 &entry.alliance_designation, &entry.friend_designation,
                                 &entry.team_designation};
  static const std::vector<ValueLayout>& designations = line_read_as(LineReading::kMarkers).values;
  for (size_t i = 0; i < designations.size(); ++i) {
    set_designation(line, designations[i].open, static_cast<size_t>(designations[i].window),
                    fields[i]);
  }
}

}  // namespace tova
