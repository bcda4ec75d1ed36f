#include "ExportHTML.h"

#include "Markup.h"
#include "result/SummaryModel.h"

#include <QDir>
#include <QSaveFile>

namespace exporthtml {
namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// The XHTML 1.1 recommendation's public and system identifiers of its DTD.
const QString kHeaderLines = QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
                                            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                                            "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\r\n");

// One write of the page: its text and the line end that follows every write. The text is ISO 8859-1 by now:
// the markup escapes every character beyond it.
void write(QByteArray& page, const QString& text) {
    page += text.toLatin1();
    page += kLineEnd;
}

} // namespace

QByteArray resultsPage(const result::SummaryModel& window, const QString& mainCaption) {
    QByteArray page;
    const int headerEnd = kHeaderLines.indexOf(QLatin1String("\r\n")) + 2;
    write(page, kHeaderLines.left(headerEnd));
    write(page, kHeaderLines.mid(headerEnd));
    write(page, QStringLiteral("<html><head><title>Auswertungsergebnis - &quot;%1&quot;</title></head><body><div>")
                    .arg(escapeMarkup(mainCaption)));
    for (const toolkit::Element* element : window.Controls())
        write(page, GetHTML(*element));
    write(page, QStringLiteral("</div></body></html>"));
    return page;
}

} // namespace exporthtml

std::optional<QString> writeResultsPage(const result::SummaryModel& window, const QString& mainCaption,
                                        const QString& path) {
    const QByteArray page = exporthtml::resultsPage(window, mainCaption);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(page) == page.size() && file.commit()) return std::nullopt;
    file.cancelWriting();
    return QStringLiteral("Die Ergebnisseite „%1“ konnte nicht geschrieben werden. Bitte prüfen Sie, ob der Ordner "
                          "beschreibbar ist und genug Platz auf dem Datenträger frei ist.")
        .arg(QDir::toNativeSeparators(path));
}
