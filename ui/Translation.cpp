/*
 * Picks the interface language from the system locale and installs the matching translators.
 * Non-Chinese locales get the program's English texts from the resources plus Qt's English texts.
 * Chinese and C locales keep the program's Chinese source texts and only get Qt's Chinese texts.
 * Each translator is owned by the application and is deleted when its file cannot be loaded.
 */
#include "ui/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace quvelin::ui {

namespace {

// Classes of the program's namespace ask for their texts under their full
// name ("quvelin::ui::MethodTab"); the translation file names them without
// it, as lupdate writes them.
class ProgramTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        // A null result means no entry under the full context. The lookup is retried with the part
        // after the last colon, so "quvelin::ui::MethodTab" is found as "MethodTab".
        if (text.isNull() && context) {
            if (const char* last = std::strrchr(context, ':'))
                text = QTranslator::translate(last + 1, source, disambiguation, n);
        }
        return text;
    }
};

void Install(QCoreApplication& app, const QString& file, const QString& folder)
{
    auto* translator = new ProgramTranslator(&app);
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
