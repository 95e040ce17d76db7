<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CheckWindow</name>
    <message>
        <source>数据检查</source>
        <translation>Data Check</translation>
    </message>
    <message>
        <source>检查结果</source>
        <translation>Findings</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>没有发现问题</source>
        <translation>No problems found</translation>
    </message>
    <message>
        <source>共%1条检查结果，其中%2条仅供参考。双击一条可在表格中查看它的记录。</source>
        <translation>%1 findings, %2 of them for reference only. Double-click a finding to see its record in the table.</translation>
    </message>
    <message>
        <source>导出…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>规范化…</source>
        <translation>Normalise…</translation>
    </message>
    <message>
        <source>导出检查结果</source>
        <translation>Export Findings</translation>
    </message>
    <message>
        <source>Excel 工作簿 (*.xlsx);;CSV 文件 (*.csv)</source>
        <translation>Excel workbook (*.xlsx);;CSV file (*.csv)</translation>
    </message>
    <message>
        <source>数据检查.xlsx</source>
        <translation>Data check.xlsx</translation>
    </message>
</context>
<context>
    <name>CliTexts</name>
    <message>
        <source>用法：
  quvelin-cli tables 文件
  quvelin-cli fields 文件 表名
  quvelin-cli inventory 文件 [--table 表名] [--fields ID,字目,声,韵,调]
  quvelin-cli sorted 文件 [--table 表名] [--fields …] --orders 排序文件 [--mode 方式]
        [--format txt|csv|xlsx] [-o 输出文件]
  quvelin-cli syllabary 文件 [--table 表名] [--fields …] --orders 排序文件 [--mode 方式]
        [--layout seed|monograph] [--tones 调的写法] [--tone-table 调类表] [--keep-blank-initials]
        [--format txt|docx|odt|pdf|html] [-o 输出文件] [--json]
  quvelin-cli grid 文件 [--table 表名] [--fields …] --orders 排序文件 [--chars 字数] [--swap]
        [--format txt|xlsx|docx] [-o 输出文件]
  quvelin-cli check 文件 [--table 表名] [--fields …] [--orders 排序文件] [--json]
  quvelin-cli 命令 --project 项目文件 [选项]
  quvelin-cli batch 项目文件… [--format txt|docx|odt|pdf|html] [--out 文件夹] [--jobs N]
  quvelin-cli batch --sources 文件夹 [--table 表名] [--fields …] --orders 排序文件 [--mode 方式]
                    [--out 文件夹] [--jobs N]

文件：Access（.mdb、.accdb）、Excel（.xlsx、.xls）、OpenDocument（.ods）、文本（.csv、.tsv、.txt）

选项：
  --table 表名        要读的表（默认 ziyinku；文件里只有一个表时就是那个表）
  --fields A,B,C,D,E  ID、字目、声、韵、调的字段名（默认按字段名猜：ID/编号、字/字目、
                      声/声母、韵/韵母、调/声调，猜不到的用第一个字段）
  --orders 文件       三行 UTF-8 文本：声母、韵母、声调的排序；“-”为标准输入
  --initials 列表     声母的排序（代替排序文件的第一行）
  --finals 列表       韵母的排序（代替第二行）
  --tones 列表        声调的排序（代替第三行）；是下列调的写法之一时为调的写法
  --mode 方式         排序方式：0 到 5，或 韵－声－调、韵－调－声、声－韵－调、
                      声－调－韵、调－韵－声、调－声－韵（默认 0）
  --project 项目文件  用项目文件中的文件、表、字段、排序和排序方式；命令行上给出的优先
  --sources 文件夹    batch：处理文件夹中的每个数据文件
  --out 文件夹        batch：结果写到这个文件夹（默认当前文件夹）
  --jobs N            batch：同时处理的文件数（默认为处理器核数）
  --layout 版式       seed：与竖排表完全相同（默认）；monograph：方言志格式，每个韵一行标题
  --tones 写法        调的写法：bracket [55]（默认）、plain 55、superscript ⁵⁵、
                      category [1]、circled ①、letters ˥˥（也可写作 --tone-style）
  --tone-table 文件   调类表：UTF-8，每行“调值&lt;Tab&gt;调类号&lt;Tab&gt;调类名”
  --keep-blank-initials  声母为空的字目作零声母收入，不略去
  --format 格式       输出格式；默认按输出文件的扩展名，否则为 txt
  -o 文件             写入文件；不给时文本格式写到标准输出
  --chars 字数        配合表每格每个调列出的字数（默认 3）
  --swap              配合表以韵母为行、声母为列
  --crlf              行尾用 CR LF，与窗口中的文字完全相同
  --json              输出结构化的结果（JSON）
  --help              显示本说明
  --version           显示版本
</source>
        <translation>Usage:
  quvelin-cli tables FILE
  quvelin-cli fields FILE TABLE
  quvelin-cli inventory FILE [--table TABLE] [--fields ID,CHARACTER,INITIAL,FINAL,TONE]
  quvelin-cli sorted FILE [--table TABLE] [--fields …] --orders ORDER-FILE [--mode MODE]
        [--format txt|csv|xlsx] [-o OUTPUT]
  quvelin-cli syllabary FILE [--table TABLE] [--fields …] --orders ORDER-FILE [--mode MODE]
        [--layout seed|monograph] [--tones STYLE] [--tone-table TONE-TABLE] [--keep-blank-initials]
        [--format txt|docx|odt|pdf|html] [-o OUTPUT] [--json]
  quvelin-cli grid FILE [--table TABLE] [--fields …] --orders ORDER-FILE [--chars N] [--swap]
        [--format txt|xlsx|docx] [-o OUTPUT]
  quvelin-cli check FILE [--table TABLE] [--fields …] [--orders ORDER-FILE] [--json]
  quvelin-cli COMMAND --project PROJECT [OPTIONS]
  quvelin-cli batch PROJECT… [--format txt|docx|odt|pdf|html] [--out FOLDER] [--jobs N]
  quvelin-cli batch --sources FOLDER [--table TABLE] [--fields …] --orders ORDER-FILE [--mode MODE]
                    [--out FOLDER] [--jobs N]

