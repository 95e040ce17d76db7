/*
 * Turns the program's codes, counts and values into the texts the user sees. Each text is built
 * through tr() from a Chinese source string, so an installed translator can replace it. Most
 * methods are a switch over an enumeration, with a fallback after the switch for any value it does
 * not name; the others fill %1, %2 placeholders with file names, counts or quoted values.
 * CheckReportWords hands KindName, FieldName and Suggestion out as callbacks, so report tables are
 * worded as they are built. Helpers in the unnamed namespace quote values and join them with
 * translatable punctuation.
 */
#include "ui/Texts.h"

#include "ui/QtText.h"

#include "core/LeftOut.h"
#include "core/Text.h"
#include "db/FileFormat.h"

#include <QLocale>
#include <QStringList>

namespace quvelin::ui {

// Fills the message for the error's code from error.args, which holds the file, table, field or
// other values in the order each code expects. A value missing from args becomes an empty string
// rather than an out-of-range read. For example, FieldNotFound with args {"t", "f"} gives
// 表“t”中找不到字段：f.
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
    // %2 comes before %1 in the text, but arg(a, b) fills the lowest-numbered placeholder first,
    // so args[0] still lands in %1 and args[1], the field, in %2.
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
        // args[1] carries the memory limit as a decimal number of bytes. It is parsed with
        // toLongLong, which gives 0 when it is not a number, and formatted by the locale as a data
        // size with no decimals.
        return tr("表“%1”太大，超出了本程序读取数据的内存上限（%2）。")
            .arg(arg(0), QLocale().formattedDataSize(arg(1).toLongLong(), 0));
    case ErrorCode::SavedQuery: return tr("“%1”是保存的查询，不是表，无法读取。").arg(arg(0));
    case ErrorCode::ReaderFailed: return tr("数据库读取程序无法运行：%1").arg(arg(0));
    case ErrorCode::Undecodable:
        // args[0] is the file, args[1] the encoding the reader tried (named through EncodingName)
        // and args[2] the line. args[1] is read only when there are at least two args, so a short
        // list gives an empty encoding name.
        return tr("文本文件第%3行有按%2编码无法识别的字节，无法读取。请把文件另存为UTF-8编码后再打开：%1")
            .arg(arg(0), EncodingName(error.args.size() > 1 ? ToUtf8(error.args[1]) : std::string()), arg(2));
    case ErrorCode::UnclosedQuote:
        return tr("文本文件第%2行开始的引号没有结束，无法读取：%1").arg(arg(0), arg(1));
    }
    // Reached for any code the switch does not list, so every error still gets a generic message.
    return tr("读取数据时出错");
}

// Adds a script or Unicode hint to the encodings it knows, by exact, case-sensitive comparison;
// any other name, UTF-8 included, is shown as given. For example, "BIG5" becomes BIG5（繁体中文）.
QString Texts::EncodingName(const std::string& encoding)
{
    if (encoding == "GB18030")
        return tr("GB18030（简体中文）");
    if (encoding == "BIG5" || encoding == "BIG5-HKSCS" || encoding == "EUC-TW")
        return tr("%1（繁体中文）").arg(QString::fromStdString(encoding));
    if (encoding == "UTF-16LE" || encoding == "UTF-16BE")
        return tr("%1（Unicode）").arg(QString::fromStdString(encoding));
    return QString::fromStdString(encoding);
}

// Builds filters in the Qt file-dialog form "Name (patterns)", joined by ";;". Each extension e of
// a kind becomes the pattern "*" followed by e, and the pattern goes both into that kind's filter
// and into the combined list.
QString Texts::OpenFileFilter()
{
    QStringList filters, all;
    for (const db::TableFileExtensions& kind : db::SupportedFileKinds()) {
        QStringList patterns;
        for (std::string_view e : kind.extensions)
            patterns << QLatin1Char('*') + QString::fromLatin1(e.data(), static_cast<qsizetype>(e.size()));
        all << patterns;
        QString name;
        switch (kind.kind) {
        case db::TableFileKind::Access: name = tr("Access数据库"); break;
        case db::TableFileKind::Xlsx: name = tr("Excel工作簿"); break;
        case db::TableFileKind::Xls: name = tr("Excel 97-2003工作簿"); break;
        case db::TableFileKind::Ods: name = tr("OpenDocument电子表格"); break;
        case db::TableFileKind::Text: name = tr("文本表格"); break;
        }
        filters << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
    }
    // Added only after the loop, because the combined filter needs the patterns of every kind;
    // prepend puts it first.
    filters.prepend(QStringLiteral("%1 (%2)").arg(tr("所有支持的文件"), all.join(QLatin1Char(' '))));
    // The catch-all filter always comes last.
    filters << QStringLiteral("%1 (*)").arg(tr("所有文件"));
    return filters.join(QStringLiteral(";;"));
}

