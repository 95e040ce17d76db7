/*
 * Asks for a font through the test hook when one is set, otherwise through QFontDialog, whose ok
 * flag becomes an empty optional on cancel.
 */
#include "ui/FontDialog.h"

#include <QFontDialog>

namespace quvelin::ui {

std::optional<QFont> FontDialog::getFont(QWidget* parent, const QFont& initial)
{
    if (Hook::Active())
        return Hook::Call(initial);
    bool ok = false;
    QFont font = QFontDialog::getFont(&ok, initial, parent, QFontDialog::tr("字体"));
    if (!ok)
        return std::nullopt;
    return font;
}

} // namespace quvelin::ui
