#include "entry/designation_line.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "entry/field_value.h"
#include "entry/line_layout.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

// The value in window, as the splitter cuts it with "］" for delimiter: the closers at the
// start are skipped, then the value runs to the next "］" that is a whole character, or to the
// window's end (a lone first byte there belongs to the value, but is no value by itself). The
// window is a view into the line, read in place, so no copy of it is made to end it in NUL.
std::string_view value_in(std::string_view window) {
  using Byte = unsigned char;
  uint16_t closer;  // "］" as two bytes, compared at once
  std::memcpy(&closer, SJIS_DESIGNATION_CLOSE, 2);
  auto closer_at = [closer](const Byte* p) {
    uint16_t pair;
    std::memcpy(&pair, p, 2);
    return pair == closer;
  };
  const Byte* p = reinterpret_cast<const Byte*>(window.data());
  const Byte* const end = p + window.size();
  while (end - p >= 2 && closer_at(p)) p += 2;
  const Byte* const start = p;
  // One step a character: a first byte takes the byte behind it along.
  while (end - p >= 2 && !closer_at(p)) p += 1 + static_cast<int>(is_lead_byte(*p));
  if (end - p == 1) {
    ++p;  // the window's last byte, a lone first byte or not
    if (p == start + 1 && is_lead_byte(*start)) return std::string_view();
  }
  return std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(p - start));
}

// Where marker first stands in line, searched byte-wise at every offset, as line.find(marker)
// finds it; a four-byte marker is compared as one word at each place its first byte stands,
// instead of through a comparison of a length given at run time.
size_t find_marker(std::string_view line, std::string_view marker) {
  if (marker.size() != 4 || line.size() < 4) return line.find(marker);
  uint32_t wanted;
  std::memcpy(&wanted, marker.data(), 4);
  const char* const begin = line.data();
  const char* const last = begin + line.size() - 4;  // the last place a marker may start
  for (const char* p = begin; p <= last; ++p) {
    p = static_cast<const char*>(std::memchr(p, marker[0], static_cast<size_t>(last - p) + 1));
    if (p == nullptr) break;
    uint32_t word;
    std::memcpy(&word, p, 4);
    if (word == wanted) return static_cast<size_t>(p - begin);
  }
  return std::string_view::npos;
}

// A designation whose marker the line lacks.
constexpr std::string_view kNoMarker = " ";

// Sets *designation to the value behind marker on line, looked for in the window of
// window_size bytes behind the marker; a single space when the line has no marker.
void set_designation(std::string_view line, std::string_view marker, size_t window_size,
                     std::string* designation) {
  const size_t at = find_marker(line, marker);
  if (at == std::string_view::npos) {
    set_text(kNoMarker, designation);
    return;
  }
  set_text(value_in(line.substr(at + marker.size(), window_size)), designation);
}

// The markers of the five designations in the order of the record's fields, measured once.
struct Markers {
  struct Marker {
    std::string_view text;
    size_t window;
  };
  std::vector<Marker> list;
  bool all_end_in_open = true;  // in "［", so that a line without one holds none of them

  Markers() {
    for (const ValueLayout& d : line_read_as(LineReading::kMarkers).values) {
      const std::string_view text(d.open);
      list.push_back({text, static_cast<size_t>(d.window)});
      all_end_in_open =
          all_end_in_open && text.size() >= 2 && text.substr(text.size() - 2) == SJIS_SQUARE_OPEN;
    }
  }
};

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
  static const Markers markers;
  // One search settles a line without "［", instead of one for each marker.
  if (markers.all_end_in_open && line.find(SJIS_SQUARE_OPEN) == std::string_view::npos) {
    for (std::string* field : fields) set_text(kNoMarker, field);
    return;
  }
  for (size_t i = 0; i < markers.list.size(); ++i) {
    set_designation(line, markers.list[i].text, markers.list[i].window, fields[i]);
  }
}

}  // namespace tova
