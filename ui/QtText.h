#pragma once
// Conversions between the core's UTF-16 strings and Qt's, unit for unit.

#include <QString>

#include <string>
#include <string_view>

namespace quvelin::ui {

inline QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text)
{
    return text.toStdU16String();
}

// The steps separate lines with CR LF; a text pane takes each CR as a line
// break of its own, so the pair becomes one LF before the text goes in.
inline QString ToPaneText(std::u16string_view text)
{
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        *to++ = QChar(text[i]);
    }
    out.truncate(to - out.constData());
    return out;
}

} // namespace quvelin::ui
