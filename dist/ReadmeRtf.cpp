// Writes the read-me as rich text (liesmich.rtf) from its Markdown source, so that the file the desktop opens and
// the program's own read-me window show one text.
// Usage: qm-readme-rtf SOURCE.md TARGET.rtf
//
// The source is read with Qt's Markdown reader; the writer knows what the read-me uses: headings of three levels,
// paragraphs, numbered and bulleted lists, code blocks, bold, italic and code spans.
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <cstdio>

namespace {

const char* const kHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031\n"
                            "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern\\fcharset0 Courier New;}}\n"
                            "{\\colortbl;\\red31\\green73\\blue125;\\red90\\green90\\blue90;}\n"
                            "\\viewkind4\\uc1\\pard\\sa120\\sl276\\slmult1\\f0\\fs22\n";

// Text in RTF: the control characters escaped, Windows-1252 characters as \'xx, any other as \uN with "?" for
// readers without Unicode.
QByteArray rtfText(const QString& text) {
    QByteArray out;
    QStringEncoder cp1252("windows-1252");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == 0x2028 || u == '\n') {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else {
            const QByteArray encoded = cp1252.encode(QString(c));
            if (!cp1252.hasError() && encoded.size() == 1 && encoded != "?") {
                out += QByteArray("\\'") + encoded.toHex();
            } else {
                out += "\\u" + QByteArray::number(qint16(u)) + '?';
                cp1252.resetState();
            }
        }
    }
    return out;
}

bool isCode(const QTextCharFormat& format) {
    return format.fontFixedPitch() || format.fontFamilies().toStringList().contains(QStringLiteral("monospace"));
}

// A heading is bold as a whole; its runs' own weight is left out.
QByteArray runs(const QTextBlock& block, bool heading = false) {
    QByteArray out;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        QByteArray open, close;
        if (!heading && format.fontWeight() >= QFont::Bold) open += "\\b ", close.prepend("\\b0 ");
        if (format.fontItalic()) open += "\\i ", close.prepend("\\i0 ");
        if (isCode(format)) open += "\\f1 ", close.prepend("\\f0 ");
        out += open + rtfText(fragment.text()) + close;
    }
    return out;
}

QByteArray paragraph(const QTextBlock& block) {
    const int heading = block.blockFormat().headingLevel();
    if (heading == 1) return "\\pard\\sa60\\cf1\\b\\fs40 " + runs(block, true) + "\\b0\\fs22\\cf0\\par\n";
    if (heading == 2) return "\\pard\\sb240\\sa80\\keepn\\cf1\\b\\fs28 " + runs(block, true) + "\\b0\\fs22\\cf0\\par\n";
    if (heading >= 3) return "\\pard\\sb160\\sa60\\keepn\\b\\fs24 " + runs(block, true) + "\\b0\\fs22\\par\n";
    if (const QTextList* list = block.textList()) {
        const bool numbered = list->format().style() == QTextListFormat::ListDecimal;
        const QByteArray mark = numbered ? QByteArray::number(list->itemNumber(block) + 1) + "." : "\\bullet";
        return "\\pard\\fi-360\\li360\\sa80 " + mark + "\\tab " + runs(block) + "\\par\n";
    }
    if (block.blockFormat().nonBreakableLines()) // a code block
        return "\\pard\\li360\\sa120\\f1\\fs20 " + runs(block) + "\\f0\\fs22\\par\n";
    return "\\pard\\sa120 " + runs(block) + "\\par\n";
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("Aufruf: qm-readme-rtf QUELLE.md ZIEL.rtf\n", stderr);
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s kann nicht gelesen werden\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    QByteArray rtf = kHeader;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (!block.text().isEmpty()) rtf += paragraph(block);
    rtf += "}\n";
    QSaveFile target(QString::fromLocal8Bit(argv[2]));
    if (!target.open(QIODevice::WriteOnly) || target.write(rtf) != rtf.size() || !target.commit()) {
        std::fprintf(stderr, "%s kann nicht geschrieben werden\n", argv[2]);
        return 1;
    }
    return 0;
}
