#include "report/grade_chart.h"

#include <regex>

#include "gtest/gtest.h"

namespace tova {
namespace {

TEST(GradeChart, CodesStandForTheirGrades) {
  static const struct {
    const char* code;
    int grade;
  } kCases[] = {
      {"0", 0},  {"1", 1}, {"9", 9},   {"A", 10}, {"Z", 35},     {"[", 36},
      {"-", -1}, {"", -1}, {"12", -1}, {" ", -1}, {"\xFF", 200},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.grade, grade_of_code(c.code)) << "'" << c.code << "'";
}

// The bars' heights, in chart units, of the path in group cls of svg, in order.
std::vector<int> Bars(const std::string& svg, const std::string& cls) {
  const size_t group = svg.find("<g class=\"" + cls + "\">");
  const size_t end = svg.find("</g>", group);
  const std::string part = svg.substr(group, end - group);
  static const std::regex kBar("M(\\d+) 40v-(\\d+)h4v\\d+z");
  std::vector<int> heights;
  for (std::sregex_iterator i(part.begin(), part.end(), kBar), e; i != e; ++i) {
    heights.push_back(std::stoi((*i)[2]));
  }
  return heights;
}

std::array<std::string, 9> Codes(const std::string& text) {
  std::array<std::string, 9> codes;
  for (size_t j = 0; j < 9 && j < text.size(); ++j) codes[j] = text.substr(j, 1);
  return codes;
}

TEST(GradeChart, BarsRiseWithTheGradesOnOneScale) {
  static const struct {
    const char* hit;
    const char* power;
    std::vector<int> hit_bars;  // zero, negative and missing grades draw no bar
    std::vector<int> power_bars;
  } kCases[] = {
      {"123456789",
       "999999999",
       {4, 8, 12, 16, 21, 25, 29, 33, 38},
       {38, 38, 38, 38, 38, 38, 38, 38, 38}},
      {"000000000", "000000000", {}, {}},
      {"9--------", "0000Z0000", {9}, {38}},  // Z (35) sets the scale: 9 is a quarter of it
      {"1", "", {4}, {}},
  };
  for (const auto& c : kCases) {
    std::string svg;
    write_grade_chart(Codes(c.hit), Codes(c.power), &svg);
    EXPECT_EQ(c.hit_bars, Bars(svg, "hit")) << c.hit << " " << c.power;
    EXPECT_EQ(c.power_bars, Bars(svg, "power")) << c.hit << " " << c.power;
    EXPECT_EQ(0u, svg.find("<svg class=\"grades\"")) << svg;
  }
}

// Each grade's bar stands in its own slot of the nine: hit rate left, power right.
TEST(GradeChart, EachGradeHasItsSlot) {
  std::string svg;
  write_grade_chart(Codes("000000001"), Codes("100000000"), &svg);
  EXPECT_NE(std::string::npos, svg.find("<g class=\"hit\"><path d=\"M81 40v-4h4v4z\"/></g>"))
      << svg;
  EXPECT_NE(std::string::npos, svg.find("<g class=\"power\"><path d=\"M5 40v-4h4v4z\"/></g>"))
      << svg;
}

// The scale: a line at each grade 1 to 9 level with the bars' tops, numbered at the left
// where the numbers have room; a higher scale adds its top. The slots are numbered 1 to 9.
TEST(GradeChart, ScaleMarksTheGradesOneToNine) {
  static const struct {
    const char* power;
    const char* marks;  // the numbers at the left, "y:number" from the bottom up
  } kCases[] = {
      {"999999999", "35.8:1 27.4:3 18.9:5 10.5:7 2.0:9"},  // 9 at the top of a full bar
      {"A00000000", "36.2:1 5.8:9"},                       // 10: no room for its number
      {"Z00000000", "39.0:1 30.3:9 2.0:35"},
  };
  for (const auto& c : kCases) {
    std::string svg;
    write_grade_chart(Codes("000000000"), Codes(c.power), &svg);
    static const std::regex kMark("<text x=\"-1.5\" y=\"([0-9.]+)\" dy=\"1.8\">(\\d+)</text>");
    std::string marks;
    for (std::sregex_iterator i(svg.begin(), svg.end(), kMark), e; i != e; ++i) {
      marks += (marks.empty() ? "" : " ") + (*i)[1].str() + ":" + (*i)[2].str();
    }
    EXPECT_EQ(c.marks, marks) << c.power << "\n" << svg;
    for (int j = 1; j <= 9; ++j) {
      EXPECT_NE(std::string::npos, svg.find(">" + std::to_string(j) + "</text>")) << svg;
    }
  }
}

// A chart only where a bar stands: a grade above 0 in either row.
TEST(GradeChart, OnlyGradesAboveZeroDrawBars) {
  static const struct {
    const char* hit;
    const char* power;
    bool bars;
  } kCases[] = {
      {"000000000", "000000000", false}, {"---------", "000000000", false},
      {"", "", false},                   {"000000000", "00000000A", true},
      {"100000000", "000000000", true},  {"-0-0-0-0-", "0-0-0-0-0", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.bars, has_bars(Codes(c.hit), Codes(c.power))) << c.hit << " " << c.power;
  }
}

}  // namespace
}  // namespace tova
