/*
 * Carries out the export and print menu commands on the tab in front. Each command first builds a
 * Front, a copy of the working tables re-sorted by that tab's order panes. It refuses when nothing
 * is loaded or the sort takes no entry. The export choices and an edited tone table are read from
 * and written back to the open project. No export may land on the default database or method two's
 * chosen file.
 */
#include "ui/ExportCommands.h"

#include "core/Syllabary.h"
#include "export/Export.h"
#include "export/SyllabaryDocument.h"
#include "ui/DatabaseChoice.h"
#include "ui/ExportDialog.h"
#include "ui/FileDialog.h"
#include "ui/GridWindow.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/MethodTab.h"
#include "ui/PathText.h"
#include "ui/PrintCommands.h"
#include "ui/ProjectCommands.h"
#include "ui/QtText.h"
#include "ui/StepRunner.h"
#include "ui/Texts.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>

#include <utility>

namespace quvelin::ui {

namespace {
using exporting::Format;

// The sorted list's formats, in the order of the save dialog's filters; both the chosen filter and
// the typed suffix are matched only against these.
const Format kSortedFormats[] = {Format::Xlsx, Format::Csv, Format::Txt};
} // namespace

ExportCommands::ExportCommands(TFrmMain& window, QString defaultDatabase)
    : QObject(&window), window_(window), defaultDatabase_(std::move(defaultDatabase))
{
}

void ExportCommands::AddTo(QMenu* menu)
{
    // Each action gets an object name so it can be found by name, and is connected to its slot.
    const auto add = [&](const char* name, const QString& text, void (ExportCommands::*slot)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
    };
    menu->addSeparator();
    add("exportSyllabaryMei", tr("导出同音字汇…"), &ExportCommands::ExportSyllabary);
    add("exportSortedMei", tr("导出排序字表…"), &ExportCommands::ExportSorted);
    add("gridMei", tr("声韵调配合表…"), &ExportCommands::OpenGrid);
    menu->addSeparator();
    add("printPreviewMei", tr("打印预览…"), &ExportCommands::PrintPreview);
    add("printMei", tr("打印…"), &ExportCommands::Print);
}

// Copying the shared tables into `front` means re-sorting here leaves what the steps computed
// untouched.
std::optional<ExportCommands::Front> ExportCommands::TakeFront(bool keepBlankInitials)
{
    const MethodTab& tab = window_.Tab(window_.AdvPageControl1->currentIndex());
    // The step refuses with fewer than two records: so does every export.
    if (Tables.YunArray.size() < 2) {
        window_.Runner().Message(Texts::Refusal(StepRefusal::NothingLoaded));
        return std::nullopt;
    }
    Front front{Tables, tab.Mode()};
    const auto orders = tab.OrderTexts();
    ReadSortOrders(front.tables, ToU16(orders[0]), ToU16(orders[1]), ToU16(orders[2]));
    size_t taken = 0;
    // The syllabary is built only to count its entries; each command builds what it needs again
    // afterwards.
    window_.Runner().Compute([&] { taken = BuildSyllabary(front.tables, {front.mode, keepBlankInitials}).entries; });
    if (taken == 0) {
        window_.Runner().Message(Texts::Refusal(StepRefusal::NothingSorted));
        return std::nullopt;
    }
    return front;
}

ExportChoices ExportCommands::Choices() const
{
    return ChoicesFromJson(window_.Projects().Current().exportOptions);
}

void ExportCommands::Keep(const ExportChoices& choices)
{
    // Other keys of the project's export object are kept, as ChoicesToJson merges into them.
    project::Project& p = window_.Projects().Current();
    p.exportOptions = ChoicesToJson(choices, p.exportOptions);
}

ToneTable ExportCommands::CurrentToneTable(const Front& front) const
{
    // Starts from the project's kept categories and adds every tone of the front sort's tone order
    // they lack.
    return ToneTableToUse(window_.Projects().Current().toneTable, front.tables.pxDiaoArray);
}

exporting::SyllabaryOptions ExportCommands::PrintOptions(const Front& front) const
{
    const ExportChoices c = Choices();
    return {front.mode, c.layout, c.toneStyle, CurrentToneTable(front), c.keepBlankInitials};
}

QString ExportCommands::Proposed(const QString& name) const
{
    const QString project = window_.Projects().CurrentFile();
    // An unsaved project has no file name, so the home folder is proposed.
    const QDir folder = project.isEmpty() ? QDir::home() : QFileInfo(project).absoluteDir();
    return folder.filePath(name);
}

QStringList ExportCommands::Sources() const
{
    // The default database is always listed; method two's path is added only when that tab has a
    // database group.
    QStringList sources{defaultDatabase_};
    if (const DatabaseChoice* choice = window_.Tab(1).Choice())
        sources << choice->Path();
    return sources;
}

bool ExportCommands::RefuseSource(const QString& path) const
{
    for (const QString& source : Sources()) {
        // The first source matching `path` shows the refusal and stops the search.
        if (IsSameFile(path, source)) {
            window_.Runner().Message(Texts::ExportError({exporting::ExportError::SameAsSource, path, {}}));
            return true;
        }
    }
    return false;
}

void ExportCommands::ExportSyllabary()
{
    // Choices are read first because keepBlankInitials decides whether the sort takes any entry.
    ExportChoices choices = Choices();
    auto front = TakeFront(choices.keepBlankInitials);
    if (!front)
        return;
    ExportDialog dialog(front->tables, front->mode, &window_);
    const QString name = Texts::SyllabaryTitle() + QLatin1Char('.') + exporting::SuffixOf(choices.format);
    const ToneTable offered = CurrentToneTable(*front);
    dialog.SetChoices(choices.format, {front->mode, choices.layout, choices.toneStyle, offered, choices.keepBlankInitials},
                      Proposed(name));
    const bool accepted = dialog.Run() == QDialog::Accepted;
    // A tone table the user changed is kept whatever becomes of the export;
    // one left as offered goes on following the order of the tones.
    if (auto edited = ToProjectToneTable(dialog.toneTable()); edited != ToProjectToneTable(offered))
        window_.Projects().Current().toneTable = std::move(edited);
    // A cancelled dialog still keeps an edited tone table, but none of the other choices.
    if (!accepted)
        return;
    const exporting::SyllabaryOptions options = dialog.options();
    const Format format = dialog.format();
    const QString path = dialog.path();
    // The choices are kept before the source check, so a refused path still remembers what the
    // user picked.
    choices.format = format;
    choices.layout = options.layout;
    choices.toneStyle = options.toneStyle;
    choices.keepBlankInitials = options.keepBlankInitials;
    Keep(choices);
    if (RefuseSource(path))
        return;

    StepRunner& runner = window_.Runner();
    runner.Run([&] {
        exporting::SyllabaryDocument doc;
        runner.Compute([&] { doc = exporting::MakeSyllabaryDocument(front->tables, options); });
        // The options chosen in the dialog may leave the document empty even though TakeFront
        // found entries.
        if (doc.entries == 0) {
            runner.Message(Texts::Refusal(StepRefusal::NothingSorted));
            return;
        }
        // An optional, filled by emplace inside the computing lambda and read only in the message
        // after it.
        std::optional<exporting::ExportStatus> status;
        runner.Compute([&] { status.emplace(exporting::WriteSyllabary(doc, format, path)); });
        runner.Message(*status ? Texts::Exported(path, doc.note) : Texts::ExportError(status->error()));
    });
}

void ExportCommands::ExportSorted()
{
    auto front = TakeFront(false);
    if (!front)
        return;
    ExportChoices choices = Choices();
    QStringList filters;
    for (Format f : kSortedFormats)
        filters << Texts::FormatName(f);
    QString selected = Texts::FormatName(choices.sortedFormat);
    const QString name = Texts::SortedListTitle() + QLatin1Char('.') + exporting::SuffixOf(choices.sortedFormat);
    QString path = FileDialog::getSaveFileName(&window_, Texts::ExportSortedTitle(), Proposed(name),
                                               filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty())
        return;
    // The suffix typed decides; without a known one, the filter chosen.
    Format format = choices.sortedFormat;
    for (Format f : kSortedFormats)
        if (selected == Texts::FormatName(f))
            format = f;
    if (const auto named = exporting::FormatOf(path))
        for (Format f : kSortedFormats)
            if (*named == f)
                format = f;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + exporting::SuffixOf(format);
    choices.sortedFormat = format;
    Keep(choices);
    if (RefuseSource(path))
        return;

    StepRunner& runner = window_.Runner();
    runner.Run([&] {
        std::optional<exporting::ExportStatus> status;
        Syllabary taken;
        // The sort is built again, unlike the file, to count the entries written and those left
        // out for the message.
        runner.Compute([&] {
            status.emplace(exporting::ExportSorted(front->tables, front->mode, format, path));
            taken = BuildSyllabary(front->tables, {front->mode, false});
        });
        runner.Message(*status ? Texts::Exported(path, Texts::LeftOutNote(taken.entries, taken.leftOut, 0))
                               : Texts::ExportError(status->error()));
    });
}

void ExportCommands::OpenGrid()
{
    // The grid window gets the same source list the exports refuse.
    if (auto front = TakeFront(false))
        GridWindow::Open(front->tables, &window_)->SetSources(Sources());
}

void ExportCommands::PrintPreview()
{
    // keepBlankInitials comes from the kept choices, so the preview refuses exactly when the
    // syllabary export would.
    auto front = TakeFront(Choices().keepBlankInitials);
    if (front)
        ui::PrintPreview(window_.Runner(), front->tables, PrintOptions(*front), &window_);
}

void ExportCommands::Print()
{
    auto front = TakeFront(Choices().keepBlankInitials);
    if (front)
        ui::Print(window_.Runner(), front->tables, PrintOptions(*front), &window_);
}

} // namespace quvelin::ui
