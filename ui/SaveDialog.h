#pragma once
// The save-file dialog, with a hook through which tests give the next answer.

#include <QString>

class QWidget;

namespace quvelin::ui {

class SaveDialog {
public:
    // The chosen file's full path, or an empty string when the user cancels.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& filter);

    // The next getSaveFileName returns `fileName` at once without showing a
    // dialog (an empty name stands for Cancel). Used once, then cleared.
    static void setNextFileName(const QString& fileName);
};

} // namespace quvelin::ui
