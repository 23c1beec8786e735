// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows wired as the program wires them, driven through the
// program's own end: closing the main window ends the application's event
// loop, which closes every other window, and the shutdown then writes the
// settings. Also the keys that several windows answer: F1 and Esc.
#include "form_fixture.h"
#include "support/settings/ini_file.h"
#include "test_suites.h"
#include "ui/dialogs/help_form.h"
#include "ui/dialogs/help_texts.h"
#include "ui/main/program_windows.h"
#include "ui/view3d/d3_form.h"
#include "ui/view3d/view_button.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

using namespace testing_support;

namespace {

// Ends the program as the user does: the main window is closed while the
// application's event loop runs. True when the loop ended by itself.
bool EndProgram(QWidget &mainWindow)
{
    QTimer::singleShot(0, &mainWindow, [&mainWindow] { mainWindow.close(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
    guard.start(30000);
    QApplication::exec();
    return guard.isActive();
}

void Activate(QWidget &w)
{
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

class ProgramTest : public QObject
{
    Q_OBJECT

  private slots:
    void init() { m_dir = std::make_unique<TempDir>(); }
    void cleanup() { m_dir.reset(); }

    // The 3-D window open at the end of the program is open again at the next
    // start; only closing it by itself before closes it for the next start.
    void the3DWindowAtTheEnd_data()
    {
        QTest::addColumn<bool>("closedByTheUser");
        QTest::newRow("open when the program ends") << false;
        QTest::newRow("closed by the user before") << true;
    }
    void the3DWindowAtTheEnd()
    {
        QFETCH(bool, closedByTheUser);
        {
            ui::ProgramWindows w(Options(), m_messages);
            w.Show();
            QVERIFY(QTest::qWaitForWindowExposed(&w.Main()));
            Click(Widget<SpeedButton>(w.Main(), "Is3DBt"));
            QVERIFY(w.View3D().isVisible());
            if (closedByTheUser) {
                QVERIFY(w.View3D().close());
                QVERIFY(!Widget<SpeedButton>(w.Main(), "Is3DBt").isChecked());
            }
            QVERIFY(EndProgram(w.Main()));
            QVERIFY(!w.Main().isVisible());
            QVERIFY(!w.View3D().isVisible());
        }
        const settings::IniFile written(m_dir->File("Plenix3D.ini"));
        QCOMPARE(written.ReadString("Opt", "Is3D", "?"), std::string(closedByTheUser ? "0" : "1"));
        QVERIFY(written.Find("0", "WinPosition").has_value());
        QVERIFY(written.Find("3D", "WinPosition").has_value());

        ui::ProgramWindows again(Options(), m_messages);
        again.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&again.Main()));
        QCOMPARE(Widget<SpeedButton>(again.Main(), "Is3DBt").isChecked(), !closedByTheUser);
        QCOMPARE(again.View3D().isVisible(), !closedByTheUser);
    }

    // Where each window stood while it was shown is what the end of the program
    // stores, also for a 3-D window the user had closed before.
    void placementsAtTheEnd()
    {
        std::string mainStored, viewStored;
        {
            ui::ProgramWindows w(Options(), m_messages);
            w.Show();
            QVERIFY(QTest::qWaitForWindowExposed(&w.Main()));
            w.Main().move(140, 120);
            Click(Widget<SpeedButton>(w.Main(), "Is3DBt"));
            QVERIFY(QTest::qWaitForWindowExposed(&w.View3D()));
            w.View3D().move(700, 90);
            // The main window's stored size is that of its area below the menu bar.
            mainStored = settings::PlacementText(w.Main(), w.Main().MenuBarHeight());
            viewStored = settings::PlacementText(w.View3D());
            QVERIFY(w.View3D().close());
            QVERIFY(EndProgram(w.Main()));
            // Some window systems report a hidden window elsewhere.
            w.Main().move(0, 0);
            w.View3D().move(0, 0);
            QVERIFY(settings::PlacementText(w.Main(), w.Main().MenuBarHeight()) != mainStored);
            QVERIFY(settings::PlacementText(w.View3D()) != viewStored);
        }
        const settings::IniFile written(m_dir->File("Plenix3D.ini"));
        QCOMPARE(written.ReadString("0", "WinPosition", "?"), mainStored);
        QCOMPARE(written.ReadString("3D", "WinPosition", "?"), viewStored);
    }

    // Esc hides the help window from the help window itself, from the main
    // window and from the 3-D window, which stays open.
    void escapeHidesTheHelp()
    {
        ui::ProgramWindows w(Options(), m_messages);
        w.Show();
        ui::TPlenixForm &f = w.Main();
        dialogs::THelpForm &help = w.Help();
        Activate(f);
        QTest::keyClick(&f, Qt::Key_F1);
        QVERIFY(help.isVisible());
        QCOMPARE(help.E->toPlainText(), QString::fromUtf8(dialogs::ProgramHelpText));
        Activate(help);
        QTest::keyClick(help.E, Qt::Key_Escape);
        QVERIFY(help.isHidden());

        Click(Widget<SpeedButton>(f, "HelpBt"));
        QVERIFY(help.isVisible());
        Activate(f);
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(help.isHidden());

        Click(Widget<SpeedButton>(f, "Is3DBt"));
        view3d::TD3Form &view = w.View3D();
        Activate(view);
        QTest::keyClick(view.Im, Qt::Key_F1);
        QVERIFY(help.isVisible());
        QCOMPARE(help.E->toPlainText(), QString::fromUtf8(dialogs::ViewHelpText));
        Activate(view);
        QTest::keyClick(view.Im, Qt::Key_Escape);
        QVERIFY(help.isHidden());
        QVERIFY(view.isVisible());
        QVERIFY(Widget<SpeedButton>(f, "Is3DBt").isChecked());
    }

  private:
    ui::StartOptions Options() const { return {m_dir->path().string() + "/", {"-"}}; }

    testing_support::RecordingMessages m_messages;
    std::unique_ptr<TempDir> m_dir;
};

int RunProgramTests(int argc, char **argv)
{
    ProgramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "program_test.moc"
