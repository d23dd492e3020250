/*
 * Builds the findings about a file's bytes rather than its entry values: an empty file, a wrong
 * encoding or wrong line ends, a saved mail message, a file that is no entry sheet, and stray
 * bytes within lines. The functions share no state, and each returns findings by value. Those for
 * a whole file give code, message and reason, and apart from the empty file's they set no line or
 * column, so the caller has to place them. file_mends instead takes a Sheet and places each mend
 * at its own byte, walking the asked lines once and testing each for stray control bytes, then for
 * a foreign encoding, then for broken double-byte characters.
 */
#include "check/family/file.h"

#include <cstdio>
#include <string_view>

#include "check/display.h"
#include "check/file_encoding.h"
#include "check/line_memo.h"
#include "check/mail/mixed_lines.h"
#include "process/translation.h"
#include "text/physical_lines.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

using Byte = unsigned char;

}  // namespace

Finding empty_file_finding() {
  Finding f;
  f.line = f.column = 1;
  f.code = RuleCode::kEmptyFile;
  f.message = tr("the file is empty: tova reports an entry with nothing in it");
  f.why_not = tr("there is nothing to mend");
  return f;
}

namespace {

// The message of a sheet as mail brings it: what it is, then what --fix does with it, or what
// the game master does where the sheet inside is not certain.
std::string mail_message(const FileEncoding& e) {
  // The message has two halves: what says how the sheet is wrapped, then says what happens next.
  // They are translated apart and joined at the end.
  std::string what;
  switch (e.code) {
    case RuleCode::kIso2022JpSheet:
      what = tr(
          "the sheet is in ISO-2022-JP, the encoding of Japanese mail, but tova reads "
          "Shift-JIS, so it reads every Japanese text as escape codes and letters");
      break;
    case RuleCode::kBase64Sheet:
    case RuleCode::kQuotedPrintable:
      what = tr_format(
          "the sheet is written in {1}, as a mail program sends it, and tova reads those "
          "codes as the sheet's text",
          {e.name});
      break;
    case RuleCode::kHtmlBody:
      what = tr(
          "the sheet is an HTML mail body: tova reads its tags (<br>) and entities (&quot;) as "
          "the sheet's text");
      break;
    default:
      // An empty name here means that no sheet was found inside the message, so the text is
      // returned whole: neither second half would apply.
      if (e.name.empty()) {
        return tr("the file is a saved message that holds no sheet: no text body and no text "
                  "attachment");
      }
      what = tr_format(
          "the sheet is {1} of a saved message, and tova reads the whole message, header "
          "and all, as the sheet",
          {e.name});
      break;
  }
  // Has to follow the same flag that encoding_finding copies to fixable, or the message would
  // promise a mend that is not offered.
  const std::string then = e.converted ? tr("--fix writes the sheet inside")
                                       : tr("save the sheet alone in Shift-JIS and check it");
  return tr_format("{1}; {2}", {what, then});
}

}  // namespace

// The edit and the place shown are kept apart. Offset, length and text describe replacing all of
// original by e.sjis, while *point gets the one byte to show the reader. point is written without
// a test, so it must not be null.
Finding encoding_finding(const FileEncoding& e, const std::string& original, size_t* point) {
  Finding f;
  f.code = e.code;
  const std::string names = e.name;
  switch (e.code) {
    case RuleCode::kUtf16Sheet:
      f.message = tr_format(
          "the sheet is saved as {1}, but tova reads Shift-JIS, so it reads "
          "none of the sheet; save it as Shift-JIS",
          {names});
      break;
    case RuleCode::kLineEnds:
      f.message = tr_format(
          "the sheet's lines have {1}: tova drops every CR, so lines ended by "
          "CR alone are read as one; save it with CR LF line ends",
          {names});
      break;
    case RuleCode::kIso2022JpSheet:
    case RuleCode::kBase64Sheet:
    case RuleCode::kQuotedPrintable:
    case RuleCode::kHtmlBody:
    case RuleCode::kMailMessage:
      f.message = mail_message(e);
      break;
    case RuleCode::kMailSheets:
      f.message = tr_format(
          "the saved message holds {1} sheets, each named at its place, and tova reads a "
          "file as one sheet; save each sheet alone and check it",
          {names});
      break;
    default:
      f.message = tr_format(
          "the sheet is saved as {1}, but tova reads Shift-JIS, so every "
          "Japanese text and full-width figure is read wrong; save it as "
          "Shift-JIS",
          {names});
      break;
  }
  f.why_not = e.why_not;
  f.fixable = e.converted;
  f.offset = 0;
  f.length = original.size();
  f.text = e.sjis;
  // A finding of the whole file, at its first byte; CR line ends at the first CR alone.
  size_t& at = *point;
  at = 0;
  if (e.code == RuleCode::kLineEnds) {
    at = find_lone_cr(original);
    // With no lone CR to be found, the finding falls back to the first byte, so *point never
    // leaves here as npos.
    if (at == std::string::npos) at = 0;
  }
  return f;
}

// Shares its code with the whole-file finding for a message of several sheets, but marks one
// sheet, and carries no replacement text.
Finding mail_sheet_place(const std::string& name, size_t index, size_t count) {
  Finding f;
  f.code = RuleCode::kMailSheets;
  f.message = tr_format("sheet {1} of {2} of the saved message begins here: {3}",
                        {std::to_string(index), std::to_string(count), name});
  f.why_not = tr("a file is one sheet to tova, so each sheet must be saved alone");
  return f;
}

