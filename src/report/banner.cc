#include "report/banner.h"

#include "report/format.h"

namespace tova {

std::string version_text() { return format_real(kVersion, 2); }

void write_banner(std::string* out) { append_format(out, "T O V A Ver%.2f\n\n", kVersion); }

}  // namespace tova
