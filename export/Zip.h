#pragma once
// A zip container (the .docx package) written in one call.

#include "export/FileOutput.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace quvelin::exporting {

// Writes the named parts, deflated, in the given order.
ExportStatus WriteZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& parts);

} // namespace quvelin::exporting