Files: Access (.mdb, .accdb), Excel (.xlsx, .xls), OpenDocument (.ods), text (.csv, .tsv, .txt)

Options:
  --table TABLE       the table to read (default ziyinku; when the file has only one table, that one)
  --fields A,B,C,D,E  the field names of the ID, character, initial, final and tone (by default
                      guessed from the usual Chinese field names; the first field where none fits)
  --orders FILE       three lines of UTF-8 text: the orders of initials, finals and tones;
                      &quot;-&quot; for standard input
  --initials LIST     the order of initials (instead of the order file&apos;s first line)
  --finals LIST       the order of finals (instead of its second line)
  --tones LIST        the order of tones (instead of its third line); a tone style when it is
                      one of the styles below
  --mode MODE         sort mode, by number or name: 0 Final–Initial–Tone, 1 Final–Tone–Initial,
                      2 Initial–Final–Tone, 3 Initial–Tone–Final, 4 Tone–Final–Initial,
                      5 Tone–Initial–Final (default 0)
  --project PROJECT   take the file, table, fields, orders and sort mode from a project file;
                      what the command line gives comes first
  --sources FOLDER    batch: process every data file in the folder
  --out FOLDER        batch: write the results into this folder (default the current folder)
  --jobs N            batch: how many files to process at once (default the number of cores)
  --layout LAYOUT     seed: exactly as the vertical table (default); monograph: dialect
                      monograph style, a heading line for each final
  --tones STYLE       how tones are written: bracket [55] (default), plain 55, superscript ⁵⁵,
                      category [1], circled ①, letters ˥˥ (also --tone-style)
  --tone-table FILE   tone category table: UTF-8, each line &quot;tone value&lt;Tab&gt;category number&lt;Tab&gt;
                      category name&quot;
  --keep-blank-initials  include entries with an empty initial under the zero initial
                      instead of leaving them out
  --format FORMAT     output format; by default from the output file&apos;s suffix, else txt
  -o FILE             write to this file; without it, text formats go to standard output
  --chars N           chart: characters listed per tone in each cell (default 3)
  --swap              chart: finals as rows, initials as columns
  --crlf              end lines with CR LF, exactly as the text in the window
  --json              print a structured result (JSON)
  --help              show this help
  --version           show the version
</translation>
    </message>
    <message>
        <source>quvelin-cli %1</source>
        <translation>quvelin-cli %1</translation>
    </message>
    <message>
        <source>未知的命令：%1</source>
        <translation>Unknown command: %1</translation>
    </message>
    <message>
        <source>未知的选项：%1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>选项 %1 缺少值</source>
        <translation>Option %1 needs a value</translation>
    </message>
    <message>
        <source>命令 %1 缺少参数</source>
        <translation>Command %1 is missing arguments</translation>
    </message>
    <message>
        <source>命令 %1 的参数过多</source>
        <translation>Too many arguments for command %1</translation>
    </message>
    <message>
        <source>--fields 应是以逗号分开的五个字段名（ID、字目、声、韵、调）：%1</source>
        <translation>--fields takes five field names separated by commas (ID, character, initial, final, tone): %1</translation>
    </message>
    <message>
        <source>排序方式无效：%1</source>
        <translation>Invalid sort mode: %1</translation>
    </message>
    <message>
        <source>--jobs 应是正整数：%1</source>
        <translation>--jobs takes a positive whole number: %1</translation>
    </message>
    <message>
        <source>文件夹中没有可读的数据文件：%1</source>
        <translation>No readable data file in the folder: %1</translation>
    </message>
    <message>
        <source>无法写入文件：%1</source>
        <translation>Cannot write the file: %1</translation>
    </message>
    <message>
        <source>第 %1/%2 个文件，每秒 %3 个，还需约 %4 秒</source>
        <translation>File %1/%2, %3 per second, about %4 s left</translation>
    </message>
    <message>
        <source>完成：%1 → %2</source>
        <translation>Done: %1 → %2</translation>
    </message>
    <message>
        <source>失败：%1：%2</source>
        <translation>Failed: %1: %2</translation>
    </message>
    <message>
        <source>完成 %1 个，失败 %2 个。</source>
        <translation>%1 done, %2 failed.</translation>
    </message>
    <message>
        <source>请用 --orders 给出排序文件，或用 --initials、--finals、--tones 给出排序</source>
        <translation>Give an order file with --orders, or the orders with --initials, --finals and --tones</translation>
    </message>
    <message>
        <source>无法读取排序文件：%1</source>
        <translation>Cannot read the order file: %1</translation>
    </message>
    <message>
        <source>排序文件不是 UTF-8 文本：%1</source>
        <translation>The order file is not UTF-8 text: %1</translation>
    </message>
    <message>
        <source>排序文件应只有三行（声母、韵母、声调）：%1</source>
        <translation>The order file should have exactly three lines (initials, finals, tones): %1</translation>
    </message>
    <message>
        <source>记录少于8条，不能分析声、韵、调。</source>
        <translation>Fewer than 8 records: cannot find the initials, finals and tones.</translation>
    </message>
    <message>
        <source>声：</source>
        <translation>Initials: </translation>
    </message>
    <message>
        <source>韵：</source>
        <translation>Finals: </translation>
    </message>
    <message>
        <source>调：</source>
        <translation>Tones: </translation>
    </message>
    <message>
        <source>版式无效（应为 seed 或 monograph）：%1</source>
        <translation>Invalid layout (seed or monograph expected): %1</translation>
    </message>
    <message>
        <source>调的写法无效（应为 bracket、plain、superscript、category、circled 或 letters）：%1</source>
        <translation>Invalid tone style (bracket, plain, superscript, category, circled or letters expected): %1</translation>
    </message>
    <message>
        <source>命令 %2 不能输出 %1 格式</source>
        <translation>The %2 command cannot write the %1 format</translation>
    </message>
    <message>
        <source>--chars 应是 1 到 99 的数：%1</source>
        <translation>--chars takes a number from 1 to 99: %1</translation>
    </message>
    <message>
        <source>无法读取调类表：%1</source>
        <translation>Cannot read the tone category table: %1</translation>
    </message>
    <message>
        <source>调类表不是 UTF-8 文本：%1</source>
        <translation>The tone category table is not UTF-8 text: %1</translation>
    </message>
