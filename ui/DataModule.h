#pragma once
// The data module: holds the connection to the default database, opened
// once at start-up and kept open until the program ends.

#include "db/Error.h"
#include "db/Provider.h"

#include <QObject>

#include <filesystem>

class TFrmDTM : public QObject {
    Q_OBJECT
public:
    explicit TFrmDTM(QObject* parent = nullptr);

    // Opens fangyan.mdb in `programFolder`. On failure shows
    // "数据库连接失败，程序将自动关闭!" with the reason on the next line (for
    // a missing file: its name and the folder where it was looked for) and
    // returns the error; the caller then ends the program.
    quvelin::db::Status DataModuleCreate(const std::filesystem::path& programFolder);

    quvelin::db::Connection ADOConnection1;
};

extern TFrmDTM* FrmDTM;
