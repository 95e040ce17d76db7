#pragma once
// The program's two typefaces. Neither named face exists on Linux, so each
// is followed by the CJK faces of Debian's fonts-noto-cjk (and WenQuanYi),
// which also carry the IPA symbols of the readings, and last by HanaMinB of
// fonts-hanazono, the one face with the ideographs beyond the Basic
// Multilingual Plane (𠮶 and its kind), which the Noto faces lack.

#include <QFont>
#include <QString>
#include <QStringList>

namespace quvelin::ui {

// The window's font: "Tahoma" at 8 points (11 pixels at 96 dpi).
QFont WindowFont();

// The panes' and grid cells' font: "宋体" at 16 pixels, regular.
QFont PaneFont();

// The About window's label font: "华文隶书" at 24 pixels.
QFont AboutFont();

// `family` first, then the CJK fallbacks.
QStringList FamiliesFor(const QString& family);

} // namespace quvelin::ui