</context>
<context>
    <name>DatabaseChoice</name>
    <message>
        <source>设置数据库地址、表名、字段名</source>
        <translation>Database, table and field names</translation>
    </message>
    <message>
        <source>选择数据库</source>
        <translation>Choose Database</translation>
    </message>
    <message>
        <source>请选择表名</source>
        <translation>Choose a table</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>字目</source>
        <translation>Character</translation>
    </message>
    <message>
        <source>声</source>
        <translation>Initial</translation>
    </message>
    <message>
        <source>韵</source>
        <translation>Final</translation>
    </message>
    <message>
        <source>调</source>
        <translation>Tone</translation>
    </message>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>Gloss</translation>
    </message>
</context>
<context>
    <name>ExportCommands</name>
    <message>
        <source>导出同音字汇…</source>
        <translation>Export Homophone Syllabary…</translation>
    </message>
    <message>
        <source>导出排序字表…</source>
        <translation>Export Sorted List…</translation>
    </message>
    <message>
        <source>声韵调配合表…</source>
        <translation>Initial–Final–Tone Chart…</translation>
    </message>
    <message>
        <source>打印预览…</source>
        <translation>Print Preview…</translation>
    </message>
    <message>
        <source>打印…</source>
        <translation>Print…</translation>
    </message>
</context>
<context>
    <name>LeftOutList</name>
    <message>
        <source>原因</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>排序时略去的字</source>
        <translation>Characters Left Out of the Sort</translation>
    </message>
    <message>
        <source>排序没有略去任何字。</source>
        <translation>The sort left out no characters.</translation>
    </message>
    <message>
        <source>排序时略去了%1条记录：它们的声母、韵母或声调不在排序中，或者为空。</source>
        <translation>The sort left out %1 records: their initial, final or tone is not in the orders, or is empty.</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MethodTab</name>
    <message>
        <source>请对声母进行排序</source>
        <translation>Arrange the initials</translation>
    </message>
    <message>
        <source>请对韵母进行排序</source>
        <translation>Arrange the finals</translation>
    </message>
    <message>
        <source>请对声调进行排序</source>
        <translation>Arrange the tones</translation>
    </message>
    <message>
        <source>请选择排序的方式</source>
        <translation>Choose the sort mode</translation>
    </message>
    <message>
        <source>功能键</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source> 第一步 连接数据库</source>
        <translation> Step 1: Connect to the database</translation>
    </message>
    <message>
        <source>第二步 从数据库中分析得到声、韵、调</source>
        <translation>Step 2: Find the initials, finals and tones</translation>
    </message>
    <message>
        <source>第三步读入排序顺序</source>
        <translation>Step 3: Read the orders</translation>
    </message>
    <message>
        <source>第四步 同音字汇排序</source>
        <translation>Step 4: Sort the homophone syllabary</translation>
    </message>
    <message>
        <source>第五步 生成竖排表</source>
        <translation>Step 5: Make the vertical table</translation>
    </message>
</context>
<context>
    <name>NormaliseDialog</name>
    <message>
        <source>记录ID</source>
        <translation>Record ID</translation>
    </message>
    <message>
        <source>字段</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>原值</source>
        <translation>Old value</translation>
    </message>
    <message>
        <source>改为</source>
        <translation>Change to</translation>
    </message>
    <message>
        <source>规范化</source>
        <translation>Normalise</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>要改正的类别：</source>
        <translation>Kinds to correct:</translation>
    </message>
    <message>
        <source>所选类别没有要改的值。</source>
        <translation>The chosen kinds have no values to change.</translation>
    </message>
    <message>
        <source>将改动%1处。只改程序中载入的数据，不改数据库文件；重新载入即可复原。</source>
        <translation>%1 values will be changed. Only the data loaded in the program change, never the database file; load it again to undo.</translation>
    </message>
    <message>
        <source>载入的数据在预览之后已经改变，没有做任何改动：请重新检查后再规范化。</source>
        <translation>The loaded data changed after the preview, so nothing was changed: check again, then normalise.</translation>
    </message>
</context>
<context>
    <name>PaneCommands</name>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
</context>
<context>
    <name>PhoneticOrderButton</name>
    <message>
        <source>按音理排序</source>
        <translation>Phonetic Order</translation>
    </message>
    <message>
        <source>按发音部位、韵类或调类排列这一栏的各项；可撤销（Ctrl+Z）</source>
        <translation>Arrange this column by place of articulation, class of final or tone category; can be undone (Ctrl+Z)</translation>
    </message>
