/*
 * Holds the database connection object and opens the default database from the program folder,
 * showing a box with no parent window when that fails.
 */
#include "ui/DTM.h"

#include "db/Load.h"
#include "ui/MessageBox.h"
#include "ui/Texts.h"

TFrmDTM* FrmDTM = nullptr;

TFrmDTM::TFrmDTM(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FrmDTM"));
}

quvelin::db::Status TFrmDTM::DataModuleCreate(const std::filesystem::path& programFolder)
{
    quvelin::db::Status status = quvelin::db::OpenDefaultDatabase(ADOConnection1, programFolder);
    if (!status)
        quvelin::ui::MessageBox::information(nullptr, quvelin::ui::Texts::DefaultNotConnected());
    return status;
}
