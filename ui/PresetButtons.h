#pragma once
// The order panel's 预设 button, with 保存为预设… and 应用预设: a named set of
// the three order lists, kept per user, applied to another table's inventory.
// It stands beside the mode box's label, so that the panes keep their room.

#include "ui/DialogHook.h"

#include <QSettings>
#include <QStringList>
#include <QToolButton>

class QMenu;

namespace quvelin::ui {

class MethodTab;

class PresetButtons : public QToolButton {
    Q_OBJECT
public:
    PresetButtons(MethodTab& tab, QWidget* parent = nullptr);

    // Asks for a name (a new one, or one of `existing` to replace it) and
    // saves the tab's three order texts under it.
    void SaveAsPreset();
    // Puts the preset's lists into the tab's panes, fitted to the loaded
    // table: the items the table has in the preset's order, its others at the
    // end; reports what was left out and what was added. One undoable edit
    // per pane. False when there is no such preset.
    bool ApplyPreset(const QString& name);

    // While set, SaveAsPreset() takes the name from the hook instead of a
    // dialog (an empty name cancels).
    using NameHook = DialogHook<PresetButtons, QString(const QStringList& existing)>;

private:
    void FillMenu();

    MethodTab& tab_;
    QSettings settings_;
    QMenu* presets_; // 应用预设's submenu
};

} // namespace quvelin::ui