</context>
<context>
    <name>PresetButtons</name>
    <message>
        <source>保存为预设…</source>
        <translation>Save as Preset…</translation>
    </message>
    <message>
        <source>应用预设</source>
        <translation>Apply Preset</translation>
    </message>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>保存为预设</source>
        <translation>Save as Preset</translation>
    </message>
    <message>
        <source>预设的名称（同名的预设被替换）：</source>
        <translation>Preset name (a preset of the same name is replaced):</translation>
    </message>
    <message>
        <source>已应用预设“%1”（尚未读入数据，按原样填入）。</source>
        <translation>Applied preset “%1” (no data read yet, so it was filled in as it is).</translation>
    </message>
    <message>
        <source>已应用预设“%1”。</source>
        <translation>Applied preset “%1”.</translation>
    </message>
    <message>
        <source>声母</source>
        <translation>Initials</translation>
    </message>
    <message>
        <source>韵母</source>
        <translation>Finals</translation>
    </message>
    <message>
        <source>声调</source>
        <translation>Tones</translation>
    </message>
    <message>
        <source>：按预设排 %1 个</source>
        <translation>: %1 placed by the preset</translation>
    </message>
    <message>
        <source>；本表没有而略去 %1 个：%2</source>
        <translation>; %1 left out, not in this table: %2</translation>
    </message>
    <message>
        <source>；预设没有而补在末尾 %1 个：%2</source>
        <translation>; %1 added at the end, not in the preset: %2</translation>
    </message>
    <message>
        <source>预设</source>
        <translation>Presets</translation>
    </message>
</context>
<context>
    <name>ProjectCommands</name>
    <message>
        <source>新建项目</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>打开项目…</source>
        <translation>Open Project…</translation>
    </message>
    <message>
        <source>打开项目</source>
        <translation>Open Project</translation>
    </message>
    <message>
        <source>Quvelin 项目 (*.quvelin)</source>
        <translation>Quvelin project (*.quvelin)</translation>
    </message>
    <message>
        <source>保存项目</source>
        <translation>Save Project</translation>
    </message>
    <message>
        <source>另存项目为…</source>
        <translation>Save Project As…</translation>
    </message>
    <message>
        <source>最近的项目</source>
        <translation>Recent Projects</translation>
    </message>
    <message>
        <source>项目的数据文件不在原处了：
%1
请找到它。</source>
        <translation>The project&apos;s data file is no longer where it was:
%1
Please find it.</translation>
    </message>
    <message>
        <source>找到数据文件</source>
        <translation>Find the Data File</translation>
    </message>
    <message>
        <source>排好的声、韵、调顺序还没有保存到项目中。要保存吗？</source>
        <translation>The arranged orders of initials, finals and tones are not saved in the project yet. Save them?</translation>
    </message>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
</context>
<context>
    <name>QFontDialog</name>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>同音字汇自动生成方法一</source>
        <translation>Syllabary, Method 1</translation>
    </message>
    <message>
        <source>同音字汇自动生成方法二</source>
        <translation>Syllabary, Method 2</translation>
    </message>
</context>
<context>
    <name>StepRunner</name>
    <message>
        <source>内存不足，这一步没有完成。</source>
        <translation>Out of memory: this step was not completed.</translation>
    </message>
    <message>
        <source>这一步出错，没有完成：
</source>
        <translation>This step failed and was not completed:
