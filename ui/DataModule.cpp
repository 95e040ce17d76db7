/*
 * Opens the default database into the data module's connection at start-up. On failure it shows
 * the user why, then hands the error back to the caller.
 */
#include "ui/DataModule.h"

#include "db/Load.h"
#include "ui/MessageBox.h"
#include "ui/PathText.h"
#include "ui/Texts.h"

#include <QDir>

using namespace quvelin;
using namespace quvelin::ui;

// Starts null; nothing in this file sets it.
TFrmDTM* FrmDTM = nullptr;

TFrmDTM::TFrmDTM(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FrmDTM"));
}

db::Status TFrmDTM::DataModuleCreate(const std::filesystem::path& programFolder)
{
    db::Status status = db::OpenDefaultDatabase(ADOConnection1, programFolder);
    if (!status) {
        const std::filesystem::path file = db::DefaultDatabasePath(programFolder);
        // A missing file gets a message naming the file and its folder in native form; every other
        // failure shows the error's own text.
        const QString reason = status.error().code == db::ErrorCode::FileMissing
                                   ? Texts::DefaultMissing(FromPath(file.filename()),
                                                           QDir::toNativeSeparators(FromPath(programFolder)))
                                   : Texts::Error(status.error());
        MessageBox::information(nullptr, Texts::DefaultNotConnected() + QLatin1Char('\n') + reason);
    }
    return status;
}
