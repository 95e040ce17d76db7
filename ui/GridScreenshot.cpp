// Takes a picture of the 声韵调配合表 window on the demo database, with the
// orders as step 2 finds them, for the documentation:
//
//   quvelin-grid-screenshot <output.png>

#include "core/Steps.h"
#include "db/Load.h"
#include "db/Provider.h"
#include "ui/GridWindow.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Exits with 2 when the output path is missing and with 1 on any later failure.
    if (argc < 2) {
        std::fprintf(stderr, "usage: quvelin-grid-screenshot <output.png>\n");
        return 2;
    }
    using namespace quvelin;
    db::SetProgramFolder(QCoreApplication::applicationDirPath().toStdU16String());
    db::Connection connection;
    // The demo database is expected beside the executable, as fangyan.mdb.
    const auto file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fangyan.mdb"));
    if (!db::ConnectChosenDatabase(connection, file.toStdString()).ok())
        return 1;
    WorkingTables tables;
    db::Query query(connection);
    if (!db::LoadRecords(query, db::MethodOneSpec(), db::GridColumns::ChosenFields, tables).ok())
        return 1;
    auto analysed = AnalyseStep(tables);
    const auto* inventory = std::get_if<InventoryTexts>(&analysed);
    // AnalyseStep returns a variant; any alternative other than InventoryTexts ends the run with
    // 1.
    if (!inventory)
        return 1;
    // The sort orders are taken from the inventory the analysis found.
    ReadSortOrders(tables, inventory->sheng, inventory->yun, inventory->diao);
    ui::GridWindow window(tables);
    window.resize(1200, 720);
    window.show();
    // Lets the shown window lay out and paint before grab takes its picture.
    QCoreApplication::processEvents();
    // The exit status is 0 only when the PNG was saved.
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
