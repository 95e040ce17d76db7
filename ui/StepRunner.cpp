#include "ui/StepRunner.h"

#include "db/Cancel.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <new>
#include <stdexcept>
#include <memory>

namespace quvelin::ui {

StepRunner::StepRunner(QWidget* window) : QObject(window), window_(window) {}

void StepRunner::AddStepButton(QPushButton* button)
{
    buttons_ << button;
}

void StepRunner::AddReadControl(QWidget* control)
{
    readControls_ << control;
}

void StepRunner::SetStepButtonsEnabled(bool enabled)
{
    for (const QPointer<QPushButton>& button : buttons_)
        if (button)
            button->setEnabled(enabled);
}

void StepRunner::Message(const QString& text)
{
    MessageBox::information(window_, text);
}

void StepRunner::ShowError(std::exception_ptr error) noexcept
{
    try {
        QString text;
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc&) {
            text = tr("内存不足，这一步没有完成。");
        } catch (const std::exception& e) {
            text = tr("这一步出错，没有完成：\n") + QString::fromUtf8(e.what());
        } catch (...) {
            text = tr("这一步出错，没有完成。");
        }
        Message(text);
    } catch (...) {
        // Nothing more can be said; the window goes on.
    }
}

void StepRunner::Run(const std::function<void()>& work)
{
    ++depth_;
    SetStepButtonsEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        work();
    } catch (...) {
        // Qt would end the program if this left the slot. The box is no
        // place for the wait cursor.
        QApplication::restoreOverrideCursor();
        ShowError(std::current_exception());
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    SetStepButtonsEnabled(true);
    if (--depth_ == 0)
        emit Idle();
}

void StepRunner::OffThread(const std::function<void()>& work, bool cancellable)
{
    // Outside a step (a project that connects its database) the step
    // buttons are guarded here: no step may start on the tables meanwhile.
    const bool inStep = depth_ > 0;
    ++depth_;
    if (!inStep)
        SetStepButtonsEnabled(false);
    for (const QPointer<QWidget>& control : readControls_)
        if (control)
            control->setEnabled(false);

    db::Cancellation cancellation;
    std::exception_ptr error;
    QEventLoop loop;
    cancelRead_ = [&cancellation] { cancellation.Cancel(); };

    // Shown only for a read that lasts: a quick one never flashes a dialog.
    QProgressDialog progress(tr("正在读取数据库……"), tr("取消"), 0, 0, window_);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.reset(); // not shown until the timer says so
    connect(&progress, &QProgressDialog::canceled, &progress, [&cancellation] { cancellation.Cancel(); });
    QTimer showLater;
    showLater.setSingleShot(true);
    connect(&showLater, &QTimer::timeout, &progress, [&progress] {
        progress.setRange(0, 0);
        progress.show();
    });
    if (cancellable)
        showLater.start(kProgressDelayMs);

    // A thread of Qt's own: the work may make Qt objects that start timers
    // (a rich-text document's layout), which threads Qt did not start cannot.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        {
            db::CancellationScope scope(cancellation);
            try {
                work();
            } catch (...) {
                error = std::current_exception();
            }
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    }));
    worker->start();
    // Events of user input other than the guarded controls go on: the
    // window repaints, panes scroll, the dialog's 取消 works.
    loop.exec();
    worker->wait();

    showLater.stop();
    progress.hide();
    cancelRead_ = nullptr;
    for (const QPointer<QWidget>& control : readControls_)
        if (control)
            control->setEnabled(true);
    if (!inStep)
        SetStepButtonsEnabled(true);
    if (--depth_ == 0)
        emit Idle();
    if (error)
        std::rethrow_exception(error);
}

void StepRunner::CancelRead()
{
    if (cancelRead_)
        cancelRead_();
}

} // namespace quvelin::ui
