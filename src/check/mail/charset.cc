/*
 * Settles which charset a mail text is in, from its declared name or from its bytes, and converts
 * the text to Shift-JIS or gives the reason it cannot. decode_text in arrival.cc starts from the
 * declared charset, puts the sniffed one in its place when told to sniff, and hands the result to
 * the conversion. No state is kept between calls.
 */
#include "check/mail/charset.h"

#include <cctype>

#include "check/file_encoding.h"
#include "check/mail/iso2022jp.h"
#include "process/encoding.h"
#include "process/translation.h"

namespace tova {

namespace {

std::string lowered(std::string_view s) {
  std::string out;
  for (const char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool ascii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

// The whole name must match once lowered, so "Shift_JIS" is found but a name with a blank around
// it is kUnknown.
MailCharset mail_charset(std::string_view name) {
  const std::string n = lowered(name);
  for (const char* s : {"", "us-ascii", "shift_jis", "shift-jis", "sjis", "x-sjis", "cp932",
                        "windows-31j", "ms932", "ms_kanji", "csshiftjis", "x-ms-cp932"}) {
    if (n == s) return MailCharset::kShiftJis;
  }
  if (n == "iso-2022-jp" || n == "csiso2022jp") return MailCharset::kIso2022Jp;
  if (n == "utf-8" || n == "utf8") return MailCharset::kUtf8;
  // The byte order in the name is dropped here: the conversion later gets only the bytes.
  if (n == "utf-16" || n == "utf-16le" || n == "utf-16be") return MailCharset::kUtf16;
  if (n == "euc-jp" || n == "x-euc-jp" || n == "cseucpkdfmtjapanese") return MailCharset::kEucJp;
  return MailCharset::kUnknown;
}

MailCharset sniffed_charset(std::string_view bytes) {
  if (bytes.substr(0, 2) == "\xff\xfe" || bytes.substr(0, 2) == "\xfe\xff") {
    return MailCharset::kUtf16;
  }
  // Must come before the UTF-8 test's ASCII check matters: ISO-2022-JP is all 7-bit, so its bytes
  // would pass for plain ASCII and end as Shift-JIS.
  if (looks_iso2022jp(bytes)) return MailCharset::kIso2022Jp;
  if (!ascii(bytes) && is_valid_utf8(std::string(bytes))) return MailCharset::kUtf8;
  if (euc_jp_text(bytes)) return MailCharset::kEucJp;
  return MailCharset::kShiftJis;
}

const char* charset_display(MailCharset charset) {
  switch (charset) {
    case MailCharset::kIso2022Jp:
      return "ISO-2022-JP";
    case MailCharset::kUtf8:
      return "UTF-8";
    case MailCharset::kEucJp:
      return "EUC-JP";
    case MailCharset::kUtf16:
      return "UTF-16";
    // kUnknown lands here too; sheet_part shows the declared name instead for a charset it does
    // not know.
    default:
      return "Shift_JIS";
  }
}

bool charset_to_sjis(MailCharset charset, std::string_view bytes, std::string* sjis,
                     std::string* why) {
  const std::string no_form = tr("a character of the sheet has no Shift-JIS form");
  bool kana = false;
  switch (charset) {
    case MailCharset::kShiftJis:
      *sjis = std::string(bytes);
      return true;
    case MailCharset::kIso2022Jp:
      if (iso2022jp_to_sjis(bytes, sjis, &kana)) return true;
      *why = tr("the sheet's ISO-2022-JP holds what Shift-JIS has no form for, or is broken");
      return false;
    case MailCharset::kUtf16: {
      const FileEncoding e = file_encoding(bytes);
      if (e.converted) *sjis = e.sjis;
      if (e.converted) return true;
      *why = e.why_not.empty() ? no_form : e.why_not;
      return false;
    }
    case MailCharset::kUtf8:
      // The mark goes first, as U+FEFF has no Shift-JIS form and would spoil an exact conversion.
      if (bytes.substr(0, 3) == "\xef\xbb\xbf") bytes.remove_prefix(3);
      // Tested apart from the conversion so that broken bytes and a character without a Shift-JIS
      // form get different reasons.
      if (!is_valid_utf8(std::string(bytes))) {
        *why = tr("the text is not whole UTF-8");
        return false;
      }
      if (lossless_utf8_sheet_to_sjis(std::string(bytes), sjis)) return true;
      *why = no_form;
      return false;
    case MailCharset::kEucJp:
      if (ascii(bytes)) {
        *sjis = std::string(bytes);
        return true;
      }
      if (euc_jp_to_sjis_exactly(bytes, sjis)) return true;
      *why = no_form;
      return false;
    case MailCharset::kUnknown:
      break;
  }
  *why = tr("the text is in a charset that tova-check does not read");
  return false;
}

}  // namespace tova
