#pragma once
// The step protocol of the window: the busy guard over the step buttons, the
// step's work with anything it throws caught and shown, the step's messages,
// and reads of a database run on a worker thread while the window stays
// live, with a progress dialog that can cancel them.

#include <QList>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>

class QPushButton;
class QWidget;

namespace quvelin::ui {

class StepRunner : public QObject {
    Q_OBJECT
public:
    // `window` parents the message boxes and the progress dialog.
    explicit StepRunner(QWidget* window);

    // The buttons of the busy guard, in the order they are switched.
    void AddStepButton(QPushButton* button);
    // Controls that take no part in the guard but must not start a read of
    // their own while one runs (the database choice).
    void AddReadControl(QWidget* control);

    // The busy guard: every step button to `enabled`, nothing else.
    void SetStepButtonsEnabled(bool enabled);

    // Runs one step: guard on, wait cursor, `work`, guard off. Anything
    // `work` throws is shown in a box and ends only the step. The buttons are
    // usable again afterwards whatever happened.
    void Run(const std::function<void()>& work);

    // Runs `read` on a worker thread, inside a cancellation scope, and
    // returns when it has finished; meanwhile the GUI thread handles events.
    // After about half a second a progress dialog offers 取消, which kills the
    // reader (the read then fails as cancelled). Rethrows what `read` threw.
    // The step buttons and the read controls are off meanwhile, also when no
    // step runs (a project that connects its database). Call it from the GUI
    // thread only; `read` must touch no widget.
    void Read(const std::function<void()>& read) { OffThread(read, true); }

    // Runs `work` (a step's computation on the working tables) on a worker
    // thread as Read does, without the progress dialog: the window repaints
    // while a large sort runs. Same rules as Read.
    void Compute(const std::function<void()>& work) { OffThread(work, false); }

    bool Busy() const { return depth_ > 0; }
    // Cancels the read under way, if any.
    void CancelRead();

    void Message(const QString& text);
    void ShowError(std::exception_ptr error) noexcept;

    // How long Read waits before it shows the progress dialog.
    static constexpr int kProgressDelayMs = 500;

signals:
    // The last step or read under way has ended.
    void Idle();

private:
    void OffThread(const std::function<void()>& work, bool cancellable);

    QWidget* window_;
    QList<QPointer<QPushButton>> buttons_;
    QList<QPointer<QWidget>> readControls_;
    int depth_ = 0;
    std::function<void()> cancelRead_;
};

} // namespace quvelin::ui
