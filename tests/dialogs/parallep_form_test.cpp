// SPDX-License-Identifier: GPL-3.0-or-later
// The box dimensions dialog driven through its real controls: the cube lock, the
// cross-section limit, the guard, its keys and its results.
#include "support/settings/ini_file.h"
#include "test_suites.h"
#include "ui/dialogs/parallep_form.h"

#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

using dialogs::TParallepForm;

namespace {

// Parses the INI text into a settings object and builds the dialog from it; an empty array gives a
// file with no keys.
std::unique_ptr<TParallepForm> FormFrom(const QByteArray &iniText, QWidget *parent = nullptr)
{
    settings::IniFile ini;
    ini.Parse(iniText.toStdString());
    return std::make_unique<TParallepForm>(ini, parent);
}

// Current length, width and height, in that order, so rows can state all three sides at once.
QVector<int> Values(const TParallepForm &f)
{
    return {f.XSE->value(), f.YSE->value(), f.ZSE->value()};
}

// Ctrl+A selects the whole value so the typed text replaces it; each key is a separate edit, so
// "25" passes through 2 before reaching 25.
void TypeInto(QSpinBox *spin, const QString &text)
{
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, text);
}

// Counts pixels darker than grey 100, which in these areas are drawn text.
int DarkPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100)
                ++n;
        }
    }
    return n;
}

} // namespace

class ParallepFormTest : public QObject
{
    Q_OBJECT

  private slots:
    void startsFromTheStoredKeys_data();
    void startsFromTheStoredKeys();
    void spinEditChanges_data();
    void spinEditChanges();
    void tickingTheCubeCopiesTheLength();
    void resultsAndTheKeysWrittenAtExit_data();
    void resultsAndTheKeysWrittenAtExit();
    void layoutAsDesigned();
    void centredOverTheMainWindow();
};

void ParallepFormTest::startsFromTheStoredKeys_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("cube");
    QTest::addColumn<QVector<int>>("values");

    // With no keys every side starts at 3 and the cube lock is off.
    QTest::newRow("no keys") << QByteArray() << false << QVector<int>{3, 3, 3};
    QTest::newRow("stored box") << QByteArray("[Opt]\nParCube=0\nParX=6\nParY=10\nParZ=1\n")
                                << false << QVector<int>{6, 10, 1};
    // The lock is not applied to stored values: a 30-cube stays as stored.
    QTest::newRow("stored big cube") << QByteArray("[opt]\nparcube=1\nParX=30\nParY=30\nParZ=30\n")
                                     << true << QVector<int>{30, 30, 30};
    // Any non-zero ParCube counts as a ticked lock.
    QTest::newRow("non-zero lock")
        << QByteArray("[Opt]\nParCube=7\n") << true << QVector<int>{3, 3, 3};
    // Hexadecimal values are read: 0x1E gives 30.
    QTest::newRow("hexadecimal") << QByteArray("[Opt]\nParCube=0x0\nParX=0x1E\n") << false
                                 << QVector<int>{30, 3, 3};
    // Values are clamped to 1..30, so 1000 gives 30 and -5 gives 1; text that is not a number
    // leaves the default 3.
    QTest::newRow("absurd values")
        << QByteArray("[Opt]\nParX=1000\nParY=-5\nParZ=abc\n") << false << QVector<int>{30, 1, 3};
}

void ParallepFormTest::startsFromTheStoredKeys()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, cube);
    QFETCH(QVector<int>, values);
    const auto form = FormFrom(ini);
    QCOMPARE(form->CubeCB->isChecked(), cube);
    QCOMPARE(Values(*form), values);
}

void ParallepFormTest::spinEditChanges_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("typed"); // text typed over the value, or "up" for one step
    QTest::addColumn<QVector<int>>("expected");

    const QByteArray cube("[Opt]\nParCube=1\n");
    // With the lock on, typing 2 first makes 2,2,2; then 25 is beyond the section limit and all
    // three sides become 10.
    QTest::newRow("cube: 25 into YSE gives 10 everywhere") << cube << "YSE"
                                                           << "25" << QVector<int>{10, 10, 10};
    QTest::newRow("cube: 7 into ZSE") << cube << "ZSE"
                                      << "7" << QVector<int>{7, 7, 7};
    QTest::newRow("cube: step up XSE") << cube << "XSE"
                                       << "up" << QVector<int>{4, 4, 4};
    // The rows fit a limit of 100 on width times height: 10 by 11 is 110, so ZSE stays 10; 15 by 7
    // is 105 and 14 by 7 is 98; 4 by 25 is exactly 100.
    QTest::newRow("ZSE 10 -> 11 with YSE 10 falls back to 10")
        << QByteArray("[Opt]\nParY=10\nParZ=10\n") << "ZSE"
        << "up" << QVector<int>{3, 10, 10};
    QTest::newRow("YSE 15 with ZSE 7 becomes 14") << QByteArray("[Opt]\nParZ=7\n") << "YSE"
                                                  << "15" << QVector<int>{3, 14, 7};
    QTest::newRow("ZSE 30 with YSE 4 becomes 25") << QByteArray("[Opt]\nParY=4\n") << "ZSE"
                                                  << "30" << QVector<int>{3, 4, 25};
    // Length is not part of the section, so it can reach the spin maximum of 30.
    QTest::newRow("XSE is free up to 30") << QByteArray("[Opt]\nParY=10\nParZ=10\n") << "XSE"
                                          << "30" << QVector<int>{30, 10, 10};
    // Stored over-large sections are not repaired, but any change meets the rule.
    QTest::newRow("XSE change under a stored 30 x 30 section")
        << QByteArray("[Opt]\nParY=30\nParZ=30\n") << "XSE"
        << "up" << QVector<int>{3, 30, 30};
    // After 9 is typed, the second 9 would make 99, above the maximum of 30, so the spin box
    // refuses that key and 9 remains.
    QTest::newRow("typing past the maximum is refused") << QByteArray() << "XSE"
                                                        << "99" << QVector<int>{9, 3, 3};
}

