#pragma once
// The language of the interface. The program's texts are written in Chinese;
// an English translation is chosen when the system asks for another
// language, so that dialectologists outside China can use it.

class QCoreApplication;
class QLocale;

namespace quvelin::ui {

// True when `locale` asks for the English texts: a language other than
// Chinese. The C and POSIX locales keep the Chinese texts.
bool WantsEnglish(const QLocale& locale);

// Installs the program's English texts when the system locale wants them,
// and Qt's own texts (the OK button, the file and font dialogs) in the same
// language. Missing translation files leave the texts as they are.
void InstallTranslations(QCoreApplication& app);

} // namespace quvelin::ui
