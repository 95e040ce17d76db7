#pragma once

#include <QString>

namespace quvelin::exporting {

// XML 1.0 admits no control characters but tab and line breaks, and not
// U+FFFE or U+FFFF; a stray one in a field would make a whole document
// unreadable, so it is left out.
QString XmlSafe(const QString& text);

} // namespace quvelin::exporting
