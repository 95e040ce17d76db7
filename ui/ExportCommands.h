#pragma once
// The export and print commands of the 文件 menu: 导出同音字汇…,
// 导出排序字表…, 声韵调配合表…, 打印预览… and 打印….
//
// Each works on the tab in front: the records loaded last, sorted afresh by
// that tab's three order panes (read as step 3 reads them) in its mode,
// never by what an earlier step left in the working tables. The tone table
// and the export choices live in the open project.

#include "core/SortOrders.h"
#include "core/WorkingTables.h"
#include "ui/ExportChoices.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QMenu;
class TFrmMain;

namespace quvelin::ui {

class ExportCommands : public QObject {
    Q_OBJECT
public:
    // `defaultDatabase` is method one's database (fangyan.mdb), which an
    // export may never overwrite, no more than method two's chosen file.
    ExportCommands(TFrmMain& window, QString defaultDatabase);

    // A separator, the three exports, a separator, the two print commands.
    void AddTo(QMenu* menu);

    void ExportSyllabary();
    void ExportSorted();
    void OpenGrid();
    void PrintPreview();
    void Print();

private:
    // The working tables with the front tab's orders in place of the order
    // lists, and that tab's mode.
    struct Front {
        WorkingTables tables;
        SortMode mode = 0;
    };
    // The front tab's sort, or nothing after the refusal of step 4 (nothing
    // loaded) or step 5 (the sort would take no entry) has been shown.
    std::optional<Front> TakeFront(bool keepBlankInitials);

    ExportChoices Choices() const;
    void Keep(const ExportChoices& choices);
    ToneTable CurrentToneTable(const Front& front) const;
    exporting::SyllabaryOptions PrintOptions(const Front& front) const;
    // Where a file is proposed: beside the open project, else the home folder.
    QString Proposed(const QString& name) const;
    // The data files read: an export must not land on one of them.
    QStringList Sources() const;
    // True, and the refusal shown, when `path` is one of them.
    bool RefuseSource(const QString& path) const;

    TFrmMain& window_;
    QString defaultDatabase_;
};

} // namespace quvelin::ui
