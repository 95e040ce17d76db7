#pragma once
// The open-file dialog, with a hook through which tests give the answer.

#include "ui/DialogHook.h"

#include <QString>

class QWidget;

namespace quvelin::ui {

class FileDialog {
public:
    // The chosen file's full path, or an empty string when the user cancels.
    // The dialog opens in `startFolder`.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& startFolder,
                                   const QString& filter);

    // While set, getOpenFileName calls the hook with the start folder instead
    // of showing the dialog.
    using Hook = DialogHook<FileDialog, QString(const QString& startFolder)>;

    // The next getOpenFileName returns `fileName` at once, before any hook
    // (an empty name stands for Cancel); used once.
    static void setNextFileName(const QString& fileName);

    // The filter the last getOpenFileName offered, whoever answered it.
    static QString lastOpenFilter();

    // The save-file dialog, proposing `proposed` (a full path); the chosen
    // path, or an empty string when the user cancels. With several filters
    // (";;"-separated), `selectedFilter` gives the one offered first and
    // receives the one chosen.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                                   const QString& filter, QString* selectedFilter = nullptr);
    // While set, getSaveFileName calls the hook with the proposed path.
    struct SaveDialog;
    using SaveHook = DialogHook<SaveDialog, QString(const QString& proposed)>;
};

} // namespace quvelin::ui
