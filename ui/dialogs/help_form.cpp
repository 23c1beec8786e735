// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_form.h"

#include "help_texts.h"
#include "support/settings/install_layout.h"
#include "support/version.h"
#include "support/whole_file.h"
#include "ui/dialogs/messages.h"
#include "ui_font.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace dialogs {
namespace {

constexpr int kDesignWidth = 794;
constexpr int kDesignHeight = 538;
constexpr const char *kCannotOpenDocumentation = "Не удалось открыть описание программы";
constexpr const char *kNoViewer = "Не запустилась ни одна программа для просмотра файлов.\n"
                                  "Описание программы находится здесь:\n";

} // namespace

// Looks for README.md next to the executable, then in the installed data folder when one is known,
// then in the source folder when built with PLENIX_SOURCE_DIR. The first regular file found wins,
// and an empty string means none was found.
QString FindDocumentation()
{
    QStringList candidates = {
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("README.md")),
    };
    const std::string installed = settings::InstalledDataDir();
    if (!installed.empty())
        candidates << QDir(QString::fromStdString(installed)).filePath(QStringLiteral("README.md"));
#ifdef PLENIX_SOURCE_DIR
    candidates << QDir(QStringLiteral(PLENIX_SOURCE_DIR)).filePath(QStringLiteral("README.md"));
#endif
    for (const QString &path : candidates) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

// The default opener passes the URL to QDesktopServices, and SetUrlOpener replaces it.
// WA_QuitOnClose is off, so an open help window does not keep the program running once its other
// windows close.
THelpForm::THelpForm(Messages &messages, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_messages(messages)
    , m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Справка по программе"));
    setFont(UiFont(11));
    setAttribute(Qt::WA_QuitOnClose, false);

    E = new QPlainTextEdit(this);
    E->setObjectName(QStringLiteral("E"));
    E->setFont(UiFont(13));
    E->setReadOnly(true);
    // With the vertical bar always shown, the wrapping width stays the same whether or not the
    // text overflows.
    E->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    E->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    E->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    // The footer credit line is drawn as a link, blue and underlined; its clicks reach Panel1Click
    // through the event filter installed at the end of the constructor.
    Panel1 = new QLabel(QStringLiteral("Plenix3D — описание программы (README.md)"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kFooterHeight);
    Panel1->setAlignment(Qt::AlignCenter);
    QFont credit = UiFont(11);
    credit.setUnderline(true);
    Panel1->setFont(credit);
    QPalette creditColors = Panel1->palette();
    creditColors.setColor(QPalette::WindowText, Qt::blue);
    Panel1->setPalette(creditColors);
    Panel1->setCursor(Qt::PointingHandCursor);
    Panel1->setToolTip(QStringLiteral("Открыть описание программы Plenix3D"));

    // The version label sits over the left end of the credit line. As a child it would take over
    // the underlined font and the blue text, so both are set back, and the arrow cursor marks it
    // as not clickable.
    Label1 =
        new QLabel(QStringLiteral("Версия ") + QString::fromLatin1(support::kReleaseName), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont plain = UiFont(11);
    plain.setUnderline(false); // not taken over from the credit line around it
    Label1->setFont(plain);
    QPalette versionColors = Label1->palette();
    versionColors.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(versionColors);
    Label1->setCursor(Qt::ArrowCursor);
    Label1->move(2, 0);
    Label1->resize(Label1->sizeHint().width(), kFooterHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(E, 1);
    layout->addWidget(Panel1);

    // The client area is sized first; SetFrameSize then makes the outer frame kWidth by
    // kDesignHeight and keeps it on the screen.
    resize(kDesignWidth, kDesignHeight);
    SetFrameSize(kWidth, kDesignHeight);

    Panel1->installEventFilter(this);
}

// Chooses the text by kind, keeps the current frame width and sets the height for that kind; raise
// and activateWindow bring an already open window to the front.
void THelpForm::ShowHelp(HelpKind which)
{
    const bool view = which == HelpKind::View3D;
    E->setPlainText(QString::fromUtf8(view ? ViewHelpText : ProgramHelpText));
    SetFrameSize(frameGeometry().width(), view ? kViewHeight : kProgramHeight);
    show();
    raise();
    activateWindow();
}

void THelpForm::SetUrlOpener(std::function<bool(const QUrl &)> opener)
{
    m_openUrl = std::move(opener);
}

void THelpForm::keyPressEvent(QKeyEvent *event)
{
    // A key press, not a shortcut of its own: the main window's Esc action answers
    // in every window of the program, and two shortcuts on one key fire neither.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A click counts on release of the left button inside the panel, so a press dragged out and
// released elsewhere does nothing. A release over the version label goes on to the base class, and
// a handled click is consumed.
bool THelpForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel1 && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            Panel1->rect().contains(mouse->position().toPoint()) &&
            !Label1->geometry().contains(mouse->position().toPoint())) {
            Panel1Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A missing README.md gets the can't-read-file warning. A file that exists but that no program
// opened gets a warning showing its path with the platform's separators.
void THelpForm::Panel1Click()
{
    const QString path = FindDocumentation();
    if (path.isEmpty()) {
        m_messages.Show(dialogs::MessageIcon::Warning, dialogs::MessageButtons::Ok,
                        support::kCannotReadFile, "README.md");
        return;
    }
    // The file is there; what failed is starting a program that shows it.
    if (!m_openUrl(QUrl::fromLocalFile(path)))
        m_messages.Show(dialogs::MessageIcon::Warning, dialogs::MessageButtons::Ok,
                        kCannotOpenDocumentation,
                        kNoViewer + QDir::toNativeSeparators(path).toStdString());
}

// Treats width and height as the outer frame's size. The frame's extra size is subtracted to get
// the client size, which is then bounded by the available screen less the frame and kept at least
// 100 x 60.
void THelpForm::SetFrameSize(int width, int height)
{
    if (!windowHandle())
        (void)winId(); // the window system tells the frame of an existing window
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    QSize client(width - frameExtra.width(), height - frameExtra.height());
    // Never taller or wider than the screen; a window pushed past its bottom or
    // right edge comes back up.
    const QRect available = screen()->availableGeometry();
    client = client.boundedTo(available.size() - frameExtra).expandedTo(QSize(100, 60));
    resize(client);
    QRect frame = frameGeometry();
    // A window that is neither shown nor moved keeps its position. Otherwise a frame past the
    // bottom moves up: top 700 and height 538 in an area ending at 1079 gives bottom 1237, so it
    // moves to bottom 1079 and top 542. Top and left are then kept no smaller than the area's, so
    // they win when opposite edges are both out.
    if (isVisible() || testAttribute(Qt::WA_Moved)) {
        if (frame.bottom() > available.bottom())
            frame.moveBottom(available.bottom());
        if (frame.right() > available.right())
            frame.moveRight(available.right());
        frame.moveTopLeft(QPoint(std::max(frame.left(), available.left()),
                                 std::max(frame.top(), available.top())));
        move(frame.topLeft());
    }
}

} // namespace dialogs
