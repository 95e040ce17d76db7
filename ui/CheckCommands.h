#pragma once
// The main menu 工具: 数据检查… on the loaded data, 规范化… of the loaded
// working copy (never the file) with 撤销规范化, and the tone table the tones
// panes' 按音理排序 orders by.
//
// The working tables hold one load, made by step 1 of one tab; that tab's
// grid shows a finding's record, and its order panes follow a
// normalisation: an item the normalisation renamed takes its new name in its
// place, and values the pane did not list yet follow at the end in step 2's
// order. Order lists already read by step 3 are renamed the same way, with
// nothing added, so step 4 takes what it took before. Undo puts the loaded
// columns, the order lists and (unless edited since) the panes back.

#include "check/Check.h"
#include "core/WorkingTables.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class QAction;
class QMenu;
class TFrmMain;

namespace quvelin::ui {

class CheckCommands : public QObject {
    Q_OBJECT
public:
    // Adds the menu 工具 to `window`'s main menu; the window's tabs must exist.
    explicit CheckCommands(TFrmMain& window);

    QMenu* Menu() const { return menu_; }

    // 数据检查…: checks the load off the GUI thread and opens the report.
    void Check();
    // 规范化…: the user picks kinds and previews; on 应用 the working copy
    // changes and the panes follow.
    void Normalise();
    // 撤销规范化: the data, orders and panes as before the last normalisation.
    void UndoNormalise();

private:
    void LoadMade(int tab);
    void ShowRecord(int row, int loadNumber);
    // True, after saying so, when there is no load to work on; true too
    // while a step runs.
    bool CannotStart();
    // Every check of the loaded data, off the GUI thread; nullopt when the
    // step protocol did not run it (the reason has been shown).
    std::optional<check::Report> RunChecks();

    struct Undo {
        LoadedColumns columns;
        Column pxSheng, pxYun, pxDiao;
        std::array<QString, 3> panesBefore, panesAfter;
    };

    TFrmMain& window_;
    QMenu* menu_;
    QAction* undo_;
    int owner_ = 0;     // the tab whose step 1 made the load
    int loadNumber_ = 0; // counts the loads, so that a report of an earlier one shows no record
    std::optional<Undo> undoState_;
};

} // namespace quvelin::ui
