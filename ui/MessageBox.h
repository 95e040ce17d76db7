#pragma once
// Every message of the program goes through here: a modal box with one OK
// button and the program's name as its caption. Tests install a hook that
// receives the text instead of a box being shown.

#include <QString>

#include <functional>

class QWidget;

namespace quvelin::ui {

class MessageBox {
public:
    using Hook = std::function<void(const QString& text)>;

    // Shows `text` and returns once the user has closed the box.
    static void information(QWidget* parent, const QString& text);

    // While a hook is set, information() calls it instead of showing a box;
    // the hook runs at the moment the box would be up. An empty hook restores
    // the real boxes.
    static void setHook(Hook hook);

    static QString caption();
};

} // namespace quvelin::ui
