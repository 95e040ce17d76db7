/*
 * Implements the project menu commands, the recent-projects list and the session kept in
 * QSettings, all working on the main window's method tabs. Opening or saving records the project,
 * its absolute path, the tab it belongs to and that tab's state as saved_. HasUnsavedOrders
 * compares the tab in front against saved_, and MayClose turns a difference into the save
 * question. Opening always fills tab 1, while saving takes the current tab. The session stores
 * both tabs as compact JSON plus the project file, and restoring brings them back without running
 * step 1.
 */
#include "ui/ProjectCommands.h"

#include "db/Load.h"
#include "ui/DatabaseChoice.h"
#include "ui/FileDialog.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/MethodTab.h"
#include "ui/QtText.h"
#include "ui/Texts.h"

#include <QAction>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>

namespace quvelin::ui {

namespace {

const QString kRecent = QStringLiteral("recentProjects");
const QString kSession = QStringLiteral("session");
constexpr int kRecentCount = 8;

// A text counts as blank when every character is a control character or space (code up to 0x20) or
// the ideographic space U+3000. For example, two spaces, a tab and U+3000 together are blank, but
// "p" is not.
bool IsBlank(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0x20 && c != QChar(0x3000))
            return false;
    return true;
}

// Takes at most the first five fields; any missing ones stay empty strings.
std::array<QString, 5> FieldArray(const QStringList& fields)
{
    std::array<QString, 5> array;
    for (int i = 0; i < 5 && i < fields.size(); ++i)
        array[static_cast<size_t>(i)] = fields[i];
    return array;
}

} // namespace

ProjectCommands::ProjectCommands(TFrmMain& window, QSettings& settings, QString defaultDatabase)
    : QObject(&window), window_(window), settings_(settings), defaultDatabase_(std::move(defaultDatabase))
{
}

