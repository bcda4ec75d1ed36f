#include "PageExport.h"

#include <QDir>

// Until the page writer is part of the build, the export says plainly that it cannot write the page.
std::optional<QString> writePage(const frmSummary&, const QString&, const QString& file) {
    return QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: Der HTML-Export ist nicht verfügbar.")
        .arg(QDir::toNativeSeparators(file));
}
