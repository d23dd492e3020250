/*
 * Gives tests plain strings to compare: tova's report of a sheet, computed in-process or by
 * running the real program in a scratch directory, and findings as text.
 */
#include "check_util.h"

#include "check/comparison.h"
#include "check/rules.h"
#include "test_util.h"

namespace tova {
namespace test {

CheckSession& Session() {
  // Built on the first call and kept until the process ends, so tests in one binary share its
  // state.
  static CheckSession session;
  return session;
}

std::string Report(const std::string& bytes) { return report_projection(bytes, "RSK01.TXT"); }

std::string Places(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) {
    text += std::to_string(f.line) + ":" + std::to_string(f.column) + ": " +
            rule_code_text(f.code) + (f.fixable ? " [fixable]" : "") + "  " + f.message + "\n";
  }
  return text;
}

std::string ReportOf(const std::string& bytes) {
  ScratchDir dir;
  dir.write("RSK01.TXT", bytes);
  RunProgram(dir, TOVA_BINARY, {"RSK01.TXT", "/w"});
  return dir.read("START.txt");
}

std::vector<std::string> PlacesIn(const std::string& out, const std::string& file) {
  std::vector<std::string> places;
  size_t start = 0;
  // Text after the last newline is not looked at.
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = out.substr(start, end - start);
    if (line.compare(0, file.size() + 1, file + ":") != 0) continue;
    line = line.substr(file.size() + 1);
    // The search starts past ": ", so "15:24: sensor-type the sensor" is cut at 18, leaving
    // "15:24: sensor-type".
    const size_t space = line.find(' ', line.find(": ") + 2);
    places.push_back(line.substr(0, space));
  }
  return places;
}

}  // namespace test
}  // namespace tova