</translation>
    </message>
    <message>
        <source>这一步出错，没有完成。</source>
        <translation>This step failed and was not completed.</translation>
    </message>
    <message>
        <source>正在读取数据库……</source>
        <translation>Reading the database…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>Quvelin主窗口</source>
        <translation>Quvelin</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>作者及相关介绍</source>
        <translation>About Quvelin</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>TFrmsm</name>
    <message>
        <source>作者及软件相关介绍</source>
        <translation>About Quvelin</translation>
    </message>
    <message>
        <source>Quvelin：方言调查的同音字汇自动生成工具。从 Access 字音库读出字目及其声、韵、调，归纳声韵调系统，按调查者排定的顺序排出同音字汇与竖排表。本程序以 Qt 6 构建界面，以 mdbtools 读取 .mdb 数据库。示例数据库 fangyan.mdb（粤语）与 putonghua.mdb（普通话）的读音取自 Unicode 联合会的 Unihan 数据库，仅作演示与练习之用。谨向以上开源项目与数据的作者致谢。</source>
        <translation>Quvelin makes the homophone syllabary for dialect fieldwork: it reads an Access database of readings, finds the initials, finals and tones, and writes the syllabary and vertical table in your order. Built with Qt 6 and mdbtools. Sample readings in fangyan.mdb (Cantonese) and putonghua.mdb (Mandarin) are from Unicode&apos;s Unihan database, for practice only. Thanks to all their authors.</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>数据库文件不存在：%1</source>
        <translation>The database file does not exist: %1</translation>
    </message>
    <message>
        <source>无法打开数据库文件：%1</source>
        <translation>Cannot open the database file: %1</translation>
    </message>
    <message>
        <source>不是Access数据库（.mdb、.accdb）文件：%1</source>
        <translation>Not an Access database (.mdb, .accdb) file: %1</translation>
    </message>
    <message>
        <source>数据库文件已损坏或无法读取：%1</source>
        <translation>The database file is damaged or cannot be read: %1</translation>
    </message>
    <message>
        <source>数据库设有密码，无法打开：%1</source>
        <translation>The database is protected by a password and cannot be opened: %1</translation>
    </message>
    <message>
        <source>字段“%2”中有过长的值，无法读取：%1</source>
        <translation>Field “%2” holds a value too long to read: %1</translation>
    </message>
    <message>
        <source>尚未连接数据库</source>
        <translation>Not connected to a database</translation>
    </message>
    <message>
        <source>表名为空</source>
        <translation>The table name is empty</translation>
    </message>
    <message>
        <source>数据库中找不到表：%1</source>
        <translation>No such table in the database: %1</translation>
    </message>
    <message>
        <source>表“%1”中找不到字段：%2</source>
        <translation>No such field in table “%1”: %2</translation>
    </message>
    <message>
        <source>字段名为空（表“%1”）</source>
        <translation>Empty field name (table “%1”)</translation>
    </message>
    <message>
        <source>查询语句有语法错误：%1</source>
        <translation>Syntax error in the query: %1</translation>
    </message>
    <message>
        <source>查询尚未打开</source>
        <translation>The query is not open</translation>
    </message>
    <message>
        <source>查询没有当前记录</source>
        <translation>The query has no current record</translation>
    </message>
    <message>
        <source>找不到数据库读取程序：%1</source>
        <translation>The database reader program was not found: %1</translation>
    </message>
    <message>
        <source>读取已取消</source>
        <translation>Reading cancelled</translation>
    </message>
    <message>
        <source>无法识别的文件格式：%1</source>
        <translation>Unrecognised file format: %1</translation>
    </message>
    <message>
        <source>表“%1”太大，超出了本程序读取数据的内存上限（%2）。</source>
        <translation>Table “%1” is too large: it goes beyond the memory limit this program sets for reading data (%2).</translation>
    </message>
    <message>
        <source>“%1”是保存的查询，不是表，无法读取。</source>
        <translation>“%1” is a saved query, not a table, and cannot be read.</translation>
    </message>
    <message>
        <source>数据库读取程序无法运行：%1</source>
        <translation>The database reader program cannot run: %1</translation>
    </message>
    <message>
        <source>文本文件第%3行有按%2编码无法识别的字节，无法读取。请把文件另存为UTF-8编码后再打开：%1</source>
        <translation>Line %3 of the text file has bytes that are not valid %2, so the file cannot be read. Save it as UTF-8 and open it again: %1</translation>
    </message>
    <message>
        <source>文本文件第%2行开始的引号没有结束，无法读取：%1</source>
        <translation>The quotation mark opened on line %2 of the text file is never closed, so the file cannot be read: %1</translation>
    </message>
    <message>
        <source>读取数据时出错</source>
        <translation>Error while reading the data</translation>
    </message>
    <message>
        <source>GB18030（简体中文）</source>
        <translation>GB18030 (Simplified Chinese)</translation>
    </message>
    <message>
        <source>%1（繁体中文）</source>
        <translation>%1 (Traditional Chinese)</translation>
    </message>
    <message>
        <source>%1（Unicode）</source>
        <translation>%1 (Unicode)</translation>
    </message>
    <message>
        <source>Access数据库</source>
        <translation>Access database</translation>
    </message>
    <message>
        <source>Excel工作簿</source>
        <translation>Excel workbook</translation>
    </message>
    <message>
        <source>Excel 97-2003工作簿</source>
        <translation>Excel 97-2003 workbook</translation>
    </message>
    <message>
        <source>OpenDocument电子表格</source>
        <translation>OpenDocument spreadsheet</translation>
    </message>
    <message>
        <source>文本表格</source>
        <translation>Text table</translation>
    </message>
    <message>
        <source>所有支持的文件</source>
        <translation>All supported files</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>文件编码：%1</source>
        <translation>File encoding: %1</translation>
    </message>
    <message>
        <source>无法读取项目文件：%1</source>
        <translation>Cannot read the project file: %1</translation>
    </message>
    <message>
        <source>项目文件过大，不是本程序的项目文件：%1</source>
        <translation>The file is too large to be a Quvelin project file: %1</translation>
    </message>
    <message>
        <source>不是本程序的项目文件，或文件已损坏（%2）：%1</source>
        <translation>Not a Quvelin project file, or the file is damaged (%2): %1</translation>
    </message>
    <message>
        <source>无法保存项目文件：%1
%2</source>
        <translation>Cannot save the project file: %1
%2</translation>
    </message>
    <message>
        <source>韵－声－调</source>
        <translation>Final–Initial–Tone</translation>
    </message>
    <message>
        <source>韵－调－声</source>
        <translation>Final–Tone–Initial</translation>
    </message>
    <message>
        <source>声－韵－调</source>
        <translation>Initial–Final–Tone</translation>
    </message>
    <message>
        <source>声－调－韵</source>
        <translation>Initial–Tone–Final</translation>
    </message>
    <message>
        <source>调－韵－声</source>
        <translation>Tone–Final–Initial</translation>
    </message>
    <message>
        <source>调－声－韵</source>
        <translation>Tone–Initial–Final</translation>
    </message>
    <message>
        <source>排序声、韵、调的个数分别是<byte value="xd"/>
%1-%2-%3<byte value="xd"/>
您选择的排序方式为：%4</source>
        <translation>Numbers of initials, finals and tones in the orders:<byte value="xd"/>
