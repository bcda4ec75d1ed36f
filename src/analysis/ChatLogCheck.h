// A quick look at a file before it is analysed: does it look like the text a chat client writes?
#pragma once

#include <QString>

namespace analysis {

// The part of a file the check reads.
inline constexpr qint64 ChatLogCheckBytes = 64 * 1024;

// False when NUL bytes or other control bytes (all below 32 except tab, line feed, form feed and carriage return,
// and 127) make up more than one in a hundred of the file's first 64 KiB: a program, a picture or a UTF-16 file,
// whose lines would only feed the plugins garbage. A file that cannot be read counts as a chat log here; the run
// reports why it cannot read it.
[[nodiscard]] bool looksLikeChatLog(const QString& path);

} // namespace analysis
