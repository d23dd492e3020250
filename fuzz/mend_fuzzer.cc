// Fuzz target for tova-check's --fix judged by its result: the input is a seed for the sheet
// generator (tests/support/sheet_generator.h), its first byte choosing the class of change and
// the rest the meant sheet and the place of the change. A finding is any crash or sanitizer
// report, and, for every class that is not a known gap of that kind:
// - a mend after which tova's report is not the report of the sheet the player meant;
// - a finding or a mend on a harmless edit.

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "check/check_session.h"
#include "support/case_verdict.h"
#include "support/sheet_generator.h"

namespace {

tova::CheckSession& session() {
  static tova::CheckSession kept;
  return kept;
}

// FNV-1a of the bytes after the first.
uint64_t seed_of(const uint8_t* data, size_t size) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (size_t i = 1; i < size; ++i) h = (h ^ data[i]) * 0x100000001B3ull;
  return h;
}

[[noreturn]] void fail(const char* what, const std::string& cls, uint64_t seed,
                       const tova::generator::GeneratedCase& c, const tova::generator::Verdict& v) {
  fprintf(stderr, "%s: class %s seed %llu: %s\n", what, cls.c_str(),
          static_cast<unsigned long long>(seed), c.where.c_str());
  fprintf(stderr, "arrived:\n%s", tova::generator::changed_lines(c.intended, c.faulty).c_str());
  if (v.changed) {
    fprintf(stderr, "mended:\n%s", tova::generator::changed_lines(c.faulty, v.mended).c_str());
  }
  if (!v.first_finding.empty()) fprintf(stderr, "first finding: %s\n", v.first_finding.c_str());
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tova::generator;
  if (size == 0) return 0;
  const MistakeClass& cls = mistake_classes()[data[0] % mistake_classes().size()];
  const KnownGap* gap = known_gap(cls.name);
  const bool judge_mends = !gap || !gap->wrong_mends;
  const bool judge_quiet = cls.harmless && (!gap || !gap->harmless_findings);
  if (!judge_mends && !judge_quiet) return 0;
  const uint64_t seed = seed_of(data, size);
  GeneratedCase c;
  if (!make_case(cls.name, seed, &c)) return 0;
  const Verdict v = verdict_of(session(), c);
  if (judge_mends && wrong_mend(v))
    fail("a mend that is not the meant sheet", cls.name, seed, c, v);
  if (judge_quiet && (v.findings > 0 || v.changed)) {
    fail("a finding on a harmless edit", cls.name, seed, c, v);
  }
  return 0;
}
