// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: a non-modal window showing either the help on the whole
// program or the help on the 3-D view. Created once, shown again on every request;
// closing it or pressing Escape only hides it. The footer opens the program's
// description with the desktop's viewer, and says where the file is when no
// viewer starts.
#pragma once

#include "ui/dialogs/messages.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace dialogs {

enum class HelpKind
{
    Program,
    View3D,
};

// The project's own documentation (README.md) next to the executable, else in
// the installed data folder, else in the source tree the program was built
// from; empty when none exists.
QString FindDocumentation();

class THelpForm : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int kWidth = 754;         // window width set after creation
    static constexpr int kProgramHeight = 735; // window height with the program help
    static constexpr int kViewHeight = 310;    // window height with the 3-D help
    static constexpr int kFooterHeight = 14;

    // Messages (no documentation to open) go to `messages`, which outlives the window.
    explicit THelpForm(Messages &messages, QWidget *parent = nullptr);

    // Puts the chosen text in, sets the height for it (the width stays as the user
    // left it), shows the window and brings it to the front.
    void ShowHelp(HelpKind which);

    // How the footer opens the documentation; the desktop's handler by default.
    void SetUrlOpener(std::function<bool(const QUrl &)> opener);

    // --- controls --------------------------------------------------------------
    QPlainTextEdit *E = nullptr; // the help text, read only
    QLabel *Panel1 = nullptr;    // footer with the credit line, opens the documentation
    QLabel *Label1 = nullptr;    // "Версия 1.0" on the left of the footer

  protected:
    // Escape hides the window.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void Panel1Click();
    // Sizes the window so that its frame is width x height (as far as the window
    // system has told the frame), within the screen it is on.
    void SetFrameSize(int width, int height);

    Messages &m_messages;
    std::function<bool(const QUrl &)> m_openUrl;
};

} // namespace dialogs
