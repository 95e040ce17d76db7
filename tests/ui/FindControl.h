#pragma once
// The main window's control of this objectName; a test without it cannot go
// on, so a missing one ends the test program with its name.

#include "ui/MainWindow.h"

#include <QString>

template <class T = QWidget>
T* Find(const QString& name)
{
    T* widget = FrmMain->findChild<T*>(name);
    if (!widget)
        qFatal("no control named %s", qPrintable(name));
    return widget;
}
