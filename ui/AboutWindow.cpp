/*
 * Builds the About window in code: a fixed 665×310 tool window holding one coloured panel with a
 * single word-wrapped label, laid out edge to edge. The global Frmsm holds the one instance once
 * something assigns it, and CentreOnScreen can be called before showing to place the window over
 * the free area of its current screen.
 */
#include "ui/AboutWindow.h"

#include "ui/Fonts.h"

#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

// Null until the program creates the window and assigns it; nothing in this file sets it.
TFrmsm* Frmsm = nullptr;

TFrmsm::TFrmsm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Frmsm"));
    setWindowTitle(tr("作者及软件相关介绍"));
    setFixedSize(665, 310);
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // With no delete-on-close attribute set, Escape only hides the window, so the single instance
    // can be shown again.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    AdvPanel1 = new QFrame(this);
    AdvPanel1->setObjectName(QStringLiteral("AdvPanel1"));
    AdvPanel1->setStyleSheet(QStringLiteral("QFrame#AdvPanel1 { background-color: #DFDFC1; }"));

    Label1 = new QLabel(AdvPanel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setFont(quvelin::ui::AboutFont());
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->setMargin(12);
    Label1->setStyleSheet(QStringLiteral("QLabel#Label1 { color: #000000; background-color: #C0C0C0; }"));
    Label1->setText(tr(
        "Quvelin：方言调查的同音字汇自动生成工具。"
        "从 Access 字音库读出字目及其声、韵、调，归纳声韵调系统，"
        "按调查者排定的顺序排出同音字汇与竖排表。"
        "本程序以 Qt 6 构建界面，以 mdbtools 读取 .mdb 数据库。"
        "示例数据库 fangyan.mdb（粤语）与 putonghua.mdb（普通话）的读音"
        "取自 Unicode 联合会的 Unihan 数据库，仅作演示与练习之用。"
        "谨向以上开源项目与数据的作者致谢。"));

    auto* panelLayout = new QVBoxLayout(AdvPanel1);
    panelLayout->setContentsMargins(6, 6, 6, 6);
    panelLayout->addWidget(Label1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(AdvPanel1);
}

void TFrmsm::CentreOnScreen()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    // The frame geometry includes the title bar, so the whole window is centred, not just its
    // client area; availableGeometry leaves out areas the desktop reserves, such as a taskbar.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
