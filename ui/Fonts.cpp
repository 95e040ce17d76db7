/*
 * Builds the program's fonts as family lists: a named face followed by fallback faces. Qt tries
 * the families in order for each character, so a missing face or glyph falls through to the next
 * family in the list.
 */
#include "ui/Fonts.h"

namespace quvelin::ui {

QStringList FamiliesFor(const QString& family)
{
    // The requested family always comes first.
    QStringList families{family};
    for (const char* fallback : {"Noto Serif CJK SC", "Noto Sans CJK SC", "WenQuanYi Zen Hei", "WenQuanYi Micro Hei",
                                 "HanaMinB"}) {
        // A fallback equal to the requested family is skipped, so no name appears twice:
        // FamiliesFor("Noto Sans CJK SC") lists that face once, followed by the other four.
        if (family != QLatin1String(fallback))
            families << QString::fromLatin1(fallback);
    }
    return families;
}

QFont WindowFont()
{
    QFont font;
    // Tahoma is a sans face, so the sans CJK face stands in for it first.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("HanaMinB")});
    // Set in points, unlike the other two fonts, which are set in pixels and so keep their pixel
    // size at any screen resolution.
    font.setPointSize(8);
    return font;
}

QFont PaneFont()
{
    QFont font;
    font.setFamilies(FamiliesFor(QStringLiteral("宋体")));
    font.setPixelSize(16);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

QFont AboutFont()
{
    QFont font;
    font.setFamilies(FamiliesFor(QStringLiteral("华文隶书")));
    font.setPixelSize(24);
    return font;
}

} // namespace quvelin::ui
