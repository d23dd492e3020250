// The reading family: the reading of the file itself. tova reads at most what a sheet can be;
// what lies beyond it is never read, and a file that goes on is not mended.

#ifndef TOVA_CHECK_FAMILY_READING_H_
#define TOVA_CHECK_FAMILY_READING_H_

#include <string>

#include "check/finding.h"

namespace tova {

// The family's entry point: the finding for unread bytes (exactly, or at least when the file
// is a stream that goes on) beyond bytes, the bytes read, at the first byte not read.
Finding file_too_long_finding(const std::string& bytes, unsigned long long unread, bool at_least);

}  // namespace tova

#endif  // TOVA_CHECK_FAMILY_READING_H_
