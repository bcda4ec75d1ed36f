// The window toolkit layer.
//
// Owns what the rest of the program asks of the platform: the seams (message boxes, file dialogs, DoEvents, the
// clock, screen metrics, the program folder), twips, and the result-window element model with its Qt peers. The
// text code page, the number format and the rounding are the text library's (text/Text.h). It knows nothing of
// plugins.
#pragma once

#include "toolkit/Seams.h"
