/*
 * Supplies a two-column table model of plugin rows, showing name and file, for a Qt view. setRows
 * replaces all rows at once through a model reset. The view then reads them through data and
 * headerData, and toggles a plugin's Active flag through the checkbox that only the name column
 * offers. Icons are small script-sheet pixmaps drawn in code and picked by the plugin's file name.
 */
#include "PluginList.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A sheet of script with a folded corner and three lines of code, in the given paper colour.
QPixmap scriptSymbol(const QColor& paper) {
    // Coordinates ending in .5 put the 1-pixel antialiased outline on pixel centres so it stays
    // sharp.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x30, 0x30, 0x30);

    QPainterPath sheet;
    sheet.moveTo(2.5, 1.5);
    sheet.lineTo(10.5, 1.5);
    sheet.lineTo(13.5, 4.5);
    sheet.lineTo(13.5, 14.5);
    sheet.lineTo(2.5, 14.5);
    sheet.closeSubpath();
    p.setPen(QPen(ink, 1));
    p.setBrush(paper);
    p.drawPath(sheet);

    // The folded corner.
    p.setBrush(paper.darker(130));
    QPainterPath fold;
    fold.moveTo(10.5, 1.5);
    fold.lineTo(10.5, 4.5);
    fold.lineTo(13.5, 4.5);
    fold.closeSubpath();
    p.drawPath(fold);

    // Lines of code, indented like a block.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(ink, 1));
    p.drawLine(4, 7, 10, 7);
    p.drawLine(6, 9, 11, 9);
    p.drawLine(4, 11, 8, 11);
    return pixmap;
}

} // namespace

QIcon pluginIcon(ScriptIcon which) {
    // Function-local statics build each pixmap once, on the first call, and every row shares them.
    static const QIcon vbscript(scriptSymbol(QColor(0x00, 0xFF, 0xFF)));
    static const QIcon jscript(scriptSymbol(QColor(0xFF, 0xFF, 0x00)));
    return which == ScriptIcon::VBScript ? vbscript : jscript;
}

ScriptIcon pluginIconFor(const QString& file) {
    // Only a name ending in lower-case "vbs" gets the VBScript icon. Every other file, including
    // one ending in "VBS", gets the JScript icon.
    return file.endsWith(QLatin1String("vbs"), Qt::CaseSensitive) ? ScriptIcon::VBScript : ScriptIcon::JScript;
}

PluginListModel::PluginListModel(QObject* parent) : QAbstractTableModel(parent) {
}

void PluginListModel::setRows(std::vector<PluginRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int PluginListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PluginListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PluginListModel::data(const QModelIndex& index, int role) const {
    // checkIndex rejects invalid and child indexes before m_rows is indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const PluginRow& row = m_rows[static_cast<size_t>(index.row())];
    // Qt::UserRole returns the row's ID for either column. The file column offers only its text,
    // while the name column also gives the check state and the icon.
    if (role == Qt::UserRole) return row.ID;
    if (index.column() == ColumnFile) return role == Qt::DisplayRole ? QVariant(row.file) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return row.Name;
    case Qt::CheckStateRole:
        return row.Active ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        return pluginIcon(pluginIconFor(row.file));
    default:
        return {};
    }
}

bool PluginListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != ColumnName) return false;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return false;
    PluginRow& row = m_rows[static_cast<size_t>(index.row())];
    // Any state other than Unchecked, including PartiallyChecked, counts as active.
    const bool active = value.value<Qt::CheckState>() != Qt::Unchecked;
    // dataChanged is emitted only on a real change, but true is returned either way because the
    // edit was accepted.
    if (row.Active != active) {
        row.Active = active;
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    return true;
}

Qt::ItemFlags PluginListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == ColumnName) result |= Qt::ItemIsUserCheckable;
    return result;
}

QVariant PluginListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case ColumnName:
        return QStringLiteral("Funktion");
    case ColumnFile:
        return QStringLiteral("Dateiname");
    default:
        return {};
    }
}
