// SPDX-License-Identifier: GPL-3.0-or-later
// A long export on a thread of its own, so that the windows go on answering:
// the solutions are copied on the window's thread (the user may edit, browse or
// solve again meanwhile), a writer fills the file from the copy on the export's
// thread, and a progress dialog with "Отмена" appears once the export has taken
// longer than a moment. A stopped export leaves no file and an old file of
// that name as it was (the writers replace their target only at the end).
#pragma once

#include "export/solution_list.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class QTimer;
class QWidget;

namespace ui {

// Writes the list to the file; false on failure with the errno in *error, 0
// when the list said to stop.
using WriteSolutions =
    std::function<bool(const exports::SolutionList &list, const std::string &file, int *error)>;

class TExportRun : public QObject
{
    Q_OBJECT

  public:
    // The progress dialog appears after this long; shorter exports show none.
    static constexpr int kShowAfterMs = 300;

    // Copies the list and starts writing `file`. The dialog is a child of
    // parent. `step`, when given, is called on the export's thread before each
    // solution with the number written; tests hold an export there.
    TExportRun(const exports::SolutionList &list, std::string file, WriteSolutions write,
               QWidget *parent, std::function<void(int written)> step = {});
    // Stops the writer and waits for it; the file is then not written.
    ~TExportRun() override;
    TExportRun(const TExportRun &) = delete;
    TExportRun &operator=(const TExportRun &) = delete;

    // Tells the writer to stop; `finished` follows with cancelled set.
    void Cancel();
    const std::string &File() const { return m_file; }
    // The progress dialog ("exportProgress"), hidden until kShowAfterMs passed.
    QProgressDialog *Dialog() const { return m_dialog.data(); }

  signals:
    // On the window's thread, once, after the writer ended.
    void finished(bool written, bool cancelled, int error);

  private:
    void ShowProgress();
    void WriterEnded(bool written, int error);

    std::string m_file;
    std::unique_ptr<exports::SolutionsCopy> m_copy;
    std::atomic<int> m_written{0};     // solutions written, for the dialog
    std::atomic<bool> m_cancel{false}; // the writer stops at the next solution
    QPointer<QProgressDialog> m_dialog;
    QTimer *m_tick = nullptr; // moves the dialog's bar
    std::thread m_thread;
};

} // namespace ui