void ParallepFormTest::spinEditChanges()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, spin);
    QFETCH(QString, typed);
    QFETCH(QVector<int>, expected);
    const auto form = FormFrom(ini);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *target = form->findChild<QSpinBox *>(spin);
    QVERIFY(target);
    // "up" rows press the Up arrow once, a single step of 1.
    if (typed == QLatin1String("up")) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Up);
    } else {
        TypeInto(target, typed);
    }
    QCOMPARE(Values(*form), expected);
}

void ParallepFormTest::tickingTheCubeCopiesTheLength()
{
    const auto form = FormFrom("[Opt]\nParX=30\nParY=2\nParZ=1\n");
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    // Ticking the lock copies the length of 30 to the other two sides, even though 30 by 30 is
    // over the section limit.
    QTest::mouseClick(form->CubeCB, Qt::LeftButton);
    QVERIFY(form->CubeCB->isChecked());
    QCOMPARE(Values(*form), (QVector<int>{30, 30, 30})); // not limited to 10

    QTest::mouseClick(form->CubeCB, Qt::LeftButton); // unticking changes nothing
    QVERIFY(!form->CubeCB->isChecked());
    QCOMPARE(Values(*form), (QVector<int>{30, 30, 30}));

    // Unlocked, the sides are independent again (up to the section rule).
    TypeInto(form->XSE, QStringLiteral("5"));
    QCOMPARE(Values(*form), (QVector<int>{3, 30, 30}));
    TypeInto(form->YSE, QStringLiteral("2"));
    QCOMPARE(Values(*form), (QVector<int>{3, 2, 30}));

    form->CubeCB->setFocus();
    // Space on the focused check box ticks it as a click would, and the current length of 3 is
    // copied.
    QTest::keyClick(form->CubeCB, Qt::Key_Space);
    QVERIFY(form->CubeCB->isChecked());
    QCOMPARE(Values(*form), (QVector<int>{3, 3, 3}));
}

void ParallepFormTest::resultsAndTheKeysWrittenAtExit_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");

    // Row names are the button captions and keys, so a failure names the way the dialog was
    // closed.
    QTest::newRow("Да") << "ok" << int(QDialog::Accepted);
    QTest::newRow("Отмена") << "cancel" << int(QDialog::Rejected);
    QTest::newRow("Enter") << "enter" << int(QDialog::Accepted);
    QTest::newRow("Escape") << "escape" << int(QDialog::Rejected);
}

void ParallepFormTest::resultsAndTheKeysWrittenAtExit()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    const auto form = FormFrom("[Opt]\nParCube=0\n");
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    TypeInto(form->XSE, QStringLiteral("8"));
    TypeInto(form->YSE, QStringLiteral("9"));
    TypeInto(form->ZSE, QStringLiteral("11"));

    // exec() blocks, so the closing action is queued first and fires inside the dialog's own loop.
    QTimer::singleShot(0, form.get(), [&] {
        if (how == QLatin1String("ok"))
            QTest::mouseClick(form->OkBt, Qt::LeftButton);
        else if (how == QLatin1String("cancel"))
            QTest::mouseClick(form->CancelBt, Qt::LeftButton);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(form->ZSE, Qt::Key_Return);
        else
            QTest::keyClick(form->ZSE, Qt::Key_Escape);
    });
    QCOMPARE(form->exec(), result);
    // Confirmed or not, the dialog keeps its values for the next use and the exit.
    QCOMPARE(Values(*form), (QVector<int>{8, 9, 11}));

    settings::IniFile ini;
    ini.Parse("[Opt]\nTaskFile=a.f3d\n");
    form->SaveSettings(ini);
    // SaveSettings adds its four keys after the keys already in [Opt] and leaves TaskFile alone;
    // carriage returns are removed so the comparison holds with any line ends Serialize writes.
    QCOMPARE(QString::fromStdString(ini.Serialize()).remove(QLatin1Char('\r')),
             QStringLiteral("[Opt]\nTaskFile=a.f3d\nParCube=0\nParX=8\nParY=9\nParZ=11\n"));

    // The dialog can be shown again after it closed.
    QTimer::singleShot(0, form.get(), [&] { QTest::mouseClick(form->OkBt, Qt::LeftButton); });
    QCOMPARE(form->exec(), int(QDialog::Accepted));
    QCOMPARE(Values(*form), (QVector<int>{8, 9, 11}));
}

