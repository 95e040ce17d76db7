#include "ui/DTM.h"

#include "db/Load.h"
#include "ui/MessageBox.h"

TFrmDTM* FrmDTM = nullptr;

TFrmDTM::TFrmDTM(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FrmDTM"));
}

quvelin::Status TFrmDTM::DataModuleCreate(const std::filesystem::path& programFolder)
{
    quvelin::Status status = quvelin::db::OpenDefaultDatabase(ADOConnection1, programFolder);
    if (!status)
        quvelin::ui::MessageBox::information(nullptr, QStringLiteral("数据库连接失败，程序将自动关闭!"));
    return status;
}