QString Texts::EncodingLine(const std::string& encoding) { return tr("文件编码：%1").arg(EncodingName(encoding)); }

// Every message names error.file. NotAProject also shows error.detail in brackets, and CannotWrite
// shows it on a second line.
QString Texts::ProjectError(const project::ProjectError& error)
{
    using project::ProjectErrorCode;
    switch (error.code) {
    case ProjectErrorCode::CannotRead: return tr("无法读取项目文件：%1").arg(error.file);
    case ProjectErrorCode::TooLarge: return tr("项目文件过大，不是本程序的项目文件：%1").arg(error.file);
    case ProjectErrorCode::NotAProject: return tr("不是本程序的项目文件，或文件已损坏（%2）：%1").arg(error.file, error.detail);
    case ProjectErrorCode::CannotWrite: return tr("无法保存项目文件：%1\n%2").arg(error.file, error.detail);
    }
    // An empty text for a code the switch does not name.
    return {};
}

// Switches on the mode's integer value: each of 0 to 5 maps to one order of the three keys, and
// any other value gives an empty text.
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

// Chained arg() calls fill %1 to %4 in order: the three counts on the middle line, joined by
// hyphens, and the mode's text on the last line. With counts 20, 35 and 6, the middle line reads
// 20-35-6.
QString Texts::OrderReport(const OrderCounts& counts, const QString& modeText)
{
    return tr("排序声、韵、调的个数分别是\r\n%1-%2-%3\r\n您选择的排序方式为：%4")
        .arg(counts.initials)
        .arg(counts.finals)
        .arg(counts.tones)
        .arg(modeText);
}

QString Texts::SortReport(int count) { return tr("排序成功，字表共包含字目的个数为：%1").arg(count); }

// TooFewToAnalyse gives an empty text, the silent refusal; the two others tell the user which
// earlier step has not been done.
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

// %1 is the file name and %2 the folder that was searched.
QString Texts::DefaultMissing(const QString& file, const QString& folder)
{
    return tr("找不到数据库文件“%1”，查找的文件夹是：%2").arg(file, folder);
}

} // namespace quvelin::ui