%1-%2-%3<byte value="xd"/>
The sort mode you chose: %4</translation>
    </message>
    <message>
        <source>排序成功，字表共包含字目的个数为：%1</source>
        <translation>Sorted. Entries in the list: %1</translation>
    </message>
    <message>
        <source>您还没有生成同音字汇，不能进行这步操作！</source>
        <translation>You have not made the homophone syllabary yet, so this step cannot be done!</translation>
    </message>
    <message>
        <source>您还没有排序同音字汇，不能进行这步操作！</source>
        <translation>You have not sorted the homophone syllabary yet, so this step cannot be done!</translation>
    </message>
    <message>
        <source>恭喜您！数据库连接成功！</source>
        <translation>Congratulations! Connected to the database!</translation>
    </message>
    <message>
        <source>请选择数据库！</source>
        <translation>Please choose a database!</translation>
    </message>
    <message>
        <source>数据库不存在，请重新选择！</source>
        <translation>The database does not exist. Please choose again!</translation>
    </message>
    <message>
        <source>数据库连接成功!</source>
        <translation>Connected to the database!</translation>
    </message>
    <message>
        <source>数据库连接失败！</source>
        <translation>Could not connect to the database!</translation>
    </message>
    <message>
        <source>数据库连接失败，程序将自动关闭!</source>
        <translation>Could not connect to the database. The program will close!</translation>
    </message>
    <message>
        <source>找不到数据库文件“%1”，查找的文件夹是：%2</source>
        <translation>Database file “%1” not found; the folder searched is: %2</translation>
    </message>
    <message>
        <source>ID为空</source>
        <translation>Empty ID</translation>
    </message>
    <message>
        <source>字目为空</source>
        <translation>Empty character</translation>
    </message>
    <message>
        <source>声母为空</source>
        <translation>Empty initial</translation>
    </message>
    <message>
        <source>韵母为空</source>
        <translation>Empty final</translation>
    </message>
    <message>
        <source>声调为空</source>
        <translation>Empty tone</translation>
    </message>
    <message>
        <source>字目不止一个字</source>
        <translation>More than one character</translation>
    </message>
    <message>
        <source>排序时将被略去</source>
        <translation>Will be left out of the sort</translation>
    </message>
    <message>
        <source>ID重复</source>
        <translation>Duplicate ID</translation>
    </message>
    <message>
        <source>同字同音重复</source>
        <translation>Duplicate reading</translation>
    </message>
    <message>
        <source>多音字</source>
        <translation>Several readings</translation>
    </message>
    <message>
        <source>形近写法</source>
        <translation>Look-alike form</translation>
    </message>
    <message>
        <source>全角字符</source>
        <translation>Full-width character</translation>
    </message>
    <message>
        <source>多余空格</source>
        <translation>Extra space</translation>
    </message>
    <message>
        <source>不可见字符</source>
        <translation>Invisible character</translation>
    </message>
    <message>
        <source>私用区字符</source>
        <translation>Private-use character</translation>
    </message>
    <message>
        <source>调值写法不一</source>
        <translation>Tone values written differently</translation>
    </message>
    <message>
        <source>调值成了小数</source>
        <translation>Tone value turned into a decimal</translation>
    </message>
    <message>
        <source>调值成了日期</source>
        <translation>Tone value turned into a date</translation>
    </message>
    <message>
        <source>罕见组合</source>
        <translation>Rare combination</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>字目</source>
        <translation>Character</translation>
    </message>
    <message>
        <source>声母</source>
        <translation>Initial</translation>
    </message>
    <message>
        <source>韵母</source>
        <translation>Final</translation>
    </message>
    <message>
        <source>声调</source>
        <translation>Tone</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>Gloss</translation>
    </message>
    <message>
        <source>读音</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>Digits</translation>
    </message>
    <message>
        <source>上标数字</source>
        <translation>Superscript digits</translation>
    </message>
    <message>
        <source>下标数字</source>
        <translation>Subscript digits</translation>
    </message>
    <message>
        <source>五度字母</source>
        <translation>Tone letters</translation>
    </message>
    <message>
        <source>圈码</source>
        <translation>Circled numbers</translation>
    </message>
    <message>
        <source>调类名</source>
        <translation>Tone category names</translation>
    </message>
    <message>
        <source>混合写法</source>
        <translation>Mixed notation</translation>
    </message>
    <message>
        <source>其他写法</source>
        <translation>Other notation</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>给这条记录一个ID</source>
        <translation>Give this record an ID</translation>
    </message>
    <message>
        <source>填写字目，或删去这条记录</source>
        <translation>Fill in the character, or delete this record</translation>
    </message>
    <message>
        <source>填写声母</source>
        <translation>Fill in the initial</translation>
    </message>
    <message>
        <source>若是零声母，改为%1；否则填写声母</source>
        <translation>If it is the zero initial, change it to %1; otherwise fill in the initial</translation>
    </message>
    <message>
        <source>填写韵母</source>
        <translation>Fill in the final</translation>
    </message>
    <message>
        <source>填写声调</source>
        <translation>Fill in the tone</translation>
    </message>
    <message>
        <source>每条记录只收一个字；注释请放在括号里，或分成几条记录</source>
        <translation>Keep one character per record; put glosses in brackets, or split the record into several</translation>
    </message>
    <message>
        <source>韵母为空，排序时略去：请填写韵母</source>
        <translation>Empty final, left out of the sort: fill in the final</translation>
    </message>
    <message>
        <source>韵母%1不在韵母排序中：请加入排序或改正</source>
        <translation>Final %1 is not in the order of finals: add it to the order or correct it</translation>
    </message>
    <message>
        <source>声母为空，排序时略去：请填写声母</source>
        <translation>Empty initial, left out of the sort: fill in the initial</translation>
    </message>
    <message>
        <source>声母%1不在声母排序中：请加入排序或改正</source>
        <translation>Initial %1 is not in the order of initials: add it to the order or correct it</translation>
    </message>
    <message>
        <source>声调为空，排序时略去：请填写声调</source>
        <translation>Empty tone, left out of the sort: fill in the tone</translation>
    </message>
    <message>
        <source>声调%1不在声调排序中：请加入排序或改正</source>
        <translation>Tone %1 is not in the order of tones: add it to the order or correct it</translation>
    </message>
    <message>
        <source>排序时略去</source>
        <translation>Left out of the sort</translation>
    </message>
    <message>
        <source>给每条记录不同的ID</source>
        <translation>Give every record its own ID</translation>
    </message>
    <message>
        <source>读音%1重复：删去多余的一条</source>
        <translation>Reading %1 appears more than once: delete the extra record</translation>
    </message>
    <message>
        <source>有%1个读音：%2，请核对</source>
        <translation>Has %1 readings: %2; please verify</translation>
    </message>
    <message>
        <source>与%1形近，当是同一个音：改为%1</source>
        <translation>Looks like %1 and is probably the same sound: change it to %1</translation>
    </message>
    <message>
        <source>改为半角：%1</source>
        <translation>Change to half-width: %1</translation>
    </message>
    <message>
        <source>删去空格：%1</source>
        <translation>Delete the spaces: %1</translation>
    </message>
    <message>
        <source>删去不可见字符：%1</source>
        <translation>Delete the invisible characters: %1</translation>
    </message>
    <message>
        <source>私用区字符只在某种旧字体中可见：请改用标准Unicode字符</source>
        <translation>Private-use characters show only in some old font: use standard Unicode characters instead</translation>
    </message>
    <message>
        <source>写作%1，多数调值写作数字形式如%2：改为%3</source>
        <translation>Written as %1, while most tone values are written in digits like %2: change it to %3</translation>
    </message>
    <message>
        <source>写作%1，与多数调值（如%2）的写法不同：请统一</source>
        <translation>Written as %1, unlike most tone values (such as %2): write them all alike</translation>
    </message>
    <message>
        <source>表格软件把调值变成了小数：改为%1</source>
        <translation>The spreadsheet program turned the tone value into a decimal: change it to %1</translation>
    </message>
    <message>
        <source>表格软件把调值变成了日期：请重新填写</source>
        <translation>The spreadsheet program turned the tone value into a date: fill it in again</translation>
    </message>
    <message>
        <source>表格软件把调值变成了日期：改为%1（或%2）</source>
        <translation>The spreadsheet program turned the tone value into a date: change it to %1 (or %2)</translation>
    </message>
    <message>
        <source>表格软件把调值变成了日期：改为%1</source>
        <translation>The spreadsheet program turned the tone value into a date: change it to %1</translation>
    </message>
    <message>
        <source>声母%1与韵母%2只相拼一次，请核对</source>
        <translation>Initial %1 combines with final %2 only once; please verify</translation>
    </message>
    <message>
        <source>音节只出现一次，而同声韵的字与此调都常见，请核对</source>
        <translation>This syllable occurs only once, though its initial–final combination and its tone are both common; please verify</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>字段</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>码位</source>
        <translation>Code point</translation>
    </message>
    <message>
        <source>记录ID</source>
        <translation>Record ID</translation>
    </message>
    <message>
        <source>条数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>建议</source>
        <translation>Suggestion</translation>
    </message>
    <message>
        <source>类</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>项</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>字数</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>例字</source>
        <translation>Examples</translation>
    </message>
    <message>
        <source>检查结果</source>
        <translation>Findings</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>声母“%1”不在声母排序中</source>
        <translation>Initial “%1” is not in the order of initials</translation>
    </message>
    <message>
        <source>韵母“%1”不在韵母排序中</source>
        <translation>Final “%1” is not in the order of finals</translation>
    </message>
    <message>
        <source>声调“%1”不在声调排序中</source>
        <translation>Tone “%1” is not in the order of tones</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>无法保存文件“%1”：请检查文件夹是否可写，或文件是否已在别的程序中打开</source>
        <translation>Cannot save the file “%1”: check that the folder is writable and that the file is not open in another program</translation>
    </message>
    <message>
        <source>同音字汇</source>
        <translation>Homophone Syllabary</translation>
    </message>
    <message>
        <source>排序字表</source>
        <translation>Sorted List</translation>
    </message>
    <message>
        <source>声韵调配合表</source>
        <translation>Initial–Final–Tone Chart</translation>
    </message>
    <message>
        <source>合计</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>调类：%1</source>
        <translation>Tone categories: %1</translation>
    </message>
    <message>
        <source>共收字目 %1 条，未收 %2 条。</source>
        <translation>%1 entries included, %2 left out.</translation>
    </message>
    <message>
        <source>韵母为空 %1 条</source>
        <translation>%1 with an empty final</translation>
    </message>
    <message>
        <source>韵母不在排序中 %1 条</source>
        <translation>%1 with a final not in the order</translation>
    </message>
    <message>
        <source>声母为空 %1 条</source>
        <translation>%1 with an empty initial</translation>
    </message>
    <message>
        <source>声母不在排序中 %1 条</source>
        <translation>%1 with an initial not in the order</translation>
    </message>
    <message>
        <source>声调为空 %1 条</source>
        <translation>%1 with an empty tone</translation>
    </message>
    <message>
        <source>声调不在排序中 %1 条</source>
        <translation>%1 with a tone not in the order</translation>
    </message>
    <message>
        <source>未收的原因：%1。</source>
        <translation>Left out: %1.</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>声母为空的 %1 条作零声母收入。</source>
        <translation>%1 entries with an empty initial included under the zero initial.</translation>
    </message>
    <message>
        <source>无法写入文件：%1
