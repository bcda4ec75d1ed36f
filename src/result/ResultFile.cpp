/*
 * Writes a saved result window as indented JSON and reads it back with every member checked.
 * Reading goes format name, then version, then readSummary, whose helpers throw the internal
 * Damaged with a German reason. readResultFile catches it and returns the reason inside a message
 * naming the file, so no exception leaves this file. Saving and opening wrap the two conversions
 * in file I/O that reports failures as German messages too.
 */
#include "ResultFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <array>
#include <cmath>
#include <limits>

namespace result {
namespace {

using toolkit::Alignment;
using toolkit::Element;

constexpr QLatin1String kFormatName("Quillmeter-Ergebnis");
// Files above 512 MiB are refused by their size before anything is read.
constexpr qint64 kLargestFile = 512LL * 1024 * 1024;

// Thrown while reading: what is wrong with the file, in German.
struct Damaged {
    QString what;
};

QString alignmentName(Alignment alignment) {
    switch (alignment) {
    case Alignment::Right:
        return QStringLiteral("right");
    case Alignment::Center:
        return QStringLiteral("center");
    case Alignment::Left:
        break;
    }
    // Left and any value outside the switch are written as "left"; alignmentNamed maps names back
    // through this function, so the two stay in step.
    return QStringLiteral("left");
}

QString timeText(const QDateTime& time) {
    // An invalid time is written as an empty text, which readSummary accepts as no time; a valid
    // one is written with its own UTC offset, such as +02:00.
    return time.isValid() ? time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate) : QString();
}

QJsonObject elementObject(const SavedElement& saved) {
    const Element& e = saved.element;
    // Dereferences the array id, so only elements with an array may come here; resultFileBytes
    // filters the others out.
    return QJsonObject{
        {QStringLiteral("array"), arrayName(*saved.array)},
        {QStringLiteral("index"), saved.index},
        {QStringLiteral("left"), e.Left},
        {QStringLiteral("top"), e.Top},
        {QStringLiteral("width"), e.Width},
        {QStringLiteral("height"), e.Height},
        {QStringLiteral("visible"), e.Visible},
        {QStringLiteral("tag"), e.Tag},
        {QStringLiteral("text"), e.Caption},
        {QStringLiteral("font"), e.Font.Name},
        {QStringLiteral("fontSize"), e.Font.Size},
        {QStringLiteral("bold"), e.Font.Bold},
        {QStringLiteral("alignment"), alignmentName(e.alignment)},
        {QStringLiteral("autoSize"), e.AutoSize},
        {QStringLiteral("wordWrap"), e.WordWrap},
        {QStringLiteral("opaque"), e.Opaque},
        {QStringLiteral("backColor"), e.BackColor},
        {QStringLiteral("borderColor"), e.BorderColor},
        {QStringLiteral("border"), e.Border},
    };
}

// ---- reading, each value checked ----

QJsonValue member(const QJsonObject& object, const char* name) {
    const QJsonValue value = object.value(QLatin1String(name));
    // Only a missing key counts here; a JSON null passes and then fails the caller's type check.
    if (value.isUndefined()) throw Damaged{QStringLiteral("Der Eintrag „%1“ fehlt.").arg(QLatin1String(name))};
    return value;
}

QString text(const QJsonObject& object, const char* name) {
    const QJsonValue value = member(object, name);
    if (!value.isString()) throw Damaged{QStringLiteral("„%1“ ist kein Text.").arg(QLatin1String(name))};
    return value.toString();
}

bool flag(const QJsonObject& object, const char* name) {
    const QJsonValue value = member(object, name);
    if (!value.isBool()) throw Damaged{QStringLiteral("„%1“ ist kein Wahrheitswert.").arg(QLatin1String(name))};
    return value.toBool();
}

double number(const QJsonObject& object, const char* name) {
    const QJsonValue value = member(object, name);
    // isDouble holds for every JSON number, whole or not, so whole() does the integer test itself.
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        throw Damaged{QStringLiteral("„%1“ ist keine Zahl.").arg(QLatin1String(name))};
    return value.toDouble();
}

int whole(const QJsonObject& object, const char* name, int min = std::numeric_limits<int>::min()) {
    const double value = number(object, name);
    // 3.5 fails as not whole, -1 fails where min is 0, and 3e9 fails above int's maximum.
    if (value != std::floor(value) || value < min || value > std::numeric_limits<int>::max())
        throw Damaged{QStringLiteral("„%1“ ist keine passende ganze Zahl.").arg(QLatin1String(name))};
    return static_cast<int>(value);
}

Alignment alignmentNamed(const QString& name) {
    for (const Alignment a : {Alignment::Left, Alignment::Right, Alignment::Center})
        if (alignmentName(a) == name) return a;
    throw Damaged{QStringLiteral("Die Ausrichtung „%1“ ist unbekannt.").arg(name)};
}

SavedElement readElement(const QJsonValue& value, std::array<int, ArrayCount>& counts) {
    if (!value.isObject()) throw Damaged{QStringLiteral("Ein Element ist kein Objekt.")};
    const QJsonObject o = value.toObject();
    SavedElement saved;
    saved.array = arrayNamed(text(o, "array"));
    // Looked up by name; an unknown array name is refused before its index is read.
    if (!saved.array) throw Damaged{QStringLiteral("Das Element-Array „%1“ ist unbekannt.").arg(text(o, "array"))};
    saved.index = whole(o, "index", 0);
    // Each array's elements come in order: element 0 first, then every added element once.
    int& count = counts[static_cast<size_t>(*saved.array)];
    // Within one array, indices 0, 1, 2 pass; 0, 2 fails at 2, and a repeated 0 fails at its
    // second occurrence, each with the same message.
    if (saved.index != count)
        throw Damaged{QStringLiteral("Die Elemente von „%1“ sind nicht vollständig oder nicht in ihrer Reihenfolge.")
                          .arg(arrayName(*saved.array))};
    ++count;
    Element& e = saved.element;
    e.Left = whole(o, "left");
    e.Top = whole(o, "top");
    e.Width = whole(o, "width", 0);
    e.Height = whole(o, "height", 0);
    e.Visible = flag(o, "visible");
    e.Tag = text(o, "tag");
    e.Caption = text(o, "text");
    e.Font.Name = text(o, "font");
    e.Font.Size = number(o, "fontSize");
    // The size must lie above 0 and be at most 1000.
    if (e.Font.Size <= 0 || e.Font.Size > 1000) throw Damaged{QStringLiteral("Die Schriftgröße ist ungültig.")};
    e.Font.Bold = flag(o, "bold");
    e.alignment = alignmentNamed(text(o, "alignment"));
    e.AutoSize = flag(o, "autoSize");
    e.WordWrap = flag(o, "wordWrap");
    e.Opaque = flag(o, "opaque");
    e.BackColor = whole(o, "backColor");
    e.BorderColor = whole(o, "borderColor");
    e.Border = flag(o, "border");
    return saved;
}

SavedSummary readSummary(const QJsonObject& root) {
    SavedSummary summary;
    summary.caption = text(root, "logFile");
    const QString time = text(root, "analysisTime");
    summary.analysisTime = QDateTime::fromString(time, Qt::ISODate);
    // An empty text gives an invalid time and is accepted as no time; only a non-empty text that
    // is not an ISO date is refused.
    if (!time.isEmpty() && !summary.analysisTime.isValid())
        throw Damaged{QStringLiteral("Der Zeitpunkt der Auswertung ist ungültig.")};
    summary.pluginsList = text(root, "plugins");
    const QJsonValue layout = member(root, "layout");
    if (!layout.isObject()) throw Damaged{QStringLiteral("„layout“ ist kein Objekt.")};
    const QJsonObject l = layout.toObject();
    summary.NextTop = whole(l, "nextTop");
    // nextTop, columnIndex and lastRows may be any int; only contentWidth must not be negative.
    summary.ContentWidth = whole(l, "contentWidth", 0);
    summary.ColumnIndex = whole(l, "columnIndex");
    summary.LastRows = whole(l, "lastRows");
    const QJsonValue elements = member(root, "elements");
    if (!elements.isArray()) throw Damaged{QStringLiteral("„elements“ ist keine Liste.")};
    std::array<int, ArrayCount> counts{};
    for (const QJsonValue& value : elements.toArray())
        summary.elements.push_back(readElement(value, counts));
    // Every array must have at least its element 0, so a file with an empty element list is
    // refused here.
    for (size_t i = 0; i < counts.size(); ++i)
        if (counts[i] == 0)
            throw Damaged{QStringLiteral("Die Elemente von „%1“ fehlen.").arg(arrayName(static_cast<ArrayId>(i)))};
    return summary;
}

QString shown(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

} // namespace

QByteArray resultFileBytes(const SavedSummary& summary) {
    QJsonArray elements;
    for (const SavedElement& element : summary.elements)
        if (element.array) elements.append(elementObject(element));
    const QJsonObject root{
        {QStringLiteral("format"), kFormatName},
        {QStringLiteral("version"), ResultFileVersion},
        {QStringLiteral("logFile"), summary.caption},
        {QStringLiteral("analysisTime"), timeText(summary.analysisTime)},
        {QStringLiteral("plugins"), summary.pluginsList},
        {QStringLiteral("layout"), QJsonObject{{QStringLiteral("nextTop"), summary.NextTop},
                                               {QStringLiteral("contentWidth"), summary.ContentWidth},
                                               {QStringLiteral("columnIndex"), summary.ColumnIndex},
                                               {QStringLiteral("lastRows"), summary.LastRows}}},
        {QStringLiteral("elements"), elements},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::variant<SavedSummary, QString> readResultFile(const QByteArray& bytes, const QString& fileName) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject root = document.object();
    // A parse error, a root that is not an object, or a wrong format name all give the same
    // not-a-result-file message; document.object() of a non-object is an empty object, whose
    // format reads as an empty text.
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        root.value(QLatin1String("format")).toString() != kFormatName)
        return QStringLiteral("Die Datei „%1“ ist keine Quillmeter-Ergebnisdatei.").arg(shown(fileName));
    const QJsonValue version = root.value(QLatin1String("version"));
    // The version must be a whole number of at least 1; a missing version, 0, 1.5 or a text fail
    // here.
    if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble()) || version.toDouble() < 1)
        return QStringLiteral("Die Ergebnisdatei „%1“ ist beschädigt: Ihre Versionsnummer fehlt.").arg(shown(fileName));
    // Files of a newer format are refused with their version number rather than read as damaged.
    if (version.toDouble() > ResultFileVersion)
        return QStringLiteral("Die Ergebnisdatei „%1“ wurde mit einer neueren Version von Quillmeter gespeichert "
                              "(Format-Version %2) und kann hier nicht geöffnet werden.")
            .arg(shown(fileName))
            .arg(version.toDouble());
    try {
        return readSummary(root);
    } catch (const Damaged& damaged) {
        return QStringLiteral("Die Ergebnisdatei „%1“ ist beschädigt: %2").arg(shown(fileName), damaged.what);
    }
}

std::optional<QString> saveResultFile(const SummaryModel& window, const QString& path) {
    const QByteArray bytes = resultFileBytes(window.saved());
    QSaveFile file(path);
    // QSaveFile writes to a separate file and commit() puts it in place; a short write also counts
    // as failure.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return std::nullopt;
    // Drops the unfinished file, so a file already at path stays as it was.
    file.cancelWriting();
    return QStringLiteral("Die Ergebnisdatei „%1“ konnte nicht gespeichert werden. Bitte prüfen Sie, ob der Ordner "
                          "beschreibbar ist und genug Platz auf dem Datenträger frei ist.")
        .arg(shown(path));
}

std::variant<SavedSummary, QString> openResultFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: %2").arg(shown(path), file.errorString());
    // Checked before readAll, so an oversized file is never loaded.
    if (file.size() > kLargestFile)
        return QStringLiteral("Die Datei „%1“ ist zu groß für eine Quillmeter-Ergebnisdatei.").arg(shown(path));
    const QByteArray bytes = file.readAll();
    // A read error part-way through is reported instead of parsing a truncated file.
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: %2").arg(shown(path), file.errorString());
    return readResultFile(bytes, path);
}

} // namespace result
