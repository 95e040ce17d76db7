/*
 * Converts between a Project and its JSON file. ReadProject checks the size, the JSON syntax, the
 * format tag and the version. It then fills the tab through TabFromJson and reads the tone table
 * and export options itself, keeping only the first malformed key and rejecting the file if there
 * is one. WriteProject starts from the JSON originally read, merges the tab through TabToJson,
 * then replaces format, version, source, tone table and export before saving. Source paths are
 * stored relative to the project's folder when possible and made absolute again on reading.
 */
#include "project/Project.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace quvelin::project {

namespace {

const QString kFormat = QStringLiteral("quvelin-project");
// In the order of TabState::fields.
const char* const kFieldKeys[5] = {"id", "character", "initial", "final", "tone"};

// The source as stored: relative when it lies in or below the project's
// folder, so that the two can move together.
QString StoredSource(const QString& source, const QDir& base)
{
    if (source.isEmpty())
        return source;
    // With base /p, /p/data/a.csv gives data/a.csv, which is stored, while /q/a.csv gives
    // ../q/a.csv, which is not.
    const QString relative = base.relativeFilePath(source);
    // A path that cannot be made relative at all comes back absolute, and that case is kept as an
    // absolute path.
    if (!relative.startsWith(QLatin1String("../")) && relative != QLatin1String("..")
        && !QDir::isAbsolutePath(relative))
        return relative;
    return QDir::cleanPath(source);
}

QString ResolvedSource(const QString& stored, const QDir& base)
{
    if (stored.isEmpty())
        return stored;
    // Absolute stored paths pass through, and relative ones are joined to the project's folder
    // with their dot segments cleaned out.
    return QDir::cleanPath(base.absoluteFilePath(stored));
}

} // namespace

QJsonObject TabToJson(const TabState& tab, QJsonObject into)
{
    into[QStringLiteral("source")] = tab.source;
    into[QStringLiteral("table")] = tab.table;
    // The existing fields and orders objects are edited rather than replaced, so keys in them that
    // this version does not write survive.
    QJsonObject fields = into.value(QStringLiteral("fields")).toObject();
    for (int i = 0; i < 5; ++i)
        fields[QLatin1String(kFieldKeys[i])] = i < tab.fields.size() ? tab.fields[i] : QString();
    fields[QStringLiteral("note")] = tab.noteField;
    into[QStringLiteral("fields")] = fields;
    QJsonObject orders = into.value(QStringLiteral("orders")).toObject();
    orders[QStringLiteral("initials")] = tab.initials;
    orders[QStringLiteral("finals")] = tab.finals;
    orders[QStringLiteral("tones")] = tab.tones;
    into[QStringLiteral("orders")] = orders;
    into[QStringLiteral("mode")] = tab.mode;
    return into;
}

TabState TabFromJson(const QJsonObject& json, QString& problem)
{
    TabState tab;
    // A missing key quietly gives an empty string. A key of the wrong type also gives an empty
    // string but records its name in problem, and only the first such key is kept.
    const auto text = [&](const QJsonObject& o, const QString& key) {
        const QJsonValue v = o.value(key);
        if (!v.isUndefined() && !v.isString() && problem.isEmpty())
            problem = key;
        return v.toString();
    };
    const auto object = [&](const QString& key) {
        const QJsonValue v = json.value(key);
        if (!v.isUndefined() && !v.isObject() && problem.isEmpty())
            problem = key;
        return v.toObject();
    };
    tab.source = text(json, QStringLiteral("source"));
    tab.table = text(json, QStringLiteral("table"));
    const QJsonObject fields = object(QStringLiteral("fields"));
    QStringList names;
    for (const char* key : kFieldKeys)
        names << text(fields, QLatin1String(key));
    bool any = false;
    for (const QString& n : names)
        any = any || !n.isEmpty();
    // Five empty names mean none; if any name is set, all five are kept as written.
    if (any)
        tab.fields = names;
    tab.noteField = text(fields, QStringLiteral("note"));
    const QJsonObject orders = object(QStringLiteral("orders"));
    tab.initials = text(orders, QStringLiteral("initials"));
    tab.finals = text(orders, QStringLiteral("finals"));
    tab.tones = text(orders, QStringLiteral("tones"));
    const QJsonValue mode = json.value(QStringLiteral("mode"));
    if (!mode.isUndefined()) {
        const double m = mode.toDouble(-1);
        // Only a whole number from 0 to 5 is taken. A value of 2.5, 6 or a string leaves mode at 0
        // and is reported.
        if (!mode.isDouble() || m != static_cast<int>(m) || m < 0 || m > 5) {
            if (problem.isEmpty())
                problem = QStringLiteral("mode");
        } else {
            tab.mode = static_cast<int>(m);
        }
    }
    return tab;
}

