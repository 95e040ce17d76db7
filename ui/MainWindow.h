#pragma once
// The main window: a thin shell around the two method tabs, with the main
// menu, the context menu's commands and the About window. The steps belong
// to the tabs, the step protocol to the runner.

#include "core/WorkingTables.h"
#include "db/Provider.h"

#include <QMainWindow>

class QMenu;
class QSettings;
class QTabWidget;

namespace quvelin::ui {
class MethodTab;
class PaneCommands;
class ProjectCommands;
class StepRunner;
} // namespace quvelin::ui

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    // `defaultConnection` is the data module's connection, on which method
    // one reads; it must outlive the window. `programFolder` is where the
    // file dialog starts before a database has been chosen.
    TFrmMain(const quvelin::db::Connection& defaultConnection, const QString& programFolder,
             QWidget* parent = nullptr);
    ~TFrmMain() override;

    QTabWidget* AdvPageControl1;

    // Method one (0) or method two (1).
    quvelin::ui::MethodTab& Tab(int index) const;
    quvelin::ui::StepRunner& Runner() const { return *runner_; }

    // Puts `menu` into the main menu before 帮助, after menus added earlier.
    void AddMenu(QMenu* menu);
    // The main menu 文件: the project commands, then what is added after them.
    QMenu* FileMenu() const { return fileMei; }
    quvelin::ui::ProjectCommands& Projects() const { return *projects_; }
    // The user's settings: recent projects, the session, order presets.
    QSettings& Settings() const { return *settings_; }

public slots:
    void aboutMeiClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();

    quvelin::ui::StepRunner* runner_;
    quvelin::ui::PaneCommands* commands_;
    quvelin::ui::MethodTab* tabs_[2];
    QSettings* settings_;
    quvelin::ui::ProjectCommands* projects_;
    QMenu* fileMei;
    QMenu* helpMei;
    bool closeWhenIdle_ = false;
};

extern TFrmMain* FrmMain;
extern quvelin::WorkingTables Tables;
