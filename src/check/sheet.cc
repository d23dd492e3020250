#include "check/sheet.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "check/finding.h"
#include "text/physical_lines.h"

namespace tova {

Sheet::Sheet(std::string bytes) : bytes_(std::move(bytes)) {
  // Places are kept in four bytes: more is refused before any is placed wrong.
  if (bytes_.size() >= UINT32_MAX) throw std::length_error("a sheet of 4 GB or more");
  for (const char* p = bytes_.data(), *end = p + bytes_.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr;
       ++p) {
    ++count_;
  }
  // The text after the last line end, if any, is a last line without one.
  if (!bytes_.empty() && bytes_.back() != '\n') ++count_;
}

Sheet::Line Sheet::line_at(size_t begin) const {
  const PhysicalLine l = physical_line_at(bytes_, begin);
  return {static_cast<uint32_t>(l.begin), static_cast<uint32_t>(l.end)};
}

void Sheet::place_to(size_t i) const {
  if (i >= count_) throw std::out_of_range("a line past the sheet's last");
  // Room for the lines a check looks at, at once.
  if (lines_.empty()) lines_.reserve(std::min<size_t>(count_, 128));
  while (lines_.size() <= i) {
    const size_t begin = lines_.empty() ? 0 : next(lines_.size() - 1);
    lines_.push_back(line_at(begin));
  }
}

size_t Sheet::first_with_text(size_t p, size_t* at) const {
  if (p >= count_) return count_;
  size_t o = begin(p);
  // An empty line is a line end alone: an LF, after as many CRs as tova drops before it.
  for (;;) {
    size_t end = o;
    while (end < bytes_.size() && bytes_[end] == '\r') ++end;
    if (end >= bytes_.size() || bytes_[end] != '\n') break;
    o = end + 1;
    if (++p >= count_) return count_;
  }
  *at = o;
  return p;
}

std::string_view Sheet::text_at(size_t at) const {
  const Line l = line_at(at);
  return std::string_view(bytes_).substr(l.begin, l.end - l.begin);
}

size_t Sheet::after(size_t at) const {
  const size_t newline = bytes_.find('\n', at);
  return newline == std::string::npos ? bytes_.size() : newline + 1;
}

std::string Sheet::text(size_t i) const {
  const Line l = line(i);
  return bytes_.substr(l.begin, l.end - l.begin);
}

std::string Sheet::line_end(size_t i) const {
  const Line l = line(i);
  return bytes_.substr(l.end, next(i) - l.end);
}

size_t Sheet::line_of(size_t offset) const {
  if (offset >= bytes_.size()) return count_;
  if (!lines_.empty() && offset < next(lines_.size() - 1)) {
    const auto it = std::upper_bound(lines_.begin(), lines_.end(), offset,
                                     [](size_t o, const Line& line) { return o < line.begin; });
    return static_cast<size_t>(it - lines_.begin()) - 1;
  }
  // Past the lines placed: counted, not placed.
  const size_t from = lines_.empty() ? 0 : next(lines_.size() - 1);
  const size_t counted = lines_.size();
  return counted + static_cast<size_t>(std::count(bytes_.begin() + static_cast<long>(from),
                                                  bytes_.begin() + static_cast<long>(offset),
                                                  '\n'));
}

std::string Sheet::usual_line_end() const {
  // Counted in the bytes: the lines need not be placed.
  size_t crlf = 0;
  for (const char* p = bytes_.data(), *end = p + bytes_.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr;
       ++p) {
    crlf += p > bytes_.data() && p[-1] == '\r';
  }
  return crlf * 2 >= count_ && crlf > 0 ? "\r\n" : "\n";
}

std::string Sheet::with_span(size_t offset, size_t length, const std::string& text) const {
  std::string out = bytes_;
  out.replace(offset, length, text);
  return out;
}

std::string Sheet::with_text(size_t i, const std::string& text) const {
  return with_span(begin(i), end(i) - begin(i), text);
}

std::string Sheet::without_line(size_t i) const {
  return with_span(begin(i), next(i) - begin(i), "");
}

std::string Sheet::joined_with_next(size_t i) const {
  return with_span(end(i), next(i) - end(i), "");
}

std::string Sheet::with_line_before(size_t i, const std::string& text) const {
  const size_t at = i < count_ ? begin(i) : bytes_.size();
  std::string line = text + usual_line_end();
  // A last line without a line end gets one before the new line.
  if (i == count_ && count_ > 0 && line_end(i - 1).empty()) {
    line = usual_line_end() + text;
  }
  return with_span(at, 0, line);
}

std::string with_mends(const std::string& bytes, const std::vector<const Finding*>& mends,
                       size_t skip) {
  std::vector<const Finding*> order;
  order.reserve(mends.size());
  for (size_t i = 0; i < mends.size(); ++i) {
    if (i != skip) order.push_back(mends[i]);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Finding* a, const Finding* b) { return a->offset < b->offset; });
  std::string out;
  out.reserve(bytes.size() + 64);
  size_t at = 0;
  for (const Finding* mend : order) {
    if (mend->offset < at || mend->offset + mend->length > bytes.size()) continue;
    out.append(bytes, at, mend->offset - at);
    out += mend->text;
    at = mend->offset + mend->length;
  }
  out.append(bytes, at, std::string::npos);
  return out;
}

std::vector<const Finding*> pointers_to(const std::vector<Finding>& findings) {
  std::vector<const Finding*> out;
  out.reserve(findings.size());
  for (const Finding& f : findings) out.push_back(&f);
  return out;
}

std::string with_mends(const std::string& bytes, const std::vector<Finding>& mends, size_t skip) {
  return with_mends(bytes, pointers_to(mends), skip);
}

MendedBytes::MendedBytes(const std::string& bytes, const std::vector<const Finding*>& mends)
    : bytes_(bytes), mends_(mends), at_(mends.size()) {
  // The mends in the order with_mends makes them, each one's text put in and its place noted;
  // when one overlaps another, with_mends leaves it out, and the bytes are made by it.
  std::vector<size_t> order(mends.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return mends[a]->offset < mends[b]->offset; });
  all_.reserve(bytes.size() + 64);
  size_t at = 0;
  for (size_t i : order) {
    const Finding& mend = *mends[i];
    if (mend.offset < at || mend.offset + mend.length > bytes.size()) {
      every_one_applies_ = false;
      all_ = with_mends(bytes, mends);
      return;
    }
    all_.append(bytes, at, mend.offset - at);
    at_[i] = all_.size();
    all_ += mend.text;
    at = mend.offset + mend.length;
  }
  all_.append(bytes, at, std::string::npos);
}

std::string MendedBytes::without(size_t i) const {
  if (!every_one_applies_) return with_mends(bytes_, mends_, i);
  // When every mend applies, leaving one out leaves the others as they were.
  const Finding& mend = *mends_[i];
  std::string out;
  out.reserve(all_.size() + mend.length);
  out.append(all_, 0, at_[i]);
  out.append(bytes_, mend.offset, mend.length);
  out.append(all_, at_[i] + mend.text.size(), std::string::npos);
  return out;
}

}  // namespace tova