void ProjectCommands::AddTo(QMenu* menu)
{
    const auto add = [&](const QString& text, const char* name, QKeySequence keys, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(tr("新建项目"), "newProjectMei", QKeySequence::New, [this] { New(); });
    add(tr("打开项目…"), "openProjectMei", QKeySequence::Open, [this] {
        // The dialog opens in the folder of the current project file, or in the dialog's default
        // folder when there is none.
        const QString file = FileDialog::getOpenFileName(&window_, tr("打开项目"),
                                                         file_.isEmpty() ? QString() : QFileInfo(file_).absolutePath(),
                                                         tr("Quvelin 项目 (*.quvelin)"));
        if (!file.isEmpty())
            Open(file);
    });
    add(tr("保存项目"), "saveProjectMei", QKeySequence::Save, [this] { Save(); });
    add(tr("另存项目为…"), "saveProjectAsMei", QKeySequence::SaveAs, [this] { SaveAs(); });
    recent_ = menu->addMenu(tr("最近的项目"));
    recent_->setObjectName(QStringLiteral("recentProjectsMei"));
    connect(recent_, &QMenu::aboutToShow, this, &ProjectCommands::FillRecentMenu);
}

project::TabState ProjectCommands::TabState(int tab) const
{
    project::TabState state;
    MethodTab& method = window_.Tab(tab);
    if (const DatabaseChoice* choice = method.Choice()) {
        // An empty path leaves source empty; otherwise the path is stored in absolute form.
        if (!choice->Path().isEmpty())
            state.source = QFileInfo(choice->Path()).absoluteFilePath();
        const db::LoadSpec spec = choice->Spec();
        state.table = ToQString(spec.table);
        for (const auto& field : spec.fields)
            state.fields << ToQString(field);
        state.noteField = choice->NoteField();
    } else {
        // A tab without a database choice is described by the default database and the spec from
        // MethodOneSpec.
        const db::LoadSpec spec = db::MethodOneSpec();
        state.source = defaultDatabase_;
        state.table = ToQString(spec.table);
        for (const auto& field : spec.fields)
            state.fields << ToQString(field);
    }
    const auto orders = method.OrderTexts();
    state.initials = orders[0];
    state.finals = orders[1];
    state.tones = orders[2];
    state.mode = method.Mode();
    return state;
}

bool ProjectCommands::Open(const QString& file)
{
    auto read = project::ReadProject(file);
    if (!read) {
        MessageBox::information(&window_, Texts::ProjectError(read.error()));
        return false;
    }
    project::Project opened = std::move(*read);
    // A source that no longer exists is asked for again, and cancelling returns before the tab has
    // been touched.
    if (!opened.tab.source.isEmpty() && !QFileInfo::exists(opened.tab.source)) {
        MessageBox::information(&window_, tr("项目的数据文件不在原处了：\n%1\n请找到它。").arg(opened.tab.source));
        const QString found = FileDialog::getOpenFileName(&window_, tr("找到数据文件"), QFileInfo(file).absolutePath(),
                                                          Texts::OpenFileFilter());
        if (found.isEmpty())
            return false;
        opened.tab.source = found;
    }

    MethodTab& tab = window_.Tab(1);
    window_.AdvPageControl1->setCurrentIndex(1);
    // The project's state is recorded only after the data choice has accepted the source, table
    // and fields. A project with no source leaves the tab's current choice as it is.
    if (!opened.tab.source.isEmpty()
        && !tab.Choice()->SetState(opened.tab.source, opened.tab.table, FieldArray(opened.tab.fields),
                                   opened.tab.noteField))
        return false;
    tab.SetOrderTexts({opened.tab.initials, opened.tab.finals, opened.tab.tones});
    tab.SetMode(opened.tab.mode);
    project_ = std::move(opened);
    file_ = QFileInfo(file).absoluteFilePath();
    projectTab_ = 1;
    saved_ = project_.tab;
    Remember(file_);
    // Step 1 runs only when there is a data file to load from.
    if (!project_.tab.source.isEmpty())
        tab.CnnBtnClick();
    return true;
}

bool ProjectCommands::WriteTo(const QString& file)
{
    const int tab = window_.AdvPageControl1->currentIndex();
    // Works on a copy, so a failed write leaves project_, file_, projectTab_ and saved_ as they
    // were; only the tab state is replaced.
    project::Project written = project_;
    written.tab = TabState(tab);
    if (auto status = project::WriteProject(written, file); !status) {
        MessageBox::information(&window_, Texts::ProjectError(status.error()));
        return false;
    }
    project_ = std::move(written);
    file_ = QFileInfo(file).absoluteFilePath();
    projectTab_ = tab;
    saved_ = project_.tab;
    Remember(file_);
    return true;
}

bool ProjectCommands::Save()
{
    return file_.isEmpty() ? SaveAs() : WriteTo(file_);
}

bool ProjectCommands::SaveAs()
{
    QString proposed = file_;
    if (proposed.isEmpty()) {
        const QFileInfo source(TabState(window_.AdvPageControl1->currentIndex()).source);
        // With no project file yet, the proposed name sits beside the data file and uses its base
        // name: /data/wu.mdb gives /data/wu.quvelin.
        proposed = source.absolutePath() + QLatin1Char('/') + source.completeBaseName() + QStringLiteral(".quvelin");
    }
    QString file = FileDialog::getSaveFileName(&window_, tr("保存项目"), proposed, tr("Quvelin 项目 (*.quvelin)"));
    if (file.isEmpty())
        return false;
    // A name typed without a suffix gets .quvelin; a name with any other suffix is kept as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".quvelin");
    return WriteTo(file);
}

void ProjectCommands::New()
{
    if (!MayClose())
        return;
    // Resets project_, file_ and saved_ and clears tab 1's orders and mode; the tab's data choice
    // is not touched.
    project_ = {};
    file_.clear();
    saved_ = {};
    projectTab_ = 1;
    window_.AdvPageControl1->setCurrentIndex(1);
    window_.Tab(1).SetOrderTexts({});
    window_.Tab(1).SetMode(0);
}

bool ProjectCommands::HasUnsavedOrders() const
{
    const int tab = window_.AdvPageControl1->currentIndex();
    const auto orders = window_.Tab(tab).OrderTexts();
    // Blank panes never count as unsaved, whatever was saved.
    if (IsBlank(orders[0]) && IsBlank(orders[1]) && IsBlank(orders[2]))
        return false;
    // With no project file, or when the front tab is not the project's tab, any non-blank orders
    // count as unsaved.
    if (file_.isEmpty() || projectTab_ != tab)
        return true;
    return orders[0] != saved_.initials || orders[1] != saved_.finals || orders[2] != saved_.tones
        || window_.Tab(tab).Mode() != saved_.mode;
}

bool ProjectCommands::MayClose()
{
    if (!HasUnsavedOrders())
        return true;
    switch (MessageBox::askSave(&window_, tr("排好的声、韵、调顺序还没有保存到项目中。要保存吗？"))) {
    case MessageBox::SaveAnswer::Save:
        // Save may itself open the save-as dialog; a false result from it keeps the window open.
        return Save();
    case MessageBox::SaveAnswer::Discard:
        return true;
    case MessageBox::SaveAnswer::Cancel:
        break;
    }
    return false;
}

void ProjectCommands::Remember(const QString& file)
{
    QStringList recent = settings_.value(kRecent).toStringList();
    // Moving the file to the front keeps each path once, and the list is then cut to the 8 newest.
    recent.removeAll(file);
    recent.prepend(file);
    while (recent.size() > kRecentCount)
        recent.removeLast();
    settings_.setValue(kRecent, recent);
}

void ProjectCommands::FillRecentMenu()
{
    recent_->clear();
    const QStringList recent = settings_.value(kRecent).toStringList();
    if (recent.isEmpty()) {
        recent_->addAction(tr("（无）"))->setEnabled(false);
        return;
    }
    for (const QString& file : recent) {
        connect(recent_->addAction(file), &QAction::triggered, this, [this, file] {
            // An entry is removed only when opening failed and the file no longer exists; a file
            // that exists but failed to open stays in the list.
            if (!Open(file) && !QFileInfo::exists(file)) {
                QStringList list = settings_.value(kRecent).toStringList();
                list.removeAll(file);
                settings_.setValue(kRecent, list);
            }
        });
    }
}

void ProjectCommands::KeepSession()
{
    settings_.beginGroup(kSession);
    // Both tabs, 0 and 1, are kept whichever one the project belongs to.
    for (int tab = 0; tab < 2; ++tab)
        settings_.setValue(QStringLiteral("tab%1").arg(tab),
                           QString::fromUtf8(QJsonDocument(project::TabToJson(TabState(tab))).toJson(QJsonDocument::Compact)));
    settings_.setValue(QStringLiteral("project"), file_);
    settings_.setValue(QStringLiteral("projectTab"), projectTab_);
    settings_.endGroup();
}

void ProjectCommands::RestoreSession()
{
    settings_.beginGroup(kSession);
    for (int tab = 0; tab < 2; ++tab) {
        const QByteArray json = settings_.value(QStringLiteral("tab%1").arg(tab)).toString().toUtf8();
        const QJsonDocument document = QJsonDocument::fromJson(json);
        if (!document.isObject())
            continue;
        QString problem;
        const project::TabState state = project::TabFromJson(document.object(), problem);
        // A tab whose JSON is not an object, or that reports a problem, is skipped and keeps its
        // current state.
        if (!problem.isEmpty())
            continue;
        MethodTab& method = window_.Tab(tab);
        // A data file that has gone since is left out quietly; the orders still come back.
        if (DatabaseChoice* choice = method.Choice(); choice && !state.source.isEmpty() && QFileInfo::exists(state.source))
            choice->SetState(state.source, state.table, FieldArray(state.fields), state.noteField);
        method.SetOrderTexts({state.initials, state.finals, state.tones});
        method.SetMode(state.mode);
    }
    const QString file = settings_.value(QStringLiteral("project")).toString();
    // Any stored value other than 0 becomes 1, so projectTab_ always holds 0 or 1.
    const int projectTab = settings_.value(QStringLiteral("projectTab"), 1).toInt() == 0 ? 0 : 1;
    settings_.endGroup();
    if (!file.isEmpty()) {
        // A session project that can no longer be read is ignored quietly, and the project fields
        // keep their values; the tabs still get the session's orders.
        if (auto read = project::ReadProject(file)) {
            project_ = std::move(*read);
            file_ = file;
            projectTab_ = projectTab;
            saved_ = project_.tab;
        }
    }
}

} // namespace quvelin::ui
