#include "ui/FontDialog.h"

#include <QFontDialog>

namespace quvelin::ui {

namespace {
FontDialog::Hook& CurrentHook()
{
    static FontDialog::Hook hook;
    return hook;
}
} // namespace

std::optional<QFont> FontDialog::getFont(QWidget* parent, const QFont& initial)
{
    if (CurrentHook())
        return CurrentHook()(initial);
    bool ok = false;
    QFont font = QFontDialog::getFont(&ok, initial, parent, QStringLiteral("字体"));
    if (!ok)
        return std::nullopt;
    return font;
}

void FontDialog::setHook(Hook hook)
{
    CurrentHook() = std::move(hook);
}

} // namespace quvelin::ui
