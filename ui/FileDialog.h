#pragma once
// The open-file dialog, with a hook through which tests give the next answer.

#include <QString>

#include <optional>

class QWidget;

namespace quvelin::ui {

class FileDialog {
public:
    // The chosen file's full path, or an empty string when the user cancels.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& filter);

    // The next getOpenFileName returns `fileName` at once without showing a
    // dialog (an empty name stands for Cancel). Used once, then cleared.
    static void setNextFileName(const QString& fileName);
};

} // namespace quvelin::ui