%2</source>
        <translation>Cannot write the file: %1
%2</translation>
    </message>
    <message>
        <source>无法生成压缩文件：%1
%2</source>
        <translation>Cannot make the compressed file: %1
%2</translation>
    </message>
    <message>
        <source>无法生成电子表格：%1
%2</source>
        <translation>Cannot make the spreadsheet: %1
%2</translation>
    </message>
    <message>
        <source>无法生成文档：%1</source>
        <translation>Cannot make the document: %1</translation>
    </message>
    <message>
        <source>这种格式只能写入文件，请用 -o 给出文件名</source>
        <translation>This format can only be written to a file: give a file name with -o</translation>
    </message>
    <message>
        <source>不能把结果写入正在读取的数据库：%1</source>
        <translation>Cannot write the result into the database being read: %1</translation>
    </message>
    <message>
        <source>不支持这种导出格式：%1</source>
        <translation>Unsupported export format: %1</translation>
    </message>
    <message>
        <source>调类表 %1 第 %2 行：</source>
        <translation>Tone category table %1, line %2: </translation>
    </message>
    <message>
        <source>应为“调值&lt;Tab&gt;调类号&lt;Tab&gt;调类名”：%1</source>
        <translation>expected “tone value&lt;Tab&gt;category number&lt;Tab&gt;category name”: %1</translation>
    </message>
    <message>
        <source>调类号应是 1 到 99 的数：%1</source>
        <translation>the category number should be from 1 to 99: %1</translation>
    </message>
    <message>
        <source>调值重复：%1</source>
        <translation>tone value given twice: %1</translation>
    </message>
    <message>
        <source>调值为空</source>
        <translation>empty tone value</translation>
    </message>
    <message>
        <source>竖排表原样</source>
        <translation>As the vertical table</translation>
    </message>
    <message>
        <source>方言志格式</source>
        <translation>Dialect monograph style</translation>
    </message>
    <message>
        <source>调值加方括号 [55]</source>
        <translation>Tone values in brackets [55]</translation>
    </message>
    <message>
        <source>调值 55</source>
        <translation>Tone values 55</translation>
    </message>
    <message>
        <source>上标调值 ⁵⁵</source>
        <translation>Superscript tone values ⁵⁵</translation>
    </message>
    <message>
        <source>调类号 [1]</source>
        <translation>Tone category numbers [1]</translation>
    </message>
    <message>
        <source>圈码调类 ①</source>
        <translation>Circled tone categories ①</translation>
    </message>
    <message>
        <source>五度调符 ˥˥</source>
        <translation>Tone letters ˥˥</translation>
    </message>
    <message>
        <source>纯文本 (*.txt)</source>
        <translation>Plain text (*.txt)</translation>
    </message>
    <message>
        <source>Word 文档 (*.docx)</source>
        <translation>Word document (*.docx)</translation>
    </message>
    <message>
        <source>OpenDocument 文本 (*.odt)</source>
        <translation>OpenDocument text (*.odt)</translation>
    </message>
    <message>
        <source>PDF 文档 (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>网页 (*.html)</source>
        <translation>Web page (*.html)</translation>
    </message>
    <message>
        <source>逗号分隔值 (*.csv)</source>
        <translation>Comma-separated values (*.csv)</translation>
    </message>
    <message>
        <source>Excel 工作簿 (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>导出同音字汇</source>
        <translation>Export Homophone Syllabary</translation>
    </message>
    <message>
        <source>导出排序字表</source>
        <translation>Export Sorted List</translation>
    </message>
    <message>
        <source>格式：</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>版式：</source>
        <translation>Layout:</translation>
    </message>
    <message>
        <source>调的写法：</source>
        <translation>Tones written as:</translation>
    </message>
    <message>
        <source>调类表…</source>
        <translation>Tone Categories…</translation>
    </message>
    <message>
        <source>声母为空的字目作零声母收入</source>
        <translation>Include entries with an empty initial under the zero initial</translation>
    </message>
    <message>
        <source>文件：</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>浏览…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>请给出要保存的文件名！</source>
        <translation>Please give the name of the file to save!</translation>
    </message>
    <message>
        <source>已导出：%1</source>
        <translation>Exported: %1</translation>
    </message>
    <message>
        <source>已导出：%1
%2</source>
        <translation>Exported: %1
%2</translation>
    </message>
    <message>
        <source>调类表</source>
        <translation>Tone Categories</translation>
    </message>
    <message>
        <source>调值</source>
        <translation>Tone value</translation>
    </message>
    <message>
        <source>调类号</source>
        <translation>Category number</translation>
    </message>
    <message>
        <source>第 %1 行：调值不能为空或重复，调类号应是 1 到 99 的数。</source>
        <translation>Line %1: tone values must be filled in and different from each other, and category numbers must be from 1 to 99.</translation>
    </message>
    <message>
        <source>行列互换</source>
        <translation>Swap rows and columns</translation>
    </message>
    <message>
        <source>每格字数：</source>
        <translation>Characters per cell:</translation>
    </message>
    <message>
        <source>导出…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>有%1条字目未参加排序，查看原因…</source>
        <translation>%1 entries were left out of the sort. See why…</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>数据检查…</source>
        <translation>Check Data…</translation>
    </message>
    <message>
        <source>规范化…</source>
        <translation>Normalise…</translation>
    </message>
    <message>
        <source>撤销规范化</source>
        <translation>Undo Normalisation</translation>
    </message>
    <message>
        <source>还没有载入数据：请先点第一步连接数据库。</source>
        <translation>No data loaded yet: first click Step 1 to connect to the database.</translation>
    </message>
</context>
</TS>
