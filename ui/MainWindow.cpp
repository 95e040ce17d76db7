#include "ui/MainWindow.h"

#include "ui/AboutWindow.h"
#include "ui/ExportCommands.h"
#include "ui/CheckCommands.h"
#include "ui/Fonts.h"
#include "ui/MethodTab.h"
#include "ui/PaneCommands.h"
#include "ui/ProjectCommands.h"
#include "ui/StepRunner.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>

using namespace quvelin;
using namespace quvelin::ui;

TFrmMain* FrmMain = nullptr;

namespace {

const QString kStyle = QStringLiteral(
    "QTabBar::tab { width: 156px; height: 27px; padding: 0; margin-right: 2px;" /* 160 x 28 with border and gap */
    "  background: #e4e8ec; border: 1px solid #b8c0c8; border-bottom: none;"
    "  border-top-left-radius: 4px; border-top-right-radius: 4px; color: #303840; }"
    "QTabBar::tab:selected { background: #f7f8f4; color: #102030; }"
    "QTabWidget::pane { border: 1px solid #b8c0c8; background: #f7f8f4; }"
    "QScrollArea, QScrollArea > QWidget > QWidget { background: #f7f8f4; }"
    "QFrame#RzPanel1, QFrame#RzPanel2 { background: #f7f8f4; }"
    "QFrame#RzPanel3, QFrame#RzPanel4 { background: #eef1ea; border: 1px solid #d0d6cc; border-radius: 3px; }"
    "QGroupBox { border: 1px solid #c4cbc0; border-radius: 4px; margin-top: 8px; background: #eef1ea; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #38506a; }"
    "QPushButton { background: #fbfcfa; border: 1px solid #9aa8b4; border-radius: 4px; padding: 0 10px; color: #1c2c3c; }"
    "QPushButton:hover { background: #e3edf6; }"
    "QPushButton:pressed { background: #cfdeec; }"
    /* A guarded button must look it: greyed face and text, not only a lighter border. */
    "QPushButton:disabled { background: #e6e8ea; color: #a0a6ac; border-color: #c8ced4; }"
    "QPlainTextEdit, QTableView, #RichEdit1, #RichEdit2 { background: #ffffff; border: 1px solid #b8c0c8; }");

} // namespace

TFrmMain::TFrmMain(const db::Connection& defaultConnection, const QString& programFolder, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(tr("Quvelin主窗口"));
    setFont(WindowFont());

    runner_ = new StepRunner(this);
    commands_ = new PaneCommands(this);

    QMenuBar* MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    helpMei = MainMenu1->addMenu(tr("帮助"));
    helpMei->setObjectName(QStringLiteral("helpMei"));
    QAction* aboutMei = helpMei->addAction(tr("作者及相关介绍"));
    settings_ = new QSettings(this);
    projects_ = new ProjectCommands(*this, *settings_, programFolder + QStringLiteral("/fangyan.mdb"));
    fileMei = new QMenu(tr("文件"), this);
    fileMei->setObjectName(QStringLiteral("fileMei"));
    AddMenu(fileMei);
    projects_->AddTo(fileMei);
    exports_ = new ExportCommands(*this, programFolder + QStringLiteral("/fangyan.mdb"));
    exports_->AddTo(fileMei);
    aboutMei->setObjectName(QStringLiteral("aboutMei"));
    connect(aboutMei, &QAction::triggered, this, &TFrmMain::aboutMeiClick);

    AdvPageControl1 = new QTabWidget(this);
    AdvPageControl1->setObjectName(QStringLiteral("AdvPageControl1"));
    AdvPageControl1->tabBar()->setCursor(Qt::PointingHandCursor);
    AdvPageControl1->tabBar()->setExpanding(false);
    setCentralWidget(AdvPageControl1);
    const MethodTabDescription descriptions[] = {MethodOneTab(), MethodTwoTab()};
    for (int i = 0; i < 2; ++i) {
        tabs_[i] = new MethodTab(descriptions[i], defaultConnection, *runner_, *commands_, programFolder);
        AdvPageControl1->addTab(tabs_[i], descriptions[i].caption);
    }
    new CheckCommands(*this); // the menu 工具, after 文件

    // Set once every control is in place: a control polished by the style
    // sheet before it has its parent keeps the application's font instead
    // of inheriting the window's.
    setStyleSheet(kStyle);

    // No command of the menus (a project opened, a check) may start while a
    // step works on the working tables off the GUI thread.
    runner_->AddReadControl(MainMenu1);
    connect(runner_, &StepRunner::Idle, this, [this] {
        if (closeWhenIdle_)
            close();
    });
    FormCreate();
}

TFrmMain::~TFrmMain() = default;

MethodTab& TFrmMain::Tab(int index) const
{
    return *tabs_[index == 0 ? 0 : 1];
}

void TFrmMain::AddMenu(QMenu* menu)
{
    menuBar()->insertMenu(helpMei->menuAction(), menu);
}

void TFrmMain::FormCreate()
{
    // Restored, the window stands centred with a 1223 x 680 client area; the
    // menu bar lies outside that area, above it.
    resize(1223, 680 + menuBar()->sizeHint().height());
    if (const QScreen* screen = this->screen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    setWindowState(Qt::WindowMaximized);
    AdvPageControl1->setCurrentIndex(0);
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // A step under way holds the working tables and this window's controls:
    // its read is cancelled and the window closes once the step has ended.
    if (runner_->Busy()) {
        closeWhenIdle_ = true;
        runner_->CancelRead();
        event->ignore();
        return;
    }
    // Orders arranged but not saved in a project: 保存 / 不保存 / 取消.
    if (!projects_->MayClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TFrmMain::aboutMeiClick()
{
    // The one About window: found among the application's windows by its
    // exact class, created only if there is none.
    TFrmsm* form = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->metaObject() == &TFrmsm::staticMetaObject) {
            form = static_cast<TFrmsm*>(widget);
            break;
        }
    }
    if (!form)
        form = new TFrmsm(this);
    Frmsm = form;
    if (form->isMinimized()) {
        form->showNormal();
        form->activateWindow();
    } else if (!form->isVisible()) {
        form->CentreOnScreen();
        form->show();
    }
    form->raise();
    form->activateWindow();
}
