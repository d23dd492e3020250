// The reason for a failed file operation as the user reads it. Both programs get the
// system's reason in English on every system (std::strerror under the C locale for messages,
// the same words for the Windows errors); the reasons a game master meets are translated
// here, any other is shown as the system gave it.

#ifndef TOVA_PROCESS_REASON_H_
#define TOVA_PROCESS_REASON_H_

#include <string>

namespace tova {

// reason (English) in the user's language.
std::string reason_text(const std::string& reason);

#ifdef _WIN32
// The reason for a failed call of Windows (its GetLastError), in the words the system's
// std::strerror gives on POSIX systems, so that both builds say the same (reason_win32.cc).
std::string reason_of_error(unsigned long error);
#endif

}  // namespace tova

#endif  // TOVA_PROCESS_REASON_H_
