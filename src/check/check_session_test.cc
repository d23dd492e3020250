// What a check session remembers changes no output: the same sheets checked and mended with one
// session for all of them, with a session of their own each, and with a session that remembers
// nothing give the same findings, mends and bytes, in English and in Japanese, with the
// Shift-JIS converter and without it. The sheets are the hand-entry fault table's, the
// examples, and random line edits of the examples; the long-lived session sees each sheet in
// every language and state of the converter in turn, so a result kept without all it depends
// on in its key shows as a difference.

#include "check/check_session.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "check/analysis.h"
#include "check/rules.h"
#include "gtest/gtest.h"
#include "process/encoding.h"
#include "process/translation.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Example;
using test::Join;

// The sheet as text, each byte outside printable ASCII as \xNN, for a failure's message.
std::string Printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == '\n' || (c >= 0x20 && c < 0x7F)) {
      text += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      text += hex;
    }
  }
  return text;
}

// Every part of every finding, and the bytes, of a check and of a --fix.
std::string Outcome(CheckSession& session, const std::string& bytes) {
  std::string text;
  auto add = [&](const Analysis& a) {
    for (const Finding& f : a.findings) {
      text += std::to_string(f.line) + ":" + std::to_string(f.column) + " " +
              rule_code_text(f.code) + (f.fixable ? " fixable" : "") + (f.fixed ? " fixed" : "") +
              " @" + std::to_string(f.offset) + "+" + std::to_string(f.length) + " \"" + f.text +
              "\" " + f.message + " / " + f.why_not + "\n";
    }
    text += "bytes " + std::to_string(std::hash<std::string>()(a.mended)) + "\n";
  };
  add(check_sheet(session, bytes, "RSK01.TXT"));
  add(fix_sheet(session, bytes, "RSK01.TXT"));
  return text;
}

// One random hand-entry edit of a line: a digit or a character typed wide, a byte dropped or
// doubled, a comma or quote added, the line left out, doubled, moved, broken or joined.
void EditLine(std::mt19937* random, std::vector<std::string>* lines) {
  if (lines->empty()) return;
  auto pick = [&](size_t n) { return static_cast<size_t>((*random)() % n); };
  const size_t i = pick(lines->size());
  std::string& line = (*lines)[i];
  const size_t at = line.size() > 2 ? pick(line.size() - 2) : 0;
  switch (pick(10)) {
    case 0:
      line.insert(at, "\x82\x54");  // a full-width 5
      break;
    case 1:
      if (!line.empty()) line.erase(at, 1);
      break;
    case 2:
      if (!line.empty()) line.insert(at, 1, line[at]);
      break;
    case 3:
      line.insert(at, pick(2) ? "," : "\"");
      break;
    case 4:
      lines->erase(lines->begin() + static_cast<long>(i));
      break;
    case 5:
      lines->insert(lines->begin() + static_cast<long>(i), line);
      break;
    case 6:
      std::swap(line, (*lines)[pick(lines->size())]);
      break;
    case 7:
      line.insert(at, "\r\n");
      break;
    case 8:
      if (i + 1 < lines->size() && line.size() >= 2) {
        line = line.substr(0, line.size() - 2) + (*lines)[i + 1];
        lines->erase(lines->begin() + static_cast<long>(i) + 1);
      }
      break;
    default:
      line.insert(at, pick(2) ? "\x81\x43" : "-");  // a full-width comma, or a sign
      break;
  }
}

std::vector<std::string> Sheets() {
  std::vector<std::string> sheets;
  const std::string blind = std::string(TOVA_SOURCE_DIR) + "/tests/data/blind/sheets";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(blind))
    names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) sheets.push_back(test::ReadFile(name));
  const char* const kExamples[] = {"RSK01.TXT", "HEN02.TXT", "E03.TXT"};
  for (const char* name : kExamples) sheets.push_back(Example(name));
  std::mt19937 random(26);
  for (int k = 0; k < 240; ++k) {
    std::vector<std::string> lines = test::LinesOf(Example(kExamples[k % 3]));
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits; ++e) EditLine(&random, &lines);
    sheets.push_back(Join(lines));
  }
  // Sheets a few of the edits leave alike are checked again: a kept result is asked for.
  for (size_t k = 0; k < 12; ++k) sheets.push_back(sheets[sheets.size() - 1 - 7 * k]);
  return sheets;
}

TEST(CheckSession, WhatIsRememberedChangesNoOutput) {
  struct State {
    const char* language;
    bool converter_missing;
  };
  const State kStates[] = {{"", false}, {"ja", false}, {"", true}, {"ja", true}};
  const std::vector<std::string> sheets = Sheets();
  ASSERT_GE(sheets.size(), 300u);
  CheckSession long_lived;
  SessionOptions forgetful;
  forgetful.remember = false;
  CheckSession none(forgetful);
  for (size_t k = 0; k < sheets.size(); ++k) {
    for (const State& state : kStates) {
      set_language(state.language);
      set_sjis_converter_missing(state.converter_missing);
      const std::string without = Outcome(none, sheets[k]);
      CheckSession own;
      const std::string fresh = Outcome(own, sheets[k]);
      const std::string kept = Outcome(long_lived, sheets[k]);
      set_sjis_converter_missing(false);
      set_language("");
      const std::string where = "sheet " + std::to_string(k) + " in '" + state.language + "'" +
                                (state.converter_missing ? " without the converter" : "");
      ASSERT_EQ(without, fresh) << where << "\n" << Printable(sheets[k]);
      ASSERT_EQ(without, kept) << where << "\n" << Printable(sheets[k]);
    }
  }
}

// A session that remembers nothing keeps no report: it only holds the one it gave last.
TEST(CheckSession, RememberingNothingKeepsNothing) {
  SessionOptions forgetful;
  forgetful.remember = false;
  CheckSession none(forgetful);
  for (const char* name : {"RSK01.TXT", "HEN02.TXT", "E03.TXT"}) Outcome(none, Example(name));
  EXPECT_EQ(0u, none.report_bytes());
  CheckSession kept;
  Outcome(kept, Example("E03.TXT"));
  EXPECT_LT(0u, kept.report_bytes());
}

}  // namespace
}  // namespace tova
