/*
 * Collects the time an analysis spends in each plugin entry and renders it as an aligned text
 * table. runStarted clears earlier data and marks the start. add sums each call's duration into
 * the slot at the entry's registration index. runFinished stores the whole run's length. table
 * pairs those slots with the registry by index to get names and files, then appends rows for the
 * host's remainder and the whole run. The calls must come in that order; a table taken before
 * runFinished sees a run of zero and shows every share as "-".
 */
#include "RunProfile.h"

#include "PluginEntry.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace analysis {
namespace {

double seconds(RunProfile::Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Rows of cells laid out in columns: the first two columns left-aligned (names), the others right-aligned.
QString columns(const std::vector<QStringList>& rows) {
    // Each column's width is its longest cell over all rows; rows may have different lengths, so
    // the vector grows to the longest row.
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows) {
        widths.resize(std::max(widths.size(), std::size_t(row.size())), 0);
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], row[c].size());
    }
    QString out;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c) {
            const int width = int(widths[std::size_t(c)]);
            if (c > 0) line += QStringLiteral("  ");
            // With width 6, "A" in column 0 becomes "A     " and "1.5" in column 2 becomes "
            // 1.5"; longer cells are not cut.
            line += c < 2 ? row[c].leftJustified(width) : row[c].rightJustified(width);
        }
        // Padding of empty left-aligned cells can leave spaces at the end of a line; they are
        // dropped.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out += line + QLatin1Char('\n');
    }
    return out;
}

} // namespace

void RunProfile::runStarted(Clock::time_point at) {
    m_entries.clear();
    // Reset as well, so a table taken mid-run does not show the previous run's total.
    m_run = {};
    m_started = at;
}

void RunProfile::runFinished(Clock::time_point at) {
    m_run = at - m_started;
}

void RunProfile::add(int entryIndex, Phase phase, Clock::duration elapsed) {
    // Negative indices are ignored. A larger index grows the vector, and the slots added in
    // between keep tookPart false, so table skips them.
    if (entryIndex < 0) return;
    if (std::size_t(entryIndex) >= m_entries.size()) m_entries.resize(std::size_t(entryIndex) + 1);
    EntryTimes& entry = m_entries[std::size_t(entryIndex)];
    entry.phases[int(phase)] += elapsed;
    entry.tookPart = true;
    // Only line calls are counted, for the per-line average.
    if (phase == Phase::Line) ++entry.lineCalls;
}

QString RunProfile::table(const PluginCollection& registry) const {
    QLocale locale;
    // Group separators are omitted; the decimal separator still follows the default locale.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const double run = seconds(m_run);
    const auto number = [&](double value, int decimals) { return locale.toString(value, 'f', decimals); };
    const auto share = [&](double part) {
        // Run 2.0 s and part 0.5 s gives "25.0 %" (locale decimal sign); a zero-length run gives
        // "-".
        return run > 0 ? number(100.0 * part / run, 1) + QStringLiteral(" %") : QStringLiteral("-");
    };

    std::vector<QStringList> rows;
    rows.push_back({QStringLiteral("Plugin"), QStringLiteral("Datei"), QStringLiteral("Init s"),
                    QStringLiteral("Zeilen s"), QStringLiteral("µs/Zeile"), QStringLiteral("Ergebnis s"),
                    QStringLiteral("Gesamt s"), QStringLiteral("Anteil")});
    double plugins = 0;
    // Stops at the shorter of slots and registry, so slots without a registered entry are never
    // read.
    for (std::size_t i = 0; i < m_entries.size() && i < std::size_t(registry.Count()); ++i) {
        const EntryTimes& times = m_entries[i];
        if (!times.tookPart) continue;
        const PluginEntry& entry = *registry.at(int(i));
        const double init = seconds(times.phases[int(Phase::Init)]);
        const double lines = seconds(times.phases[int(Phase::Line)]);
        const double summary = seconds(times.phases[int(Phase::Summary)]);
        const double total = init + lines + summary;
        plugins += total;
        const QString perLine =
            times.lineCalls > 0 ? number(1e6 * lines / double(times.lineCalls), 2) : QStringLiteral("-");
        rows.push_back({entry.Name, entry.file, number(init, 3), number(lines, 3), perLine, number(summary, 3),
                        number(total, 3), share(total)});
    }
    // Host time is the run minus all plugin time, clamped at zero: run 3 s and plugins 2.2 s give
    // 0.800.
    const double host = std::max(0.0, run - plugins);
    rows.push_back({QStringLiteral("Quillmeter selbst"), QString(), QString(), QString(), QString(), QString(),
                    number(host, 3), share(host)});
    rows.push_back({QStringLiteral("Auswertung gesamt"), QString(), QString(), QString(), QString(), QString(),
                    number(run, 3), share(run)});
    return QStringLiteral("Laufzeit der Plugins:\n") + columns(rows) +
           QStringLiteral("(Quillmeter selbst: das Log lesen, die Zeilen verteilen, das Ergebnisfenster anlegen)");
}

} // namespace analysis
