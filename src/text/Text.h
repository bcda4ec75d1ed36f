// Text and number rules, shared by the script engines and the window toolkit.
//
// Owns the Windows-1252 code page with the byte-order-mark rule for files, reading and writing numbers in the
// user's number format (with the "&H" and "&O" forms each caller chooses), the half-to-even rounding to whole
// numbers and to decimals, and which Qt value types are numbers. QtCore only; it knows nothing of scripts, plugins
// or windows, and everything else may use it.
#pragma once

#include "text/Numbers.h"
#include "text/Windows1252.h"
