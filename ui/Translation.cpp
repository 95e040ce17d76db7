#include "ui/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quvelin::ui {

namespace {

void Install(QCoreApplication& app, const QString& file, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(file, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

bool WantsEnglish(const QLocale& locale)
{
    return locale.language() != QLocale::Chinese && locale.language() != QLocale::C;
}

void InstallTranslations(QCoreApplication& app)
{
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (WantsEnglish(QLocale::system())) {
        Install(app, QStringLiteral("quvelin_en"), QStringLiteral(":/i18n"));
        Install(app, QStringLiteral("qtbase_en"), qtFolder);
    } else {
        Install(app, QStringLiteral("qtbase_zh_CN"), qtFolder);
    }
}

} // namespace quvelin::ui
