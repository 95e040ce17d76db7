/*
 * Drops the characters XML 1.0 cannot carry, one UTF-16 unit at a time, so surrogate pairs pass
 * through whole.
 */
#include "export/XmlText.h"

namespace quvelin::exporting {

QString XmlSafe(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF)
            continue;
        out.append(c);
    }
    return out;
}

} // namespace quvelin::exporting
