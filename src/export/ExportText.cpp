#include "ExportText.h"

#include "result/ElementTags.h"
#include "result/SummaryModel.h"
#include "text/Numbers.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

namespace exporttext {
namespace {

using result::TagFields;
using toolkit::Element;

const QString kLineEnd = QStringLiteral("\r\n");
const QString kIndent = QStringLiteral("    ");
const QString kColumnGap = QStringLiteral("    "); // between the entries of one row
const QString kValueGap = QStringLiteral("  ");    // between a label and its value

// What an element is in the text, in the order elements of one line are written.
enum class Kind { Caption, TextLabel, Entry, TextBox, BarPiece, Line };

struct Item {
    Kind kind;
    const Element* element;
    int column = 0; // entries: column index and entries per row
    int count = 1;
    bool isValue = false;
};

std::optional<Item> itemOf(const Element& e) {
    if (!e.Visible) return std::nullopt;
    const TagFields tag(e.Tag);
    if (tag.count < 2 || tag.field[0] != QLatin1String("HTML")) return std::nullopt;
    const QStringView kind = tag.field[1];
    if (kind == QLatin1String("Caption")) return Item{Kind::Caption, &e};
    if (kind == QLatin1String("Textbox")) return Item{Kind::TextBox, &e};
    if (kind == QLatin1String("BarPiece")) return Item{Kind::BarPiece, &e};
    if (kind == QLatin1String("Label") && tag.count < 3) return Item{Kind::Line, &e};
    if (kind == QLatin1String("Label") && tag.count == 4) return Item{Kind::TextLabel, &e};
    if (kind == QLatin1String("Label") || kind == QLatin1String("Value")) {
        const auto column = result::Column::fromTag(tag);
        if (!column) return std::nullopt;
        return Item{Kind::Entry, &e, column->index, column->count, kind == QLatin1String("Value")};
    }
    return std::nullopt; // colour keys and bar frames have no text
}

// One entry of a row: a label and its value.
struct Entry {
    QString label;
    QString value;
};

// A row of value displays: its entries by column, and the number of entries per row it was made with.
struct Row {
    int count = 1;
    std::map<int, Entry> entries;
};

QString underline(const Element& caption) {
    const QChar mark = caption.Font.Size >= 10 ? QLatin1Char('=') : QLatin1Char('-');
    return QString(caption.Caption.size(), mark);
}

QString barLine(const std::vector<const Element*>& pieces) {
    QStringList shares;
    for (const Element* piece : pieces) {
        const auto width = TagFields(piece->Tag).decimal(3);
        shares << QStringLiteral("%1 %").arg(width ? text::numberToText(*width) : QStringLiteral("?"));
    }
    return QStringLiteral("Balken: ") + shares.join(QStringLiteral(" | "));
}

// Writes the rows of one table (consecutive rows made with the same number of entries) in aligned columns.
void writeTable(const std::vector<Row>& rows, QStringList& lines) {
    std::map<int, std::pair<qsizetype, qsizetype>> widths; // column -> label width, value width
    for (const Row& row : rows)
        for (const auto& [column, entry] : row.entries) {
            auto& [label, value] = widths[column];
            label = std::max(label, entry.label.size());
            value = std::max(value, entry.value.size());
        }
    for (const Row& row : rows) {
        QString line;
        for (const auto& [column, width] : widths) {
            const auto found = row.entries.find(column);
            const Entry entry = found == row.entries.end() ? Entry{} : found->second;
            if (!line.isEmpty()) line += kColumnGap;
            line += entry.label.leftJustified(width.first) + kValueGap + entry.value.rightJustified(width.second);
        }
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines << line;
    }
}

} // namespace

QString resultsText(const result::SummaryModel& window) {
    std::vector<Item> items;
    for (const Element* element : window.Controls())
        if (const auto item = itemOf(*element)) items.push_back(*item);
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.element->Top != b.element->Top) return a.element->Top < b.element->Top;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.column < b.column;
    });

    QStringList lines;
    lines << QStringLiteral("Auswertungsergebnis: %1").arg(window.caption());
    if (window.analysisTime().isValid())
        lines << QStringLiteral("Ausgewertet am %1")
                     .arg(window.analysisTime().toString(QStringLiteral("dd.MM.yyyy, HH:mm:ss")));

    std::vector<Row> table;
    const auto endTable = [&] {
        writeTable(table, lines);
        table.clear();
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const Element& e = *item.element;
        if (item.kind != Kind::Entry) endTable();
        switch (item.kind) {
        case Kind::Caption:
            if (!lines.isEmpty() && !lines.last().isEmpty()) lines << QString();
            lines << e.Caption << underline(e);
            break;
        case Kind::Line:
        case Kind::TextLabel:
            lines << e.Caption;
            break;
        case Kind::TextBox:
            for (const QString& line : e.Caption.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
                lines << (line.isEmpty() ? QString() : kIndent + line);
            break;
        case Kind::BarPiece: {
            std::vector<const Element*> pieces{&e};
            while (i + 1 < items.size() && items[i + 1].kind == Kind::BarPiece && items[i + 1].element->Top == e.Top)
                pieces.push_back(items[++i].element);
            lines << barLine(pieces);
            break;
        }
        case Kind::Entry: {
            // A new line of entries, or the next entry of the line being written; a line made with another number
            // of entries per row starts a new table.
            const bool sameLine = i > 0 && items[i - 1].kind == Kind::Entry && items[i - 1].element->Top == e.Top;
            if (!sameLine) {
                if (!table.empty() && table.back().count != item.count) endTable();
                table.push_back(Row{item.count, {}});
            }
            Entry& entry = table.back().entries[item.column];
            (item.isValue ? entry.value : entry.label) = e.Caption;
            break;
        }
        }
    }
    endTable();
    QString text = lines.join(kLineEnd);
    text += kLineEnd;
    return text;
}

} // namespace exporttext

std::optional<QString> writeResultsText(const result::SummaryModel& window, const QString& path) {
    const QByteArray page = exporttext::resultsText(window).toUtf8();
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(page) == page.size() && file.commit()) return std::nullopt;
    file.cancelWriting();
    return QStringLiteral("Das Textdokument „%1“ konnte nicht geschrieben werden. Bitte prüfen Sie, ob der Ordner "
                          "beschreibbar ist und genug Platz auf dem Datenträger frei ist.")
        .arg(QDir::toNativeSeparators(path));
}