namespace quvelin::ui {

// One short name per finding kind, used in the checker's report; a kind outside the switch yields
// an empty name.
QString Texts::KindName(FindingKind kind)
{
    switch (kind) {
    case FindingKind::BlankID: return tr("ID为空");
    case FindingKind::BlankCharacter: return tr("字目为空");
    case FindingKind::BlankInitial: return tr("声母为空");
    case FindingKind::BlankFinal: return tr("韵母为空");
    case FindingKind::BlankTone: return tr("声调为空");
    case FindingKind::SeveralCharacters: return tr("字目不止一个字");
    case FindingKind::LeftOut: return tr("排序时将被略去");
    case FindingKind::DuplicateID: return tr("ID重复");
    case FindingKind::DuplicateEntry: return tr("同字同音重复");
    case FindingKind::SeveralReadings: return tr("多音字");
    case FindingKind::LookAlike: return tr("形近写法");
    case FindingKind::FullWidth: return tr("全角字符");
    case FindingKind::StraySpace: return tr("多余空格");
    case FindingKind::InvisibleCharacter: return tr("不可见字符");
    case FindingKind::PrivateUse: return tr("私用区字符");
    case FindingKind::MixedToneForms: return tr("调值写法不一");
    case FindingKind::ToneAsDecimal: return tr("调值成了小数");
    case FindingKind::ToneAsDate: return tr("调值成了日期");
    case FindingKind::RareCombination: return tr("罕见组合");
    }
    return {};
}

// A field outside the switch yields an empty name.
QString Texts::FieldName(FindingField field)
{
    switch (field) {
    case FindingField::ID: return tr("ID");
    case FindingField::Character: return tr("字目");
    case FindingField::Initial: return tr("声母");
    case FindingField::Final: return tr("韵母");
    case FindingField::Tone: return tr("声调");
    case FindingField::Note: return tr("注释");
    case FindingField::Reading: return tr("读音");
    }
    return {};
}

namespace {

// The default branch covers any form without its own name, so every value gets some wording.
QString ToneFormName(ToneForm form)
{
    switch (form) {
    case ToneForm::Digits: return Texts::tr("数字");
    case ToneForm::Superscript: return Texts::tr("上标数字");
    case ToneForm::Subscript: return Texts::tr("下标数字");
    case ToneForm::ChaoLetters: return Texts::tr("五度字母");
    case ToneForm::Circled: return Texts::tr("圈码");
    case ToneForm::CategoryName: return Texts::tr("调类名");
    case ToneForm::Mixed: return Texts::tr("混合写法");
    default: return Texts::tr("其他写法");
    }
}

// The quotation marks pass through tr(), so a translation can change them as well.
QString Quoted(std::u16string_view text) { return Texts::tr("“%1”").arg(ToQString(text)); }

// Values are separated by 、, itself translatable; an empty list gives an empty text.
QString Joined(const std::vector<std::u16string>& values)
{
    QStringList list;
    for (const auto& v : values)
        list << ToQString(v);
    return list.join(Texts::tr("、"));
}

} // namespace

// Words what to do about a finding from its kind and, where the kind needs them, f.detail,
// f.value, f.replacement and f.related. replacement is the quoted proposed value, or empty when
// there is none. related(i) quotes the i-th related value, or gives an empty text past the end, so
// a short list leaves a blank in the sentence rather than failing.
QString Texts::Suggestion(const Finding& f)
{
    const QString replacement = f.replacement ? Quoted(*f.replacement) : QString();
    const auto related = [&](size_t i) { return i < f.related.size() ? Quoted(f.related[i]) : QString(); };
    const QString first = related(0);
    switch (f.kind) {
    case FindingKind::BlankID: return tr("给这条记录一个ID");
    case FindingKind::BlankCharacter: return tr("填写字目，或删去这条记录");
    case FindingKind::BlankInitial:
        // The zero-initial replacement is offered only when the finding carries one.
        return replacement.isEmpty() ? tr("填写声母") : tr("若是零声母，改为%1；否则填写声母").arg(replacement);
    case FindingKind::BlankFinal: return tr("填写韵母");
    case FindingKind::BlankTone: return tr("填写声调");
    case FindingKind::SeveralCharacters: return tr("每条记录只收一个字；注释请放在括号里，或分成几条记录");
    case FindingKind::LeftOut:
        // f.detail holds one left-out reason. The "not listed" cases quote f.value; any other
        // detail, including several reasons at once, falls back to the general text.
        switch (f.detail) {
        case kBlankFinal: return tr("韵母为空，排序时略去：请填写韵母");
        case kFinalNotListed: return tr("韵母%1不在韵母排序中：请加入排序或改正").arg(Quoted(f.value));
        case kBlankInitial: return tr("声母为空，排序时略去：请填写声母");
        case kInitialNotListed: return tr("声母%1不在声母排序中：请加入排序或改正").arg(Quoted(f.value));
        case kBlankTone: return tr("声调为空，排序时略去：请填写声调");
        case kToneNotListed: return tr("声调%1不在声调排序中：请加入排序或改正").arg(Quoted(f.value));
        default: return tr("排序时略去");
        }
    case FindingKind::DuplicateID: return tr("给每条记录不同的ID");
    case FindingKind::DuplicateEntry:
        // A reading is shown only when related holds exactly three parts, which are concatenated
        // into one string; any other size quotes an empty string.
        return tr("读音%1重复：删去多余的一条").arg(Quoted(f.related.size() == 3 ? f.related[0] + f.related[1] + f.related[2]
                                                                             : std::u16string()));
    // %1 is the number of readings and %2 all of them, each quoted and joined with 、.
    case FindingKind::SeveralReadings: return tr("有%1个读音：%2，请核对").arg(f.related.size()).arg(Joined(f.related));
    // %1 appears twice in the text; a single arg() fills both with related[0].
    case FindingKind::LookAlike: return tr("与%1形近，当是同一个音：改为%1").arg(first);
    case FindingKind::FullWidth: return tr("改为半角：%1").arg(replacement);
    case FindingKind::StraySpace: return tr("删去空格：%1").arg(replacement);
    case FindingKind::InvisibleCharacter: return tr("删去不可见字符：%1").arg(replacement);
    case FindingKind::PrivateUse: return tr("私用区字符只在某种旧字体中可见：请改用标准Unicode字符");
    case FindingKind::MixedToneForms: {
        // f.detail carries the ToneForm of this value. With a replacement the message proposes it;
        // without one it only asks for a uniform form, citing related[0] as a typical value.
        const QString form = ToneFormName(static_cast<ToneForm>(f.detail));
        if (!replacement.isEmpty())
            return tr("写作%1，多数调值写作数字形式如%2：改为%3").arg(form, first, replacement);
        return tr("写作%1，与多数调值（如%2）的写法不同：请统一").arg(form, first);
    }
    case FindingKind::ToneAsDecimal: return tr("表格软件把调值变成了小数：改为%1").arg(replacement);
    // No replacement asks for the value to be entered again; a replacement plus related[0] offers
    // both; a replacement alone offers only itself.
    case FindingKind::ToneAsDate:
        if (replacement.isEmpty())
            return tr("表格软件把调值变成了日期：请重新填写");
        if (!first.isEmpty())
            return tr("表格软件把调值变成了日期：改为%1（或%2）").arg(replacement, first);
        return tr("表格软件把调值变成了日期：改为%1").arg(replacement);
    case FindingKind::RareCombination:
        // Detail 0 means an initial and final that combine only once, named from related[0] and
        // related[1]; any other detail words a syllable seen only once although its parts are
        // common.
        return f.detail == 0 ? tr("声母%1与韵母%2只相拼一次，请核对").arg(related(0), related(1))
                             : tr("音节只出现一次，而同声韵的字与此调都常见，请核对");
    }
    return {};
}

// Bundles the report wording as UTF-16: seven findings column titles and four statistics column
// titles. The kind, field and suggestion callbacks call KindName, FieldName and Suggestion each
// time a row is written, so every cell uses the translator installed at that moment.
ReportWords Texts::CheckReportWords()
{
    ReportWords words;
    words.findingsHeader = {ToU16(tr("类别")), ToU16(tr("字段")), ToU16(tr("值")), ToU16(tr("码位")),
                            ToU16(tr("记录ID")), ToU16(tr("条数")), ToU16(tr("建议"))};
    words.statisticsHeader = {ToU16(tr("类")), ToU16(tr("项")), ToU16(tr("字数")), ToU16(tr("例字"))};
    words.kind = [](FindingKind kind) { return ToU16(KindName(kind)); };
    words.field = [](FindingField field) { return ToU16(FieldName(field)); };
    words.suggestion = [](const Finding& f) { return ToU16(Suggestion(f)); };
    words.separator = ToU16(tr("、"));
    return words;
}

QString Texts::FindingsSheetName() { return tr("检查结果"); }
QString Texts::StatisticsSheetName() { return tr("统计"); }

// Tests the reason bits in the order initial, final, tone and joins the resulting sentences with
// ；. For example, reasons with kBlankFinal and kToneNotListed set and tone "7" give
// 韵母为空；声调“7”不在声调排序中. No bits set gives an empty text.
QString Texts::LeftOutReasons(uint8_t reasons, const QString& initial, const QString& final, const QString& tone)
{
    QStringList parts;
    if (reasons & kBlankInitial)
        parts << tr("声母为空");
    if (reasons & kInitialNotListed)
        parts << tr("声母“%1”不在声母排序中").arg(initial);
    if (reasons & kBlankFinal)
        parts << tr("韵母为空");
    if (reasons & kFinalNotListed)
        parts << tr("韵母“%1”不在韵母排序中").arg(final);
    if (reasons & kBlankTone)
        parts << tr("声调为空");
    if (reasons & kToneNotListed)
        parts << tr("声调“%1”不在声调排序中").arg(tone);
    return parts.join(tr("；"));
}

QString Texts::ExportFailed(const QString& path) { return tr("无法保存文件“%1”：请检查文件夹是否可写，或文件是否已在别的程序中打开").arg(path); }
QString Texts::SyllabaryTitle() { return tr("同音字汇"); }
QString Texts::SortedListTitle() { return tr("排序字表"); }
QString Texts::GridTitle() { return tr("声韵调配合表"); }
QString Texts::Total() { return tr("合计"); }
QString Texts::NoteColumn() { return tr("注释"); }

// Each item is its mark and name run together, a space, then its values; items are separated by
// spaces. An empty legend returns an empty text rather than a bare 调类： prefix.
QString Texts::ToneLegend(const std::vector<LegendItem>& legend)
{
    if (legend.empty())
        return {};
    QStringList items;
    for (const LegendItem& item : legend)
        items << (ToQString(item.mark) + ToQString(item.name) + QLatin1Char(' ') + ToQString(item.values));
    return tr("调类：%1").arg(items.join(QLatin1Char(' ')));
}

QString Texts::LeftOutLink(size_t count)
{
    return tr("有%1条字目未参加排序，查看原因…").arg(count);
}

QString Texts::ToolsMenu() { return tr("工具"); }
QString Texts::CheckCommand() { return tr("数据检查…"); }
QString Texts::NormaliseCommand() { return tr("规范化…"); }
QString Texts::UndoNormaliseCommand() { return tr("撤销规范化"); }
QString Texts::NothingToCheck() { return tr("还没有载入数据：请先点第一步连接数据库。"); }

// Starts with the taken and left-out totals, then names only the reasons with a non-zero count,
// then adds the kept blank initials when there are any. With 120 taken and 3 left out, 2 for a
// blank final and 1 for an unlisted tone, it reads 共收字目 120 条，未收 3 条。未收的原因：韵母为空 2 条，声调不在排序中 1 条。
QString Texts::LeftOutNote(size_t taken, const LeftOutSummary& s, size_t blankInitialsKept)
{
    QString note = tr("共收字目 %1 条，未收 %2 条。").arg(taken).arg(s.total);
    QStringList why;
    // The count is filled in after tr(), so the translated text keeps its %1; zero counts add
    // nothing.
    const auto add = [&](size_t n, const QString& text) {
        if (n)
            why << text.arg(n);
    };
    add(s.blankFinal, tr("韵母为空 %1 条"));
    add(s.finalNotListed, tr("韵母不在排序中 %1 条"));
    add(s.blankInitial, tr("声母为空 %1 条"));
    add(s.initialNotListed, tr("声母不在排序中 %1 条"));
    add(s.blankTone, tr("声调为空 %1 条"));
    add(s.toneNotListed, tr("声调不在排序中 %1 条"));
    if (!why.isEmpty())
        note += tr("未收的原因：%1。").arg(why.join(tr("，")));
    if (blankInitialsKept)
        note += tr("声母为空的 %1 条作零声母收入。").arg(blankInitialsKept);
    return note;
}

// Write, zip and spreadsheet failures show the path with the detail on a second line. Unsupported
// shows only the detail. A kind the switch does not name gives an empty text.
QString Texts::ExportError(const exporting::ExportError& e)
{
    using K = exporting::ExportError::Kind;
    switch (e.kind) {
    case K::CannotWrite: return tr("无法写入文件：%1\n%2").arg(e.path, e.detail);
    case K::ZipFailed: return tr("无法生成压缩文件：%1\n%2").arg(e.path, e.detail);
    case K::SpreadsheetFailed: return tr("无法生成电子表格：%1\n%2").arg(e.path, e.detail);
    case K::DocumentFailed: return tr("无法生成文档：%1").arg(e.path);
    case K::NotText: return tr("这种格式只能写入文件，请用 -o 给出文件名");
    case K::SameAsSource: return tr("不能把结果写入正在读取的数据库：%1").arg(e.path);
    case K::Unsupported: return tr("不支持这种导出格式：%1").arg(e.detail);
    }
    return {};
}

QString Texts::ToneTableError(const quvelin::ToneTableError& e, const QString& file)
{
    // Every message starts with the table file and e.line; the offending text follows where the
    // kind has one, and a kind outside the switch returns this prefix alone.
    const QString where = tr("调类表 %1 第 %2 行：").arg(file).arg(e.line);
    switch (e.kind) {
    case quvelin::ToneTableError::MissingNumber: return where + tr("应为“调值<Tab>调类号<Tab>调类名”：%1").arg(ToQString(e.text));
    case quvelin::ToneTableError::BadNumber: return where + tr("调类号应是 1 到 99 的数：%1").arg(ToQString(e.text));
    case quvelin::ToneTableError::DuplicateValue: return where + tr("调值重复：%1").arg(ToQString(e.text));
    case quvelin::ToneTableError::BlankValue: return where + tr("调值为空");
    }
    return where;
}

QString Texts::LayoutName(SyllabaryLayout layout)
{
    // Only Seed has its own name; every other layout is called the dialect-gazetteer format.
    return layout == SyllabaryLayout::Seed ? tr("竖排表原样") : tr("方言志格式");
}

QString Texts::ToneStyleName(ToneStyle style)
{
    switch (style) {
    // Each name carries a sample of the style, such as [55] or ①, so the choice can be recognised
    // without knowing the terms.
    case ToneStyle::Bracket: return tr("调值加方括号 [55]");
    case ToneStyle::Plain: return tr("调值 55");
    case ToneStyle::Superscript: return tr("上标调值 ⁵⁵");
    case ToneStyle::Category: return tr("调类号 [1]");
    case ToneStyle::Circled: return tr("圈码调类 ①");
    case ToneStyle::Letters: return tr("五度调符 ˥˥");
    }
    return {};
}

QString Texts::FormatName(exporting::Format format)
{
    using F = exporting::Format;
    switch (format) {
    case F::Txt: return tr("纯文本 (*.txt)");
    case F::Docx: return tr("Word 文档 (*.docx)");
    case F::Odt: return tr("OpenDocument 文本 (*.odt)");
    case F::Pdf: return tr("PDF 文档 (*.pdf)");
    case F::Html: return tr("网页 (*.html)");
    case F::Csv: return tr("逗号分隔值 (*.csv)");
    case F::Xlsx: return tr("Excel 工作簿 (*.xlsx)");
    }
    return {};
}

QString Texts::ExportSyllabaryTitle() { return tr("导出同音字汇"); }
QString Texts::ExportSortedTitle() { return tr("导出排序字表"); }
QString Texts::FormatLabel() { return tr("格式："); }
QString Texts::LayoutLabel() { return tr("版式："); }
QString Texts::ToneStyleLabel() { return tr("调的写法："); }
QString Texts::EditToneTable() { return tr("调类表…"); }
QString Texts::KeepBlankInitials() { return tr("声母为空的字目作零声母收入"); }
QString Texts::FileLabel() { return tr("文件："); }
QString Texts::Browse() { return tr("浏览…"); }
QString Texts::NoFileName() { return tr("请给出要保存的文件名！"); }
QString Texts::Exported(const QString& path, const QString& note)
{
    // The note, when not empty, goes on a second line.
    return note.isEmpty() ? tr("已导出：%1").arg(path) : tr("已导出：%1\n%2").arg(path, note);
}
QString Texts::ToneTableTitle() { return tr("调类表"); }
QString Texts::ToneValue() { return tr("调值"); }
QString Texts::ToneNumber() { return tr("调类号"); }
QString Texts::ToneName() { return tr("调类名"); }
// row is 1-based, as ToneTableDialog::table() reports it.
QString Texts::ToneTableInvalid(int row)
{
    return tr("第 %1 行：调值不能为空或重复，调类号应是 1 到 99 的数。").arg(row);
}
QString Texts::SwapRowsAndColumns() { return tr("行列互换"); }
QString Texts::CharsPerCell() { return tr("每格字数："); }
QString Texts::ExportGrid() { return tr("导出…"); }

} // namespace quvelin::ui
