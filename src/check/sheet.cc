#include "check/sheet.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "check/finding.h"
#include "text/physical_lines.h"

namespace tova {

Sheet::Sheet(std::string bytes) : bytes_(std::move(bytes)), lines_(physical_lines(bytes_)) {}

std::string Sheet::text(size_t i) const {
  return bytes_.substr(lines_[i].begin, lines_[i].end - lines_[i].begin);
}

std::string Sheet::line_end(size_t i) const {
  return bytes_.substr(lines_[i].end, lines_[i].next - lines_[i].end);
}

size_t Sheet::line_of(size_t offset) const {
  const auto it = std::upper_bound(lines_.begin(), lines_.end(), offset,
                                   [](size_t o, const Line& line) { return o < line.next; });
  return static_cast<size_t>(it - lines_.begin());
}

std::string Sheet::usual_line_end() const {
  size_t crlf = 0;
  for (size_t i = 0; i < lines_.size(); ++i) crlf += line_end(i) == "\r\n";
  return crlf * 2 >= lines_.size() && crlf > 0 ? "\r\n" : "\n";
}

std::string Sheet::with_span(size_t offset, size_t length, const std::string& text) const {
  std::string out = bytes_;
  out.replace(offset, length, text);
  return out;
}

std::string Sheet::with_text(size_t i, const std::string& text) const {
  return with_span(lines_[i].begin, lines_[i].end - lines_[i].begin, text);
}

std::string Sheet::without_line(size_t i) const {
  return with_span(lines_[i].begin, lines_[i].next - lines_[i].begin, "");
}

std::string Sheet::joined_with_next(size_t i) const {
  return with_span(lines_[i].end, lines_[i].next - lines_[i].end, "");
}

std::string Sheet::with_line_before(size_t i, const std::string& text) const {
  const size_t at = i < lines_.size() ? lines_[i].begin : bytes_.size();
  std::string line = text + usual_line_end();
  // A last line without a line end gets one before the new line.
  if (i == lines_.size() && !lines_.empty() && line_end(i - 1).empty()) {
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
