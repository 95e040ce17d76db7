#include "ui/Texts.h"

#include "ui/QtText.h"

#include <QLocale>

namespace quvelin::ui {

QString Texts::Error(const db::Error& error)
{
    using db::ErrorCode;
    const auto arg = [&](size_t i) { return i < error.args.size() ? ToQString(error.args[i]) : QString(); };
    switch (error.code) {
    case ErrorCode::FileMissing: return tr("数据库文件不存在：%1").arg(arg(0));
    case ErrorCode::CannotOpenFile: return tr("无法打开数据库文件：%1").arg(arg(0));
    case ErrorCode::NotAccessDatabase: return tr("不是Access数据库（.mdb、.accdb）文件：%1").arg(arg(0));
    case ErrorCode::Damaged: return tr("数据库文件已损坏或无法读取：%1").arg(arg(0));
    case ErrorCode::PasswordProtected: return tr("数据库设有密码，无法打开：%1").arg(arg(0));
    case ErrorCode::ValueTooLong: return tr("字段“%2”中有过长的值，无法读取：%1").arg(arg(0), arg(1));
    case ErrorCode::NotConnected: return tr("尚未连接数据库");
    case ErrorCode::EmptyTableName: return tr("表名为空");
    case ErrorCode::TableNotFound: return tr("数据库中找不到表：%1").arg(arg(0));
    case ErrorCode::FieldNotFound: return tr("表“%1”中找不到字段：%2").arg(arg(0), arg(1));
    case ErrorCode::EmptyFieldName: return tr("字段名为空（表“%1”）").arg(arg(0));
    case ErrorCode::QuerySyntax: return tr("查询语句有语法错误：%1").arg(arg(0));
    case ErrorCode::QueryNotOpen: return tr("查询尚未打开");
    case ErrorCode::NoCurrentRecord: return tr("查询没有当前记录");
    case ErrorCode::ReaderMissing: return tr("找不到数据库读取程序：%1").arg(arg(0));
    case ErrorCode::Cancelled: return tr("读取已取消");
    case ErrorCode::UnknownFormat: return tr("无法识别的文件格式：%1").arg(arg(0));
    case ErrorCode::TooLarge:
        return tr("表“%1”太大，超出了本程序读取数据的内存上限（%2）。")
            .arg(arg(0), QLocale().formattedDataSize(arg(1).toLongLong(), 0));
    case ErrorCode::SavedQuery: return tr("“%1”是保存的查询，不是表，无法读取。").arg(arg(0));
    case ErrorCode::ReaderFailed: return tr("数据库读取程序无法运行：%1").arg(arg(0));
    }
    return tr("读取数据时出错");
}

QString Texts::ProjectError(const project::ProjectError& error)
{
    using project::ProjectErrorCode;
    switch (error.code) {
    case ProjectErrorCode::CannotRead: return tr("无法读取项目文件：%1").arg(error.file);
    case ProjectErrorCode::TooLarge: return tr("项目文件过大，不是本程序的项目文件：%1").arg(error.file);
    case ProjectErrorCode::NotAProject: return tr("不是本程序的项目文件，或文件已损坏（%2）：%1").arg(error.file, error.detail);
    case ProjectErrorCode::CannotWrite: return tr("无法保存项目文件：%1\n%2").arg(error.file, error.detail);
    }
    return {};
}

QString Texts::Mode(SortMode mode)
{
    switch (mode) {
    case 0: return tr("韵－声－调");
    case 1: return tr("韵－调－声");
    case 2: return tr("声－韵－调");
    case 3: return tr("声－调－韵");
    case 4: return tr("调－韵－声");
    case 5: return tr("调－声－韵");
    default: return {};
    }
}

QString Texts::OrderReport(const OrderCounts& counts, const QString& modeText)
{
    return tr("排序声、韵、调的个数分别是\r\n%1-%2-%3\r\n您选择的排序方式为：%4")
        .arg(counts.initials)
        .arg(counts.finals)
        .arg(counts.tones)
        .arg(modeText);
}

QString Texts::SortReport(int count) { return tr("排序成功，字表共包含字目的个数为：%1").arg(count); }

QString Texts::Refusal(StepRefusal refusal)
{
    switch (refusal) {
    case StepRefusal::TooFewToAnalyse: return {};
    case StepRefusal::NothingLoaded: return tr("您还没有生成同音字汇，不能进行这步操作！");
    case StepRefusal::NothingSorted: return tr("您还没有排序同音字汇，不能进行这步操作！");
    }
    return {};
}

QString Texts::LoadSucceeded() { return tr("恭喜您！数据库连接成功！"); }
QString Texts::NoDatabaseChosen() { return tr("请选择数据库！"); }
QString Texts::ChosenFileMissing() { return tr("数据库不存在，请重新选择！"); }
QString Texts::ChosenConnected() { return tr("数据库连接成功!"); }
QString Texts::ChosenNotConnected() { return tr("数据库连接失败！"); }
QString Texts::DefaultNotConnected() { return tr("数据库连接失败，程序将自动关闭!"); }

} // namespace quvelin::ui
