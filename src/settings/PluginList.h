#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>

#include <vector>

// One row of the settings dialog's plugin list: the registry entry's fields as plain values, so the settings
// component needs nothing of the analysis component.
struct PluginRow {
    QString Name;
    QString file;
    QString ID; // the row's tag: the key written to [plugins]
    bool Active = false;
};

// The two 16 x 16 icons of the plugin list (the image list PluginIcons): one script symbol, cyan for VBScript
// plugins and yellow for JScript plugins.
enum class ScriptIcon { VBScript = 1, JScript = 2 };
[[nodiscard]] QIcon pluginIcon(ScriptIcon which);
// Icon 1 when the last three characters of the file name are exactly "vbs" (the engine rule), else icon 2.
[[nodiscard]] ScriptIcon pluginIconFor(const QString& file);

// The list lstPlugins in report form: column 0 "Funktion" (the name, with the row's check box and icon),
// column 1 "Dateiname". The check box is the row's Active flag; the ID is readable under Qt::UserRole.
class PluginListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColumnName = 0, ColumnFile = 1, ColumnCount = 2 };

    explicit PluginListModel(QObject* parent = nullptr);

    void setRows(std::vector<PluginRow> rows);
    [[nodiscard]] const std::vector<PluginRow>& rows() const { return m_rows; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

private:
    std::vector<PluginRow> m_rows;
};
