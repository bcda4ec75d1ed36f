// The window toolkit layer.
//
// Owns what the rest of the program asks of the platform: the seams (message boxes, file dialogs, DoEvents, the
// clock, screen metrics, the program folder), twips, the Windows-1252 text code page, the number format, and the
// result-window element model with its Qt peers. It knows nothing of plugins.
#pragma once

#include "toolkit/Numbers.h"
#include "toolkit/Seams.h"
#include "toolkit/Text1252.h"
