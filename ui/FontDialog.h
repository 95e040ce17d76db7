#pragma once
// The font dialog, with a hook through which tests give the answer.

#include "ui/DialogHook.h"

#include <QFont>

#include <optional>

class QWidget;

namespace quvelin::ui {

class FontDialog {
public:
    // The confirmed font, or nullopt when the user cancels. The dialog opens
    // showing `initial`.
    static std::optional<QFont> getFont(QWidget* parent, const QFont& initial);

    // While set, getFont() calls the hook with `initial` instead of showing
    // the dialog.
    using Hook = DialogHook<FontDialog, std::optional<QFont>(const QFont& initial)>;
    static void setHook(Hook::Function hook) { Hook::Set(std::move(hook)); }
};

} // namespace quvelin::ui