void ParallepFormTest::layoutAsDesigned()
{
    const auto form = FormFrom("[Opt]\nParX=30\nParY=30\nParZ=30\n");
    QCOMPARE(form->windowTitle(), QStringLiteral("Размеры параллелипипеда"));
    QCOMPARE(form->CubeCB->text(), QStringLiteral("Куб"));
    QCOMPARE(form->OkBt->text(), QStringLiteral("Да"));
    QCOMPARE(form->CancelBt->text(), QStringLiteral("Отмена"));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->size(), QSize(254, 71));
    // Equal minimum and maximum sizes keep the dialog at exactly 254 by 71.
    QCOMPARE(form->minimumSize(), form->maximumSize());

    // Labels on one row, each followed by its spin edit; spin edits bold 13 px.
    const QStringList captions{QStringLiteral("Длина"), QStringLiteral("Ширина"),
                               QStringLiteral("Высота")};
    const QSpinBox *spins[] = {form->XSE, form->YSE, form->ZSE};
    // Only labels placed directly on the form are counted, not those nested inside other widgets.
    QList<QLabel *> labels = form->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(labels.size(), 3);
    // Sorting by x puts the labels in left-to-right order, matching captions and spins.
    std::sort(labels.begin(), labels.end(), [](QLabel *a, QLabel *b) { return a->x() < b->x(); });
    const QImage shot = form->grab().toImage();
    int previousRight = -1;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(labels[i]->text(), captions[i]);
        QCOMPARE(spins[i]->minimum(), 1);
        QCOMPARE(spins[i]->maximum(), 30);
        // The Tag property numbers the spin edits 0, 1 and 2 from left to right.
        QCOMPARE(spins[i]->property("Tag").toInt(), i);
        QCOMPARE(spins[i]->font().pixelSize(), 13);
        QVERIFY(spins[i]->font().bold());
        // Each label starts right of the previous spin edit, which keeps the label, spin, label,
        // spin order along the row.
        QVERIFY(labels[i]->x() > previousRight);
        QVERIFY(spins[i]->x() > labels[i]->geometry().right());
        QCOMPARE(spins[i]->y(), labels[i]->y());
        previousRight = spins[i]->geometry().right();
        // Each caption fits its label and is drawn; the widest value fits its edit.
        QVERIFY(QFontMetrics(labels[i]->font()).horizontalAdvance(captions[i]) <=
                labels[i]->width());
        QVERIFY(DarkPixels(shot, labels[i]->geometry()) > 20);
        const auto *edit = spins[i]->findChild<QLineEdit *>();
        QVERIFY(edit);
        // (the line edit keeps 2 pixels free on each side of its text)
        QVERIFY(QFontMetrics(spins[i]->font()).horizontalAdvance(QStringLiteral("30")) <=
                edit->contentsRect().width() - 4);
        // The line edit's geometry is relative to its spin box, so it is moved by the spin's
        // position into form coordinates.
        QVERIFY(DarkPixels(shot, edit->geometry().translated(spins[i]->pos())) > 20);
    }
    QVERIFY(previousRight < 254);
    // Below the row: the lock and the two buttons, inside the client area.
    for (const QWidget *w :
         {static_cast<QWidget *>(form->CubeCB), static_cast<QWidget *>(form->OkBt),
          static_cast<QWidget *>(form->CancelBt)}) {
        QVERIFY(w->y() > form->XSE->geometry().bottom());
        // Each control must lie wholly within the fixed 254 by 71 client area.
        QVERIFY(QRect(0, 0, 254, 71).contains(w->geometry()));
    }
    QVERIFY(form->CubeCB->geometry().right() < form->OkBt->x());
    QVERIFY(form->OkBt->geometry().right() < form->CancelBt->x());
}

void ParallepFormTest::centredOverTheMainWindow()
{
    QWidget mainWindow;
    mainWindow.setGeometry(60, 40, 600, 500);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    const auto form = FormFrom(QByteArray(), &mainWindow);
    // The second round moves the main window by 50,30 first, so the form must centre itself again
    // on each show rather than keep its earlier place.
    for (int round = 0; round < 2; ++round) {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QPoint offset = form->frameGeometry().center() - mainWindow.frameGeometry().center();
        // A few pixels of slack allow for window frames of odd sizes.
        QVERIFY2(offset.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("offset %1,%2").arg(offset.x()).arg(offset.y())));
        form->hide();
        mainWindow.move(mainWindow.pos() + QPoint(50, 30)); // shown again: centred again
    }
}

int RunParallepFormTests(int argc, char **argv)
{
    ParallepFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "parallep_form_test.moc"
