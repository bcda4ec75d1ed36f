/*
 * Keeps the main window's placement and the dialogs' last folder as text in the desktop section of
 * the program folder's setup.ini. Every value passes through read, which asks for one key with an
 * empty default. Every change passes through write, which reads the key back first and writes only
 * a changed text, discarding PutProfileValue's result.
 */
#include "Remembered.h"

#include "settings/INIMod.h"
#include "toolkit/Seams.h"

#include <QDir>

namespace remembered {
namespace {

const QString kSection = QStringLiteral("desktop");

QString settingsFile() {
    return toolkit::ProgramFile(QStringLiteral("setup.ini"));
}

QString read(const QString& key) {
    return GetProfileValue(kSection, key, QString(), settingsFile(), 4096);
}

std::optional<int> readNumber(const QString& key) {
    bool ok = false;
    // An absent key reads as empty text, which toInt rejects, so it yields nothing rather than 0;
    // a text such as "12a" does the same.
    const int value = read(key).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Writes only what changed, so that a start and an end without changes leave the file as it was.
void write(const QString& key, const QString& value) {
    if (read(key) != value) (void)PutProfileValue(kSection, key, value, settingsFile());
}

} // namespace

std::optional<WindowPlacement> mainWindow() {
    const auto left = readNumber(QStringLiteral("left"));
    const auto top = readNumber(QStringLiteral("top"));
    const auto width = readNumber(QStringLiteral("width"));
    const auto height = readNumber(QStringLiteral("height"));
    // One missing coordinate, or a width or height of 0 or less, drops the whole placement; an
    // unreadable maximized flag only means not maximised.
    if (!left || !top || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
    return WindowPlacement{QRect(*left, *top, *width, *height),
                           readNumber(QStringLiteral("maximized")).value_or(0) != 0};
}

void setMainWindow(const WindowPlacement& placement) {
    write(QStringLiteral("left"), QString::number(placement.geometry.left()));
    write(QStringLiteral("top"), QString::number(placement.geometry.top()));
    write(QStringLiteral("width"), QString::number(placement.geometry.width()));
    write(QStringLiteral("height"), QString::number(placement.geometry.height()));
    write(QStringLiteral("maximized"), placement.maximized ? QStringLiteral("1") : QStringLiteral("0"));
}

QString lastFolder() {
    const QString folder = read(QStringLiteral("folder"));
    // A folder that has been removed since it was stored reads as empty.
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

void setLastFolder(const QString& folder) {
    if (!folder.isEmpty()) write(QStringLiteral("folder"), QDir::cleanPath(folder));
}

} // namespace remembered
