// Text inside the page export's markup.
#pragma once

#include <QString>

namespace result {

// Escapes text for XHTML element content and attribute values: "&", "<", ">" and '"' become entity references,
// characters outside ISO 8859-1 become numeric character references (so the page's code page loses nothing), and
// control characters that XML forbids become the replacement character's reference.
[[nodiscard]] QString escapeMarkup(const QString& text);

} // namespace result
