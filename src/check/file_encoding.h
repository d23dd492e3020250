// The file's encoding and line ends, named once: a sheet saved as UTF-8 (with or without a
// byte order mark), as UTF-16 in either byte order or as EUC-JP, or with its lines ended by CR
// alone or by a mixture, and its lossless conversion to Shift-JIS with CR LF line ends.

#ifndef TOVA_CHECK_FILE_ENCODING_H_
#define TOVA_CHECK_FILE_ENCODING_H_

#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "check/rules.h"

namespace tova {

struct FileEncoding {
  bool shift_jis_crlf = true;  // nothing to name: Shift-JIS (or ASCII) with LF or CR LF ends
  RuleCode code = RuleCode::kUtf8Sheet;
  std::string name;       // "UTF-16 LE with a byte order mark", "CR-only line ends", ...
  bool converted = false;  // sjis holds the lossless conversion
  std::string sjis;       // the sheet in Shift-JIS with CR LF line ends
  std::string why_not;    // why there is no conversion
};

FileEncoding file_encoding(std::string_view bytes);

// The CRs of a sheet that end no line but stand beside one's LF (LF CR, CR CR LF), each as
// an edit that takes it out; none where another lone CR stands, or more than a few sheets'
// lines hold them (a file of CRs alone is no sheet to be read line by line).
std::vector<Finding> lone_cr_drops(const std::string& bytes);

// Whether a line of a Shift-JIS sheet is written in UTF-8 (one line pasted from a mail): it
// holds characters beyond ASCII, each of three or four bytes, and is valid UTF-8, which
// Shift-JIS text with any kana or full-width character never is. *sjis is set to the line in Shift-JIS where that conversion
// reads back as the same text, else emptied.
bool utf8_line(std::string_view line, std::string* sjis);

// The Shift-JIS bytes in EUC-JP, or false when a character has no EUC-JP form.
bool sjis_to_euc_jp(std::string_view sjis, std::string* out);

// The helpers of the conversions above, for the sheets that arrive by mail (mail/): UTF-8 in
// Shift-JIS only where it reads back as the same text; whether bytes are EUC-JP with Japanese
// in it; EUC-JP in Shift-JIS only where it converts back to the same bytes; text with every
// line end made CR LF.
bool lossless_utf8_sheet_to_sjis(const std::string& utf8, std::string* sjis);
bool euc_jp_text(std::string_view bytes);
bool euc_jp_to_sjis_exactly(std::string_view euc, std::string* sjis);
std::string crlf_line_ends(std::string_view text);

}  // namespace tova

#endif  // TOVA_CHECK_FILE_ENCODING_H_
