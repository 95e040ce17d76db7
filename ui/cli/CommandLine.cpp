/*
 * Turns the program's argument list into a Request, or into the message that explains why it was
 * refused. One pass from left to right fills the options and collects the positional words. The
 * first positional word then picks the command, and the remaining words are checked against what
 * that command needs: a file, a table, a format it can write, and sort orders. ParseMode and
 * ParseToneStyle read single option values, and the parser uses both of them.
 */
#include "ui/cli/CommandLine.h"

#include "core/SortOrders.h"
#include "ui/Texts.h"
#include "ui/cli/CliTexts.h"

namespace quvelin::cli {

namespace {

// A mode's name with its dashes made alike and its case folded: "声-韵-调"
// and "声－韵－调", "final-initial-tone" and "Final–Initial–Tone" are one.
QString ModeKey(QString text)
{
    text = text.trimmed();
    // Folds the full-width hyphen-minus (U+FF0D), the en dash (U+2013), the em dash (U+2014) and
    // the minus sign (U+2212) into an ASCII hyphen-minus, so that a name typed with any of them
    // compares equal.
    for (const char16_t dash : {u'\uFF0D', u'\u2013', u'\u2014', u'\u2212'})
        text.replace(QChar(dash), QLatin1Char('-'));
    // Case folding is applied after trimming and dash replacement, so "  Final—Initial—Tone " and
    // "final-initial-tone" give the same key.
    return text.toCaseFolded();
}

// The Chinese names, which scripts keep using whatever the user's language.
constexpr const char16_t* kChineseModes[kSortModeCount] = {u"韵－声－调", u"韵－调－声", u"声－韵－调",
                                                           u"声－调－韵", u"调－韵－声", u"调－声－韵"};

} // namespace

// A value that reads as an integer is only ever taken as an index: "7" gives nullopt at once and
// is never tried as a name.
std::optional<int> ParseMode(const QString& text)
{
    bool number = false;
    const int index = text.toInt(&number);
    if (number)
        return index >= 0 && index < kSortModeCount ? std::optional<int>(index) : std::nullopt;
    // Each mode is compared by key under two names, its translated name from ui::Texts and its
    // fixed Chinese name. A script that uses the Chinese name therefore works in any interface
    // language.
    const QString key = ModeKey(text);
    for (int m = 0; m < kSortModeCount; ++m)
        if (key == ModeKey(ui::Texts::Mode(m)) || key == ModeKey(QString::fromUtf16(kChineseModes[m])))
            return m;
    return std::nullopt;
}

std::optional<ToneStyle> ParseToneStyle(const QString& text)
{
    // Matching is exact and case-sensitive: "Circled" is not a style word. After --tones it is
    // therefore taken as a tone order instead.
    static const std::pair<const char*, ToneStyle> kStyles[] = {
        {"bracket", ToneStyle::Bracket},   {"plain", ToneStyle::Plain},     {"superscript", ToneStyle::Superscript},
        {"category", ToneStyle::Category}, {"circled", ToneStyle::Circled}, {"letters", ToneStyle::Letters},
    };
    for (const auto& [word, style] : kStyles)
        if (text == QLatin1String(word))
            return style;
    return std::nullopt;
}

// Options and positional words may come in any order. The first error met, from left to right, is
// the one returned.
std::variant<Request, QString> ParseCommandLine(const QStringList& arguments)
{
    Request request;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Takes the next argument as this option's value and moves i past it. It fails only when
        // the option is the last argument, so a value that starts with "--" is still accepted.
        const auto value = [&](QString& into) -> bool {
            if (i + 1 >= arguments.size())
                return false;
            into = arguments[++i];
            return true;
        };
        // --help and --version return straight away and ignore everything after them, but an error
        // in an earlier argument is returned first.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            request.command = Command::Help;
            return request;
        }
        if (a == QLatin1String("--version")) {
            request.command = Command::Version;
            return request;
        }
        if (a == QLatin1String("--crlf")) {
            request.crlf = true;
        } else if (a == QLatin1String("--json")) {
            request.json = true;
        } else if (a == QLatin1String("--table")) {
            if (!value(request.table))
                return CliTexts::MissingValue(a);
        } else if (a == QLatin1String("--fields")) {
            QString list;
            if (!value(list))
                return CliTexts::MissingValue(a);
            // Empty names are kept: "ID,,声,韵,调" splits into five parts and is accepted, while
            // "ID,字目" gives two parts and is refused.
            const QStringList fields = list.split(QLatin1Char(','));
            if (fields.size() != 5)
                return CliTexts::BadFields(list);
            request.fields = fields;
        } else if (a == QLatin1String("--orders")) {
            if (!value(request.ordersFile))
                return CliTexts::MissingValue(a);
        } else if (a == QLatin1String("--initials") || a == QLatin1String("--finals")
                   || a == QLatin1String("--tones")) {
            QString list;
            if (!value(list))
                return CliTexts::MissingValue(a);
            // A style's word is never a tone: "--tones circled" chooses how
            // tones are written, "--tones '55 21'" their order.
            if (a == QLatin1String("--tones")) {
                // When the value is a style word, only the style is set, and continue skips the
                // order assignment below. The inline tone list is then left as it was.
                if (const auto style = ParseToneStyle(list)) {
                    request.toneStyle = *style;
                    continue;
                }
            }
            (a == QLatin1String("--initials") ? request.initials
             : a == QLatin1String("--finals") ? request.finals
                                              : request.tones) = list;
        } else if (a == QLatin1String("--mode")) {
            QString text;
            if (!value(text))
                return CliTexts::MissingValue(a);
            const auto mode = ParseMode(text);
            if (!mode)
                return CliTexts::BadMode(text);
            request.mode = *mode;
            // Records that the mode came from the command line, so a project's mode does not
            // replace it, even when the mode given is 0.
            request.modeGiven = true;
        } else if (a == QLatin1String("--tone-style")) {
            QString text;
            if (!value(text))
                return CliTexts::MissingValue(a);
            const auto style = ParseToneStyle(text);
            if (!style)
                return CliTexts::BadToneStyle(text);
            request.toneStyle = *style;
        } else if (a == QLatin1String("--layout")) {
            QString text;
            if (!value(text))
                return CliTexts::MissingValue(a);
            if (text == QLatin1String("seed"))
                request.layout = SyllabaryLayout::Seed;
            else if (text == QLatin1String("monograph"))
                request.layout = SyllabaryLayout::Monograph;
            else
                return CliTexts::BadLayout(text);
        } else if (a == QLatin1String("--tone-table")) {
            if (!value(request.toneTableFile))
                return CliTexts::MissingValue(a);
        } else if (a == QLatin1String("--keep-blank-initials")) {
            request.keepBlankInitials = true;
        } else if (a == QLatin1String("--swap")) {
            request.swap = true;
        } else if (a == QLatin1String("--format")) {
            QString text;
            if (!value(text))
                return CliTexts::MissingValue(a);
            // A value containing a dot, such as "out.docx", is refused even if FormatOf would
            // accept it. Only a bare format word is accepted here; a file's suffix is used through
            // -o.
            request.format = exporting::FormatOf(text);
            if (!request.format || text.contains(QLatin1Char('.')))
                return CliTexts::BadFormat(text, QString());
        } else if (a == QLatin1String("-o") || a == QLatin1String("--output")) {
            if (!value(request.output))
                return CliTexts::MissingValue(a);
        } else if (a == QLatin1String("--chars")) {
            QString text;
            if (!value(text))
                return CliTexts::MissingValue(a);
            bool number = false;
            // The value is stored before it is checked, but any value outside 1 to 99 returns an
            // error, so it is never used.
            request.chars = text.toInt(&number);
            if (!number || request.chars < 1 || request.chars > 99)
                return CliTexts::BadChars(text);
        } else if (a == QLatin1String("--project")) {
            if (!value(request.projectFile))
                return CliTexts::MissingValue(a);
        } else if (a == QLatin1String("--sources")) {
            if (!value(request.sourcesFolder))
                return CliTexts::MissingValue(a);
        } else if (a == QLatin1String("--out")) {
            if (!value(request.outFolder))
                return CliTexts::MissingValue(a);
        } else if (a == QLatin1String("--jobs")) {
            QString text;
            if (!value(text))
                return CliTexts::MissingValue(a);
            bool number = false;
            // Only positive counts pass. The default of 0, meaning one job per core, cannot be
            // given explicitly.
            request.jobs = text.toInt(&number);
            if (!number || request.jobs < 1)
                return CliTexts::BadJobs(text);
        } else if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
            return CliTexts::UnknownOption(a);
        } else if (a == QLatin1String("--")) {
            positional += arguments.mid(i + 1);
            break;
        } else {
            positional << a;
        }
    }
    // With no positional word there is no command, so the message is built with an empty command
    // name.
    if (positional.isEmpty())
        return CliTexts::MissingArguments(QString());

    const QString name = positional.takeFirst();
    if (name == QLatin1String("batch")) {
        request.command = Command::Batch;
        request.projects = positional;
        // Exactly one of project files or --sources must be given. Neither gives "missing
        // arguments", and both together give "too many".
        if (request.projects.isEmpty() == request.sourcesFolder.isEmpty())
            return request.projects.isEmpty() ? CliTexts::MissingArguments(name) : CliTexts::TooManyArguments(name);
        // A sources folder needs the orders from a file or from all three inline lists. Two lists
        // out of three are not enough, because nothing else supplies the third.
        const bool inline3 = request.initials && request.finals && request.tones;
        if (!request.sourcesFolder.isEmpty() && request.ordersFile.isEmpty() && !inline3)
            return CliTexts::NoOrders();
        // Each job writes a syllabary into the output folder.
        using exporting::Format;
        const Format f = request.format.value_or(Format::Txt);
        // Batch writes one file per job into --out, so -o is refused and reported as an unknown
        // option. The format must be one that a syllabary can be written in; txt is the default.
        if (!request.output.isEmpty() || !(f == Format::Txt || f == Format::Docx || f == Format::Odt
                                           || f == Format::Pdf || f == Format::Html))
            return request.output.isEmpty() ? CliTexts::BadFormat(exporting::SuffixOf(f), name)
                                            : CliTexts::UnknownOption(QStringLiteral("-o"));
        request.format = f;
        return request;
    }
    // The number of positional words after the command: one file for most commands, a file and a
    // table for fields.
    qsizetype wanted = 1;
    if (name == QLatin1String("tables")) {
        request.command = Command::Tables;
    } else if (name == QLatin1String("fields")) {
        request.command = Command::Fields;
        wanted = 2;
    } else if (name == QLatin1String("inventory")) {
        request.command = Command::Inventory;
    } else if (name == QLatin1String("sorted")) {
        request.command = Command::Sorted;
    } else if (name == QLatin1String("syllabary")) {
        request.command = Command::Syllabary;
    } else if (name == QLatin1String("check")) {
        request.command = Command::Check;
    } else if (name == QLatin1String("grid")) {
        request.command = Command::Grid;
    } else {
        return CliTexts::UnknownCommand(name);
    }
    // A project names the file (and the table), so they may be left out.
    const bool fromProject = !request.projectFile.isEmpty();
    // With a project, the file may be left out, so one word fewer is accepted. For example,
    // "fields --project P 表名" gives the table and takes the file from the project.
    if (positional.size() < wanted && !(fromProject && positional.size() == wanted - 1))
        return CliTexts::MissingArguments(name);
    if (positional.size() > wanted)
        return CliTexts::TooManyArguments(name);
    // When every word is given it always overrides the project. When the file is left out, the
    // only word of fields is its table.
    if (positional.size() == wanted) {
        request.file = positional[0];
        if (request.command == Command::Fields)
            request.table = positional[1];
    } else if (request.command == Command::Fields && !positional.isEmpty()) {
        request.table = positional[0];
    }

    // Each command writes its own formats.
    using exporting::Format;
    // The format is taken from --format if given, else from the -o file's suffix, else it is txt.
    // A suffix that FormatOf does not know also ends as txt.
    if (!request.format && !request.output.isEmpty())
        request.format = exporting::FormatOf(request.output);
    if (!request.format)
        request.format = Format::Txt;
    const Format f = *request.format;
    // Only sorted, syllabary and grid limit their formats. tables, fields, inventory and check
    // accept any format and print text or JSON.
    const bool formatFits = request.command == Command::Syllabary
                                ? (f == Format::Txt || f == Format::Docx || f == Format::Odt || f == Format::Pdf
                                   || f == Format::Html)
                            : request.command == Command::Sorted ? (f == Format::Txt || f == Format::Csv || f == Format::Xlsx)
                            : request.command == Command::Grid   ? (f == Format::Txt || f == Format::Xlsx || f == Format::Docx)
                                                                 : true;
    if (!formatFits)
        return CliTexts::BadFormat(exporting::SuffixOf(f), name);

    const bool sorts = request.command == Command::Sorted || request.command == Command::Syllabary
                    || request.command == Command::Grid;
    const bool inline3 = request.initials && request.finals && request.tones;
    // Orders are required only by commands that sort. A project is assumed to hold them here;
    // their values are read later, when the command runs.
    if (sorts && request.ordersFile.isEmpty() && !inline3 && !fromProject)
        return CliTexts::NoOrders();
    return request;
}

} // namespace quvelin::cli
