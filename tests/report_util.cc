/*
 * Runs tova in a scratch directory and builds or takes apart the bytes of its report. SplitReport
 * cuts a report at its rules, row numbers and sheet titles; the parts, put back in order, give the
 * same bytes. The two Renumbered functions turn a checked row or block into another entry's, so a
 * long expected report can be assembled from a short one.
 */
#include "report_util.h"

#include <cstdio>

#include "gtest/gtest.h"

namespace tova {
namespace test {

ProgramResult RunTova(const ScratchDir& dir, const std::vector<std::string>& args,
                      long file_size_limit) {
  return RunProgram(dir, TOVA_BINARY, args, file_size_limit);
}

// The text as the report file holds it: every LF of the Shift-JIS bytes written as CR LF.
std::string ReportBytes(const std::string& utf8) {
  std::string bytes;
  // A LF byte is never the second half of a Shift-JIS character, so single bytes can be tested.
  // Text already in CR LF would get a second CR, so kRule must stay outside this call.
  for (const char c : Sjis(utf8)) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

std::string EmptyRosterReport() {
  return "T O V A Ver1.33\r\n\r\n" + std::string(kRule) +
         ReportBytes("|No.|  オーナー名  |  パイロット名  | 戦- 勝-分-脱 壊-殺| 機体|EMBLEM|\n") +
         kRule + kRule + "\r\n";
}

std::string CountLine(int n) {
  char count[16];
  std::snprintf(count, sizeof count, "%4d", n);
  return Sjis("機体数：") + count + "\n";
}

ReportParts SplitReport(const std::string& report) {
  ReportParts parts;
  const std::string rule(kRule);
  const std::string title = Sjis("【No.");
  const size_t rows_begin = report.find(rule, report.find(rule) + 1) + rule.size();
  size_t foot_begin = report.find(rule + "\r\n" + title, rows_begin);
  // Without entry blocks no title follows a rule, and the last rule begins the foot, as in
  // EmptyRosterReport.
  if (foot_begin == std::string::npos) foot_begin = report.rfind(rule);
  parts.head = report.substr(0, rows_begin);
  // A row may hold line breaks of its own: each ends where the next row's number begins.
  for (size_t at = rows_begin, k = 2; at < foot_begin; ++k) {
    char next_row[16];
    std::snprintf(next_row, sizeof next_row, "\r\n|%3zu|", k);
    size_t end = report.find(next_row, at);
    // The 2 keeps the CR LF with the row it ends: row 1 stops just before "|  2|".
    end = end == std::string::npos || end > foot_begin ? foot_begin : end + 2;
    parts.rows.push_back(report.substr(at, end - at));
    at = end;
  }
  const size_t blocks_begin = foot_begin + rule.size() + 2;
  parts.foot = report.substr(foot_begin, blocks_begin - foot_begin);
  for (size_t at = blocks_begin; at < report.size();) {
    size_t next = report.find("\r\n" + title, at);
    next = next == std::string::npos ? report.size() : next + 2;
    parts.blocks.push_back(report.substr(at, next - at));
    at = next;
  }
  return parts;
}

std::string Renumbered(const std::string& block, int k, const std::string& label) {
  const size_t title_end = block.find("\r\n");
  return Sjis("【No.") + std::to_string(k) + Sjis("　[") + label + Sjis("]】") +
         block.substr(title_end);
}

std::string Renumbered(const std::string& row, int k) {
  char number[16];
  std::snprintf(number, sizeof number, "|%3d|", k);
  // Keeps what follows the second '|': "|  3|" with k = 5000 becomes "|5000|", one byte wider.
  return number + row.substr(row.find('|', 1) + 1);
}

std::string ReportOfOne(const ScratchDir& dir, const std::string& name) {
  const ProgramResult r = RunTova(dir, {name, "/w"});
  EXPECT_EQ(0, r.status) << name;
  return dir.read("START.txt");
}

}  // namespace test
}  // namespace tova
