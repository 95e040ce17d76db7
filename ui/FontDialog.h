#pragma once
// The font dialog, with a hook through which tests give the next answer.

#include <QFont>

#include <functional>
#include <optional>

class QWidget;

namespace quvelin::ui {

class FontDialog {
public:
    // The confirmed font, or nullopt when the user cancels. The dialog opens
    // showing `initial`.
    static std::optional<QFont> getFont(QWidget* parent, const QFont& initial);

    // While a hook is set, getFont() calls it with `initial` instead of
    // showing the dialog. An empty hook restores the real dialog.
    using Hook = std::function<std::optional<QFont>(const QFont& initial)>;
    static void setHook(Hook hook);
};

} // namespace quvelin::ui
