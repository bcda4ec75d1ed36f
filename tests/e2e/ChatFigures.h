// The figures the shipped plugins show, computed here from the log's lines without any script, and the items a
// result page holds, read back from the page. The end-to-end test compares the two.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace e2e {

// One thing on the result page, in reading order.
struct PageItem {
    enum class Kind { Caption, Value, TextBox, Bar, PluginList };
    Kind kind = Kind::Caption;
    QString label; // caption text, value or text-box label, plugin list
    QString value; // value text, text-box text
    bool hasKey = false;
    QString keyColor;              // "#RRGGBB" on the page
    std::vector<long long> counts; // a bar's values (expected side)
    QStringList pieceColors;       // a bar's pieces (page side)
    std::vector<double> pieceWidths;
    double frameWidth = 0;

    // The item without colours and bar geometry, for comparing lists with readable differences.
    [[nodiscard]] QString describe() const;
};

// The items the five shipped plugins produce for these lines, in the order they load
// (allgemein.vbs, stunden.vbs, kanaele.js, sprecher.js, woerter.js), ending with the plugin list.
[[nodiscard]] std::vector<PageItem> expectedItems(const QStringList& lines);

// The items of a result page, read as XML; `error` says why when the page is not well-formed.
[[nodiscard]] std::vector<PageItem> readPage(const QByteArray& page, QString* error);

// The German number formats the plugins use: 1234567 -> "1.234.567"; a ratio with one decimal, half to even.
[[nodiscard]] QString germanCount(long long n);
[[nodiscard]] QString germanTenths(long long numerator, long long denominator);

} // namespace e2e
