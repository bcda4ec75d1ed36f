// The settings component.
//
// Owns setup.ini, the program's only persistent state, through the two functions of INIMod (private-profile
// semantics: [section] headers, key=value lines, names matched without regard to case), and the settings dialog
// frmOptions that lists the plugins and the safe-scripting switch.
#pragma once

#include <QString>

// Reads one value. Section and key names match without regard to case and the first match wins; blanks around
// keys and values are trimmed; a value enclosed in matching double or single quotes is returned without them; the
// result is cut to size - 1 characters. A missing file, section or key gives the default (cut the same way).
[[nodiscard]] QString GetProfileValue(const QString& section, const QString& key, const QString& defaultValue,
                                      const QString& fileName, int size);

// Writes one value. Creates the file, the section (at the end of the file) and the key (after the last entry of
// its section) as needed, replaces an existing value in place and keeps every other line byte for byte. The file is
// written beside the old one and renamed over it, so a failed write never leaves half a file. Returns false when the
// file could not be written.
bool PutProfileValue(const QString& section, const QString& key, const QString& value, const QString& fileName);
