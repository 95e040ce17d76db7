// The main window on small and scaled screens: at 1024 x 600 logical pixels
// and at the logical sizes of 1366 x 768 and 1280 x 720 at 125 %, every step
// button of both tabs lies whole inside the window and every pane keeps a
// usable size; on a large screen the regions keep their default widths and
// the result pane takes the spare. Run under QT_SCALE_FACTOR 1, 1.25 and 2.

#include "FindControl.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/Startup.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

namespace {

// The part of `widget` the user can see, in the window's coordinates.
QRect SeenPart(QWidget* widget)
{
    const QRect seen = widget->visibleRegion().boundingRect();
    return QRect(widget->mapTo(FrmMain, seen.topLeft()), seen.size());
}

} // namespace

class WindowSizesTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        quvelin::ui::MessageBox::setHook([](const QString&) {});
        QVERIFY(quvelin::ui::CreateForms(QCoreApplication::applicationDirPath().toStdU16String()));
        quvelin::ui::ShowMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(FrmMain));
        FrmMain->showNormal();
    }

    void cleanup()
    {
        quvelin::ui::DestroyForms();
        quvelin::ui::MessageBox::setHook({});
    }

    void smallScreensReachEverything_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("tab");
        for (const QSize size : {QSize(1024, 600), QSize(1093, 614), QSize(1024, 576)})
            for (int tab : {0, 1})
                QTest::addRow("%dx%d tab %d", size.width(), size.height(), tab + 1) << size << tab;
    }

    void smallScreensReachEverything()
    {
        QFETCH(QSize, size);
        QFETCH(int, tab);
        FrmMain->resize(size);
        Find<QTabWidget>("AdvPageControl1")->setCurrentIndex(tab);
        QTRY_COMPARE(FrmMain->size(), size);
        QApplication::processEvents();
        const QString suffix = tab == 0 ? QString() : QStringLiteral("2");
        const QRect window = FrmMain->rect();
        for (const char* name : {"CnnBtn", "AnalysisSYD_Btn", "ReadSortArray_Btn", "Sort_Btn", "Generation_spbBtn"}) {
            auto* button = Find<QPushButton>(name + suffix);
            const QRect inWindow(button->mapTo(FrmMain, QPoint(0, 0)), button->size());
            QVERIFY2(window.contains(inWindow), qPrintable(name + suffix));
            QCOMPARE(SeenPart(button), inWindow); // not cut off by the page's edge
            QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(button->text()),
                     qPrintable(name + suffix)); // its caption fits
        }
        // Every pane and the grid show a usable part of themselves, the mode
        // box all of itself.
        const QString grid = tab == 0 ? "DBGrid1" : "DBGrid2";
        const QString result = tab == 0 ? "RichEdit1" : "RichEdit2";
        for (const QString& name : {grid, "pxshengEdt" + suffix, "pxyunEdt" + suffix, "pxdiaoEdt" + suffix, result}) {
            const QRect seen = SeenPart(Find(name));
            QVERIFY2(seen.width() >= 140 && seen.height() >= 38,
                     qPrintable(QStringLiteral("%1 shows %2 x %3").arg(name).arg(seen.width()).arg(seen.height())));
        }
        auto* mode = Find("PXSYDcbbox" + suffix);
        QCOMPARE(SeenPart(mode).size(), mode->size());
        if (tab == 1)
            for (const char* name : {"pathEdt", "PathBtn", "biaobox", "IDbox", "ZMbox", "Shengbox", "Yunbox", "diaobox", "NoteBox"})
                QCOMPARE(SeenPart(Find(name)).size(), Find(name)->size());
    }

    // On a large screen the grid and the order panel keep their default
    // widths and the result pane takes the rest; once the user drags a
    // splitter handle, a resize keeps what the user set.
    void resultPaneTakesTheSpareWidth()
    {
        FrmMain->resize(1600, 900);
        QTRY_COMPARE(FrmMain->size(), QSize(1600, 900));
        QApplication::processEvents();
        auto* grid = Find("DBGrid1");
        auto* result = Find("RichEdit1");
        QCOMPARE(grid->width(), 543);
        QCOMPARE(Find("RzPanel4")->width(), 301);
        QCOMPARE(result->width(), 357 + (1600 - 1223));

        auto* splitter = qobject_cast<QSplitter*>(grid->parentWidget());
        QVERIFY(splitter);
        QList<int> sizes = splitter->sizes();
        sizes[0] = 400;
        sizes[2] += 143;
        splitter->setSizes(sizes);
        emit splitter->splitterMoved(400, 1);
        FrmMain->resize(1500, 900);
        QTRY_COMPARE(FrmMain->size(), QSize(1500, 900));
        QApplication::processEvents();
        QCOMPARE(grid->width(), 400);
    }
};

QTEST_MAIN(WindowSizesTest)
#include "tst_WindowSizes.moc"
