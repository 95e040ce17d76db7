#pragma once
// The project commands of the 文件 menu (新建项目, 打开项目…, 保存项目,
// 另存项目为…, 最近的项目), the session kept between runs, and the question
// whether to save before arranged orders would be lost.
//
// A project holds one method tab's state: the data file, table and fields,
// the three order texts as typed, the mode, and the tone table and export
// choices. Saving takes the tab in front; opening one fills method two's tab
// and loads its records (step 1), nothing more.

#include "project/Project.h"

#include <QObject>
#include <QString>

class QMenu;
class QSettings;
class TFrmMain;

namespace quvelin::ui {

class ProjectCommands : public QObject {
    Q_OBJECT
public:
    // `defaultDatabase` is method one's database (fangyan.mdb); `settings`
    // keeps the recent projects and the session and must outlive this.
    ProjectCommands(TFrmMain& window, QSettings& settings, QString defaultDatabase);

    // Adds the project commands to `menu`.
    void AddTo(QMenu* menu);

    // The open project (its file empty when none has been opened or saved);
    // the tone table and export choices live here.
    project::Project& Current() { return project_; }
    const QString& CurrentFile() const { return file_; }

    // Opens `file`: reads it, asks for a source that has moved, fills method
    // two's tab and runs step 1. False (the reason shown) when it could not;
    // then nothing changed.
    bool Open(const QString& file);
    // Writes the tab in front into the open project, or asks for a file when
    // there is none. False when not saved (cancelled, or the reason shown).
    bool Save();
    bool SaveAs();
    // Starts a new project: asks to save unsaved orders first.
    void New();

    // Whether the window may close: asks 保存 / 不保存 / 取消 when the tab in
    // front holds orders not in the open project. Saving may fail or be
    // cancelled; then the window stays.
    bool MayClose();

    // The state of both tabs kept on closing, and brought back on start.
    void KeepSession();
    void RestoreSession();

    // The state a tab holds now (0: method one, 1: method two).
    project::TabState TabState(int tab) const;

private:
    bool WriteTo(const QString& file);
    bool HasUnsavedOrders() const;
    void Remember(const QString& file);
    void FillRecentMenu();

    TFrmMain& window_;
    QSettings& settings_;
    QString defaultDatabase_;
    project::Project project_;
    QString file_;
    int projectTab_ = 1;             // the tab the open project was taken from or put into
    project::TabState saved_;        // that tab's state when last opened or saved
    QMenu* recent_ = nullptr;
};

} // namespace quvelin::ui