Result<Project, ProjectError> ReadProject(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return ProjectError{ProjectErrorCode::CannotRead, file, in.errorString()};
    // The size check avoids reading a huge file, and reading at most one byte past the limit still
    // catches a file that grew after the check.
    if (in.size() > kMaxProjectBytes)
        return ProjectError{ProjectErrorCode::TooLarge, file, {}};
    const QByteArray bytes = in.read(kMaxProjectBytes + 1);
    if (bytes.size() > kMaxProjectBytes)
        return ProjectError{ProjectErrorCode::TooLarge, file, {}};

    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError)
        return ProjectError{ProjectErrorCode::NotAProject, file,
                            QStringLiteral("%1 (%2)").arg(parse.errorString()).arg(parse.offset)};
    const QJsonObject json = document.object();
    // A top-level array gives an empty object here, so it fails the format check.
    if (!document.isObject() || json.value(QStringLiteral("format")).toString() != kFormat)
        return ProjectError{ProjectErrorCode::NotAProject, file, QStringLiteral("format")};
    // Any numeric version is accepted, including newer ones.
    if (!json.value(QStringLiteral("version")).isDouble())
        return ProjectError{ProjectErrorCode::NotAProject, file, QStringLiteral("version")};

    Project project;
    project.original = json;
    QString problem;
    project.tab = TabFromJson(json, problem);
    // Resolved against the project file's folder, not the working directory.
    project.tab.source = ResolvedSource(project.tab.source, QFileInfo(file).absoluteDir());
    const QJsonValue tones = json.value(QStringLiteral("toneTable"));
    if (!tones.isUndefined() && !tones.isArray() && problem.isEmpty())
        problem = QStringLiteral("toneTable");
    for (const QJsonValue& v : tones.toArray()) {
        const QJsonObject o = v.toObject();
        // Malformed entries are skipped but still make the file an error; name is optional.
        if (!v.isObject() || !o.value(QStringLiteral("value")).isString() || !o.value(QStringLiteral("number")).isDouble()) {
            if (problem.isEmpty())
                problem = QStringLiteral("toneTable");
            continue;
        }
        project.toneTable.push_back({o.value(QStringLiteral("value")).toString(),
                                     o.value(QStringLiteral("number")).toInt(),
                                     o.value(QStringLiteral("name")).toString()});
    }
    const QJsonValue options = json.value(QStringLiteral("export"));
    if (!options.isUndefined() && !options.isObject() && problem.isEmpty())
        problem = QStringLiteral("export");
    project.exportOptions = options.toObject();
    // Any recorded problem rejects the whole file, even though everything else was read.
    if (!problem.isEmpty())
        return ProjectError{ProjectErrorCode::NotAProject, file, problem};
    return project;
}

Status<ProjectError> WriteProject(const Project& project, const QString& file)
{
    const QDir base = QFileInfo(file).absoluteDir();
    // Starting from the original JSON keeps top-level keys that this version does not know.
    QJsonObject json = TabToJson(project.tab, project.original);
    json[QStringLiteral("format")] = kFormat;
    // A newer file keeps its version: its unknown keys are written back too.
    if (json.value(QStringLiteral("version")).toInt() < kProjectVersion)
        json[QStringLiteral("version")] = kProjectVersion;
    // Replaces the absolute path that TabToJson wrote.
    json[QStringLiteral("source")] = StoredSource(project.tab.source, base);
    QJsonArray tones;
    for (const ToneCategory& t : project.toneTable)
        tones.append(QJsonObject{{QStringLiteral("value"), t.value},
                                 {QStringLiteral("number"), t.number},
                                 {QStringLiteral("name"), t.name}});
    // The tone table is rebuilt, so unknown keys inside its entries are not kept; export is
    // written back as held.
    json[QStringLiteral("toneTable")] = tones;
    json[QStringLiteral("export")] = project.exportOptions;

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return ProjectError{ProjectErrorCode::CannotWrite, file, out.errorString()};
    out.write(QJsonDocument(json).toJson(QJsonDocument::Indented));
    // QSaveFile writes to a temporary file and renames it into place only on commit, and a failed
    // write makes commit fail.
    if (!out.commit())
        return ProjectError{ProjectErrorCode::CannotWrite, file, out.errorString()};
    return {};
}

} // namespace quvelin::project
