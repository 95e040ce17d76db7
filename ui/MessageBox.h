#pragma once
// Every message of the program goes through here: a modal box with one OK
// button and the program's name as its caption. Tests install a hook that
// receives the text instead of a box being shown.

#include "ui/DialogHook.h"

#include <QString>

class QWidget;

namespace quvelin::ui {

class MessageBox {
public:
    // Shows `text` and returns once the user has closed the box.
    static void information(QWidget* parent, const QString& text);

    // While set, information() calls the hook at the moment the box would be
    // up, instead of showing a box.
    using Hook = DialogHook<MessageBox, void(const QString& text)>;
    static void setHook(Hook::Function hook) { Hook::Set(std::move(hook)); }

    static QString caption();

    // Asks whether to save before work would be lost: 保存, 不保存 or 取消.
    enum class SaveAnswer { Save, Discard, Cancel };
    static SaveAnswer askSave(QWidget* parent, const QString& text);
    // While set, askSave() calls the hook and returns its answer.
    struct SaveQuestion;
    using SaveHook = DialogHook<SaveQuestion, SaveAnswer(const QString& text)>;
};

} // namespace quvelin::ui
