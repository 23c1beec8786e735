// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/export/export_run.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

namespace ui {
namespace {

// Period of the timer that moves the dialog's bar from the count the writer stores; the writer
// itself never touches the dialog.
constexpr int kTickMs = 100;

} // namespace

TExportRun::TExportRun(const exports::SolutionList &list, std::string file, WriteSolutions write,
                       QWidget *parent, std::function<void(int written)> step)
    : m_file(std::move(file))
    , m_copy(std::make_unique<exports::SolutionsCopy>(list))
{
    const QString name = QFileInfo(QString::fromStdString(m_file)).fileName();
    // The range 0..list.count is the same scale as the number that proceed stores in m_written, so
    // ShowProgress can pass that number straight to setValue.
    m_dialog = new QProgressDialog(QString::fromUtf8("Сохраняется файл «%1»…").arg(name),
                                   QString::fromUtf8("Отмена"), 0, list.count, parent);
    m_dialog->setObjectName(QStringLiteral("exportProgress"));
    m_dialog->setWindowTitle(QString::fromUtf8("Экспорт…"));
    // The windows keep answering while the file is written.
    m_dialog->setWindowModality(Qt::NonModal);
    // With auto reset and auto close off, reaching the maximum neither resets nor hides the
    // dialog; only WriterEnded hides it.
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setMinimumDuration(kShowAfterMs);
    m_dialog->setValue(0);
    connect(m_dialog, &QProgressDialog::canceled, this, &TExportRun::Cancel);
    m_tick = new QTimer(this);
    connect(m_tick, &QTimer::timeout, this, &TExportRun::ShowProgress);
    m_tick->start(kTickMs);

    // The writer works from the list of m_copy, which this object owns, so edits made on the
    // window's thread meanwhile do not reach it.
    exports::SolutionList copied = m_copy->List();
    // Runs on the writer's thread, so it only touches atomics and `step`; returning false tells
    // the writer to stop at this solution.
    copied.proceed = [this, step = std::move(step)](int written) {
        m_written.store(written, std::memory_order_relaxed);
        if (step)
            step(written);
        return !m_cancel.load();
    };
    m_thread = std::thread([this, copied = std::move(copied), write = std::move(write)] {
        int error = 0;
        const bool written = write(copied, m_file, &error);
        // Queued, so WriterEnded runs on this object's thread, where the timer and dialog live,
        // and `finished` is emitted there.
        QMetaObject::invokeMethod(
            this, [this, written, error] { WriterEnded(written, error); }, Qt::QueuedConnection);
    });
}

TExportRun::~TExportRun()
{
    // Raised before the join, so the writer's next proceed call returns false and the join does
    // not wait for the whole file.
    m_cancel.store(true);
    if (m_thread.joinable())
        m_thread.join();
    // The dialog's parent is `parent`, not this object, so it is deleted here; the QPointer is
    // null if the parent already deleted it, and deleting null does nothing.
    delete m_dialog.data();
}

void TExportRun::Cancel()
{
    // Only the flag is set here; the writer sees it at its next proceed call, and `finished` comes
    // later from WriterEnded.
    m_cancel.store(true);
    if (m_dialog)
        m_dialog->setLabelText(QString::fromUtf8("Экспорт прерывается…"));
}

void TExportRun::ShowProgress()
{
    // Once the user has pressed the dialog's cancel button, the bar is not moved any further.
    if (m_dialog && !m_dialog->wasCanceled())
        m_dialog->setValue(m_written.load(std::memory_order_relaxed));
}

void TExportRun::WriterEnded(bool written, int error)
{
    m_thread.join();
    m_tick->stop();
    if (m_dialog)
        m_dialog->hide();
    // cancelled is set only when the write failed and the flag was raised; a write that completed
    // despite a late Cancel reports written.
    emit finished(written, !written && m_cancel.load(), error);
}

} // namespace ui
