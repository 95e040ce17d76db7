// quvelin-cli and the window give the same texts: method one's tab driven
// through its five steps on the demo database in every mode, and the
// command line run on the same file with the same orders.

#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/MethodTab.h"
#include "ui/Startup.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace quvelin;

class CliMatchesWindowTest : public QObject {
    Q_OBJECT

    QString ProgramFolder() const { return QCoreApplication::applicationDirPath(); }

    static void Click(const char* button) { FrmMain->findChild<QPushButton*>(QLatin1String(button))->click(); }
    static QString Pane(const char* name)
    {
        return FrmMain->findChild<QWidget*>(QLatin1String(name))->property("plainText").toString();
    }

    QString Cli(const QStringList& arguments)
    {
        QProcess cli;
        cli.start(ProgramFolder() + QStringLiteral("/quvelin-cli"), arguments);
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0)
            return QStringLiteral("failed: ") + QString::fromUtf8(cli.readAllStandardError());
        return QString::fromUtf8(cli.readAllStandardOutput());
    }

private slots:
    void everyModeGivesTheWindowsText()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ui::MessageBox::setHook([](const QString&) {});
        QVERIFY(ui::CreateForms(ProgramFolder().toStdU16String()));
        ui::ShowMainWindow();
        ui::MethodTab& tab = FrmMain->Tab(0);
        Click("CnnBtn");
        Click("AnalysisSYD_Btn");

        // The inventory as step 2 found it, each list turned round so that
        // the order is the user's and not the data's.
        std::array<QString, 3> orders = tab.OrderTexts();
        for (QString& text : orders) {
            QStringList items = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            std::reverse(items.begin(), items.end());
            text = items.join(QLatin1Char(' '));
        }
        QVERIFY(!orders[1].isEmpty());
        tab.SetOrderTexts(orders);
        const QString ordersFile = dir.filePath(QStringLiteral("orders.txt"));
        QFile file(ordersFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((orders[0] + '\n' + orders[1] + '\n' + orders[2] + '\n').toUtf8());
        file.close();

        const QString database = ProgramFolder() + QStringLiteral("/fangyan.mdb");
        for (int mode = 0; mode < 6; ++mode) {
            tab.SetMode(mode);
            Click("ReadSortArray_Btn");
            Click("Sort_Btn");
            const QString sorted = Pane("RichEdit1");
            QVERIFY(sorted.count(QLatin1Char('\n')) > 100);
            QCOMPARE(Cli({"sorted", database, "--orders", ordersFile, "--mode", QString::number(mode)}), sorted + '\n');
            Click("Generation_spbBtn");
            const QString vertical = Pane("RichEdit1");
            QCOMPARE(Cli({"syllabary", database, "--orders", ordersFile, "--mode", QString::number(mode)}),
                     vertical + '\n');
        }
        ui::DestroyForms();
        ui::MessageBox::setHook({});
    }
};

QTEST_MAIN(CliMatchesWindowTest)
#include "tst_CliMatchesWindow.moc"
