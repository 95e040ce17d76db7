#pragma once
// The About window: who made the program, what it is for and what it
// stands on. One instance, hidden until the help menu shows it; a tool
// window of the main window, so it stays above it, and Escape closes it.

#include <QWidget>

class QFrame;
class QLabel;

class TFrmsm : public QWidget {
    Q_OBJECT
public:
    explicit TFrmsm(QWidget* owner = nullptr);

    QFrame* AdvPanel1;
    QLabel* Label1;

    // Places the window in the middle of the screen it is on.
    void CentreOnScreen();
};

extern TFrmsm* Frmsm;
