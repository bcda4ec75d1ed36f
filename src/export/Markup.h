// The page markup of the result window's elements.
#pragma once

#include "toolkit/Element.h"

#include <QString>

// The markup of one element of a result window for the page export: an absolutely positioned span or text area at
// the element's pixel position, or nothing (an empty text) for a hidden element, the surface, the scroll bars and
// elements without a tag. The element tag says what the element is. Texts are escaped.
[[nodiscard]] QString GetHTML(const toolkit::Element& Ctl);

namespace exporthtml {

// Escapes text for XHTML element content and attribute values: "&", "<", ">" and '"' become entity references,
// characters outside ISO 8859-1 become numeric character references (so the page's code page loses nothing), and
// control characters that XML forbids become the replacement character's reference.
[[nodiscard]] QString escapeMarkup(const QString& text);

} // namespace exporthtml
