#pragma once
// The busy cursor while a check or a listing of a large load runs on the
// window's thread; restored however the scope ends.

#include <QGuiApplication>

namespace quvelin::ui {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace quvelin::ui