Finding not_entry_sheet_finding(int fitting) {
  Finding f;
  f.code = RuleCode::kNotEntrySheet;
  f.message = tr_format(
      "this is not an entry sheet: only {1} of its lines fit the lines "
      "of an entry",
      {std::to_string(fitting)});
  f.why_not = tr("the file fits the lines of an entry sheet nowhere");
  return f;
}

// A first_line below 0 would turn into a huge index, so it must be 0 or more; a last_line past the
// end is cut to the sheet. The byte order mark is looked for whatever the range. Mends come
// grouped by line and kind, so within a line they need not be in order of offset.
std::vector<Finding> file_mends(const Sheet& sheet, int first_line, int last_line) {
  std::vector<Finding> mends;
  const std::string& bytes = sheet.bytes();
  // On a file shorter than three bytes compare takes what there is, so the test just fails.
  if (bytes.compare(0, 3, "\xef\xbb\xbf") == 0) {
    Finding f = note(sheet, 0, 0, RuleCode::kByteOrderMark,
                     tr("the file begins with a byte order mark (EF BB BF), which tova reads as "
                        "part of the first line; save the sheet without it"),
                     "");
    // Stretches the finding over the mark's three bytes, so that the mend removes them together.
    f.length = 3;
    f.fixable = true;
    mends.push_back(f);
  }
  for (int p = first_line; p <= last_line && p < static_cast<int>(sheet.line_count()); ++p) {
    const std::string_view line = sheet.text_view(static_cast<size_t>(p));
    // Each NUL gets its own mend: in "a\0b\0" they stand at offsets 1 and 3.
    for (size_t nul = line.find('\0'); nul != std::string::npos; nul = line.find('\0', nul + 1)) {
      mends.push_back(
          line_mend(sheet, static_cast<size_t>(p), nul, 1, "", RuleCode::kNulByte,
                    tr("a NUL byte at this column ends the line for tova, so the values after "
                       "it are not read; remove it"),
                    ""));
    }
    // Unlike the NUL bytes, only the first mark of a line is taken.
    const size_t mark = line.find('\x1a');
    if (mark != std::string::npos) {
      mends.push_back(
          line_mend(sheet, static_cast<size_t>(p), mark, 1, "", RuleCode::kEndMark,
                    tr("a 0x1A byte (the end of file mark) ends the text here, so tova reads no "
                       "more of the sheet; remove it"),
                    ""));
    }
    // Mended only by the exact conversion of that line; the rest of the sheet is Shift-JIS.
    // A byte order mark before the first line is its own rule's.
    const size_t skip = p == 0 && line.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0;
    std::string sjis;
    // A true result with sjis left empty means the line was recognised but cannot be converted,
    // and the finding then carries a reason. The range starts at skip, so it does not overlap the
    // removal of a byte order mark. The continue matters: the walk below would misread these bytes
    // as Shift-JIS pairs.
    if (utf8_line(line.substr(skip), &sjis)) {
      mends.push_back(line_mend(
          sheet, static_cast<size_t>(p), skip, line.size() - skip, sjis, RuleCode::kUtf8Line,
          tr_format("the line is written in UTF-8 (pasted from a mail, perhaps) in a sheet in "
                    "Shift-JIS: tova reads 「{1}」; write it in Shift-JIS",
                    {to_display(std::string(line.substr(skip)))}),
          sjis.empty() ? tr("a character of the line has no Shift-JIS form") : ""));
      continue;
    }
    if (euc_jp_line(line.substr(skip), &sjis)) {
      mends.push_back(line_mend(
          sheet, static_cast<size_t>(p), skip, line.size() - skip, sjis, RuleCode::kEucJpLine,
          tr_format("the line is written in EUC-JP (pasted from a mail, perhaps) in a sheet in "
                    "Shift-JIS: tova reads 「{1}」; write it in Shift-JIS",
                    {to_display(std::string(line.substr(skip)))}),
          sjis.empty() ? tr("a character of the line has no Shift-JIS form") : ""));
      continue;
    }
    // Characters must be stepped over from the line's start, since a second byte can look like a
    // first one: in 88 9F the walk goes from 0 to 2 and never judges 9F alone. A byte order mark
    // passes quietly, EF BB as a pair and BF as a single byte.
    for (size_t i = 0; i < line.size();) {
      const Byte b = static_cast<Byte>(line[i]);
      if (!is_lead_byte(b)) {
        ++i;
        continue;
      }
      const Byte next = i + 1 < line.size() ? static_cast<Byte>(line[i + 1]) : 0;
      // A second byte lies in 0x40 to 0xFC, without 0x7F. So 82 40 is whole, while 82 7F, or 83
      // before a blank (0x20), leaves the first byte alone, and only that byte is removed.
      if (i + 1 >= line.size() || next < 0x40 || next == 0x7F || next > 0xFC) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", b);
        mends.push_back(
            line_mend(sheet, static_cast<size_t>(p), i, 1, "", RuleCode::kLoneLeadByte,
                      tr_format("the byte {1} begins a double-byte character but has no second "
                                "byte, so tova takes the byte after it (or the line end) as part "
                                "of it; remove it",
                                {hex}),
                      ""));
        // One such mend a line: the bytes behind it are not judged in this pass.
        break;
      }
      i += 2;
    }
  }
  return mends;
}

}  // namespace tova
