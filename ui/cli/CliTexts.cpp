/*
 * Builds every message that only the command line prints, each as a translatable string through
 * tr() under the CliTexts context. Values are put into the %1, %2… places with QString::arg. The
 * parser, the runner and the batch code call these functions and write the results to the output
 * or error stream. None of them keeps state, so they can be called in any order and from any place
 * that has a QCoreApplication.
 */
#include "ui/cli/CliTexts.h"

namespace quvelin::cli {

// The whole help page as one translatable string, printed by the Help command without a trailing
// newline of its own. "--tones" is listed twice because the parser reads a style word after it as
// the way tones are written, and any other value as the tones' order.
QString CliTexts::Usage()
{
    return tr("用法：\n"
              "  quvelin-cli tables 文件\n"
              "  quvelin-cli fields 文件 表名\n"
              "  quvelin-cli inventory 文件 [--table 表名] [--fields ID,字目,声,韵,调]\n"
              "  quvelin-cli sorted 文件 [--table 表名] [--fields …] --orders 排序文件 [--mode 方式]\n"
              "        [--format txt|csv|xlsx] [-o 输出文件]\n"
              "  quvelin-cli syllabary 文件 [--table 表名] [--fields …] --orders 排序文件 [--mode 方式]\n"
              "        [--layout seed|monograph] [--tones 调的写法] [--tone-table 调类表] [--keep-blank-initials]\n"
              "        [--format txt|docx|odt|pdf|html] [-o 输出文件] [--json]\n"
              "  quvelin-cli grid 文件 [--table 表名] [--fields …] --orders 排序文件 [--chars 字数] [--swap]\n"
              "        [--format txt|xlsx|docx] [-o 输出文件]\n"
              "  quvelin-cli check 文件 [--table 表名] [--fields …] [--orders 排序文件] [--json]\n"
              "  quvelin-cli 命令 --project 项目文件 [选项]\n"
              "  quvelin-cli batch 项目文件… [--format txt|docx|odt|pdf|html] [--out 文件夹] [--jobs N]\n"
              "  quvelin-cli batch --sources 文件夹 [--table 表名] [--fields …] --orders 排序文件 [--mode 方式]\n"
              "                    [--out 文件夹] [--jobs N]\n"
              "\n"
              "文件：Access（.mdb、.accdb）、Excel（.xlsx、.xls）、OpenDocument（.ods）、文本（.csv、.tsv、.txt）\n"
              "\n"
              "选项：\n"
              "  --table 表名        要读的表（默认 ziyinku；文件里只有一个表时就是那个表）\n"
              "  --fields A,B,C,D,E  ID、字目、声、韵、调的字段名（默认按字段名猜：ID/编号、字/字目、\n"
              "                      声/声母、韵/韵母、调/声调，猜不到的用第一个字段）\n"
              "  --orders 文件       三行 UTF-8 文本：声母、韵母、声调的排序；“-”为标准输入\n"
              "  --initials 列表     声母的排序（代替排序文件的第一行）\n"
              "  --finals 列表       韵母的排序（代替第二行）\n"
              "  --tones 列表        声调的排序（代替第三行）；是下列调的写法之一时为调的写法\n"
              "  --mode 方式         排序方式：0 到 5，或 韵－声－调、韵－调－声、声－韵－调、\n"
              "                      声－调－韵、调－韵－声、调－声－韵（默认 0）\n"
              "  --project 项目文件  用项目文件中的文件、表、字段、排序和排序方式；命令行上给出的优先\n"
              "  --sources 文件夹    batch：处理文件夹中的每个数据文件\n"
              "  --out 文件夹        batch：结果写到这个文件夹（默认当前文件夹）\n"
              "  --jobs N            batch：同时处理的文件数（默认为处理器核数）\n"
              "  --layout 版式       seed：与竖排表完全相同（默认）；monograph：方言志格式，每个韵一行标题\n"
              "  --tones 写法        调的写法：bracket [55]（默认）、plain 55、superscript ⁵⁵、\n"
              "                      category [1]、circled ①、letters ˥˥（也可写作 --tone-style）\n"
              "  --tone-table 文件   调类表：UTF-8，每行“调值<Tab>调类号<Tab>调类名”\n"
              "  --keep-blank-initials  声母为空的字目作零声母收入，不略去\n"
              "  --format 格式       输出格式；默认按输出文件的扩展名，否则为 txt\n"
              "  -o 文件             写入文件；不给时文本格式写到标准输出\n"
              "  --chars 字数        配合表每格每个调列出的字数（默认 3）\n"
              "  --swap              配合表以韵母为行、声母为列\n"
              "  --crlf              行尾用 CR LF，与窗口中的文字完全相同\n"
              "  --json              输出结构化的结果（JSON）\n"
              "  --help              显示本说明\n"
              "  --version           显示版本\n");
}

// QCoreApplication::applicationVersion() is empty unless the application set it, and then only the
// program name and a space are printed.
QString CliTexts::Version() { return tr("quvelin-cli %1").arg(QCoreApplication::applicationVersion()); }
QString CliTexts::UnknownCommand(const QString& command) { return tr("未知的命令：%1").arg(command); }
QString CliTexts::UnknownOption(const QString& option) { return tr("未知的选项：%1").arg(option); }
QString CliTexts::MissingValue(const QString& option) { return tr("选项 %1 缺少值").arg(option); }
// ParseCommandLine passes an empty command when the arguments hold no positional word at all, so
// %1 is then left blank.
QString CliTexts::MissingArguments(const QString& command) { return tr("命令 %1 缺少参数").arg(command); }
QString CliTexts::TooManyArguments(const QString& command) { return tr("命令 %1 的参数过多").arg(command); }
QString CliTexts::BadFields(const QString& value)
{
    return tr("--fields 应是以逗号分开的五个字段名（ID、字目、声、韵、调）：%1").arg(value);
}
QString CliTexts::BadMode(const QString& value) { return tr("排序方式无效：%1").arg(value); }
QString CliTexts::BadJobs(const QString& value) { return tr("--jobs 应是正整数：%1").arg(value); }
QString CliTexts::NoSources(const QString& folder) { return tr("文件夹中没有可读的数据文件：%1").arg(folder); }
QString CliTexts::CannotWriteOutput(const QString& file) { return tr("无法写入文件：%1").arg(file); }
// perSecond is printed in fixed notation with one decimal and no padding, so 2.345 files a second
// is shown as "2.3". done, total and secondsLeft are printed as plain integers.
QString CliTexts::BatchProgress(int done, int total, double perSecond, int secondsLeft)
{
    return tr("第 %1/%2 个文件，每秒 %3 个，还需约 %4 秒")
        .arg(done)
        .arg(total)
        .arg(perSecond, 0, 'f', 1)
        .arg(secondsLeft);
}
// Both names go in with a single multi-argument arg() call, so a "%1" inside the input's name is
// never replaced a second time by the output's name.
QString CliTexts::BatchDone(const QString& input, const QString& output)
{
    return tr("完成：%1 → %2").arg(input, output);
}
QString CliTexts::BatchFailed(const QString& input, const QString& reason)
{
    return tr("失败：%1：%2").arg(input, reason);
}
// done and failed are plain counts, for example 12 and 1 give "完成 12 个，失败 1 个。".
QString CliTexts::BatchSummary(int done, int failed) { return tr("完成 %1 个，失败 %2 个。").arg(done).arg(failed); }
// Returned when a command that sorts has no orders file, not all three inline lists, and no
// project to take the orders from.
QString CliTexts::NoOrders() { return tr("请用 --orders 给出排序文件，或用 --initials、--finals、--tones 给出排序"); }
QString CliTexts::OrdersUnreadable(const QString& file) { return tr("无法读取排序文件：%1").arg(file); }
QString CliTexts::OrdersNotUtf8(const QString& file) { return tr("排序文件不是 UTF-8 文本：%1").arg(file); }
QString CliTexts::OrdersTooManyLines(const QString& file)
{
    return tr("排序文件应只有三行（声母、韵母、声调）：%1").arg(file);
}
// The threshold of eight records is only stated here; the count itself is checked by the analysis
// step, and the runner shows this text whenever that step gives no inventory.
QString CliTexts::TooFewToAnalyse() { return tr("记录少于8条，不能分析声、韵、调。"); }
// The three labels are prefixes: the inventory command writes each one directly before its items,
// which are joined by spaces, with no space after the colon.
QString CliTexts::InitialsLabel() { return tr("声："); }
QString CliTexts::FinalsLabel() { return tr("韵："); }
QString CliTexts::TonesLabel() { return tr("调："); }
QString CliTexts::BadLayout(const QString& value) { return tr("版式无效（应为 seed 或 monograph）：%1").arg(value); }
QString CliTexts::BadToneStyle(const QString& value)
{
    return tr("调的写法无效（应为 bracket、plain、superscript、category、circled 或 letters）：%1").arg(value);
}
// The sentence names the command (%2) before the format (%1), while arg(format, command) still
// fills %1 with the format. The --format option passes an empty command, because it is checked
// before any command is known.
QString CliTexts::BadFormat(const QString& format, const QString& command)
{
    return tr("命令 %2 不能输出 %1 格式").arg(format, command);
}
// The bounds 1 and 99 match the range that ParseCommandLine accepts for --chars.
QString CliTexts::BadChars(const QString& value) { return tr("--chars 应是 1 到 99 的数：%1").arg(value); }
QString CliTexts::ToneTableUnreadable(const QString& file) { return tr("无法读取调类表：%1").arg(file); }
QString CliTexts::ToneTableNotUtf8(const QString& file) { return tr("调类表不是 UTF-8 文本：%1").arg(file); }

} // namespace quvelin::cli
