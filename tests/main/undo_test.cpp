// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo in the real window: every kind of edit undone to the bytes a
// save wrote before it and redone to the bytes after it; strokes as one step,
// selections as none; undo refused during a solve and leaving the solutions;
// the unsaved mark of the title; the question before another task replaces
// unsaved changes; the mark at start-up; the bound of the history.
#include "solve_fixture.h"
#include "test_suites.h"
#include "ui/dialogs/scripted_choice_dialogs.h"
#include "ui/main/cell_painting.h"
#include "ui/main/edit_history.h"

#include <QAction>

#include <functional>

using namespace testing_support;

namespace {

const QString kPlainTitle = QStringLiteral("Заполнение 2 или 3-мерного поля фигурками");

QString TitleWith(const char *name)
{
    return kPlainTitle + " (" + QString::fromUtf8(name) + ")";
}

// A field off the origin, two figures (the second in a colour of its own) and
// the field selected.
void LoadStandardTask(ui::TPlenixForm &f)
{
    LoadTask(f, {".....", ".###.", ".###."}, {CellsFromRows({"##"}), CellsFromRows({"#", "#"})});
    f.Controller().Task.records[2].color = 0x00FF00;
    f.RefreshViews(false);
    f.Controller().MarkSaved();
}

std::vector<std::uint8_t> Bytes(const ui::TPlenixForm &f)
{
    return model::TaskBytes(f.Controller().Task, f.Controller().Edit);
}

void ClickStrip(ui::TPlenixForm &f, int slot, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(&Widget<PictureView>(f, "ImC"), button, {},
                      QPoint(slot * ui::kCellPixels + 5, 10));
}

void Activate(QWidget &w)
{
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

class UndoTest : public QObject
{
    Q_OBJECT

  private slots:
    void init()
    {
        m_run = std::make_unique<FormRun>();
        m_choices = {};
        m_run->companions.choices = &m_choices;
        m_run->companions.askBoxDimensions = [] { return std::array<int, 3>{2, 2, 1}; };
    }
    void cleanup() { m_run.reset(); }

    void everyEditUndoesAndRedoes_data()
    {
        QTest::addColumn<int>("kind");
        const char *names[] = {
            "stroke",           "box fill",      "clear",
            "length spin",      "spin moves",    "move button",
            "to origin",        "all to origin", "add figure",
            "copy figure",      "copy colour",   "delete figure",
            "reorder",          "strip colour",  "dialog colour",
            "standard colours", "rotate",        "flip",
            "figures on field", "take solution", "clear all",
            "open file",
        };
        for (int k = 0; k < int(std::size(names)); ++k)
            QTest::newRow(names[k]) << k;
    }
    void everyEditUndoesAndRedoes()
    {
        QFETCH(int, kind);
        ui::TPlenixForm &f = m_run->Start({"-"});
        RecordingMessages &sink = m_run->Messages();
        sink.answer = dialogs::MessageResult::Ok;
        if (kind == 19) {
            LoadRow(f, "####", 2);
            Solve(f);
            QCOMPARE(f.Controller().MainState, ui::TMainState::msBrowse);
        } else {
            LoadStandardTask(f);
        }
        // The selection the edit needs: a figure, whose moves to the origin
        // take every record along, or the one to copy, delete or reorder.
        const int selected[] = {-1, -1, -1, -1, -1, -1, -1, 1, -1, 1, 2, 1, 1};
        if (kind < int(std::size(selected)) && selected[kind] >= 0)
            ClickRecord(f, selected[kind]);
        if (kind == 18) {
            ClickRecord(f, 1);
            Click(Widget<SpeedButton>(f, "ClearBt"));
            ClickRecord(f, 2);
            Click(Widget<SpeedButton>(f, "ClearBt"));
            ClickRecord(f, 0);
        }
        const std::function<void()> edits[] = {
            [&] {
                Stroke(f, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}});
            },
            [&] { Click(Widget<SpeedButton>(f, "PrarllepBt")); },
            [&] { Click(Widget<SpeedButton>(f, "ClearBt")); },
            [&] { Widget<SpinEdit>(f, "XSE").setValue(9); },
            // The field's cells move toward the origin.
            [&] { Widget<SpinEdit>(f, "XSE").setValue(3); },
            [&] { Click(Widget<SpeedButton>(f, "MoveY2Bt")); },
            [&] { Click(Widget<SpeedButton>(f, "Move0Bt")); },
            [&] { Click(Widget<SpeedButton>(f, "MoveAll0Bt")); },
            [&] { Click(Widget<SpeedButton>(f, "PlusBt")); },
            [&] { Click(Widget<SpeedButton>(f, "CopyBt")); },
            [&] { Click(Widget<SpeedButton>(f, "Copy1Bt")); },
            [&] { Click(Widget<SpeedButton>(f, "MinusBt")); },
            [&] { Click(Widget<SpeedButton>(f, "LastBt")); },
            [&] { ClickStrip(f, 5); },
            [&] {
                m_choices.colorAnswers = {0x123456};
                Click(Widget<SpeedButton>(f, "ChooseColBt"));
            },
            [&] { Click(Widget<SpeedButton>(f, "NormCol")); },
            [&] { Click(Widget<QCheckBox>(f, "RotateCB")); },
            [&] { Click(Widget<QCheckBox>(f, "FlipCB")); },
            [&] { Click(Widget<QCheckBox>(f, "OnFieldCB")); },
            [&] { Click(Widget<SpeedButton>(f, "Edit1Bt")); },
            [&] {
                sink.answer = dialogs::MessageResult::Yes;
                Click(Widget<SpeedButton>(f, "ClearAllBt"));
            },
            [&] {
                sink.answer = dialogs::MessageResult::No; // do not save the changes first
                m_choices.openAnswers = {kSample10x6};
                Click(Widget<SpeedButton>(f, "OpenBt"));
            },
        };
        const std::vector<std::uint8_t> before = Bytes(f);
        const std::array<int, 3> spinsBefore = {Widget<SpinEdit>(f, "XSE").value(),
                                                Widget<SpinEdit>(f, "YSE").value(),
                                                Widget<SpinEdit>(f, "ZSE").value()};
        const QString titleBefore = f.windowTitle();
        const std::string fileBefore = m_run->form().Controller().Files.CurrentFileName;
        const int steps = f.Controller().History->Count();
        edits[kind]();
        const std::vector<std::uint8_t> after = Bytes(f);
        const QString titleAfter = f.windowTitle();
        const std::string fileAfter = m_run->form().Controller().Files.CurrentFileName;
        QVERIFY(after != before);
        QCOMPARE(f.Controller().History->Count(), steps + 1);

        Widget<QAction>(f, "UndoA").trigger();
        QCOMPARE(Bytes(f), before);
        QCOMPARE((std::array<int, 3>{Widget<SpinEdit>(f, "XSE").value(),
                                     Widget<SpinEdit>(f, "YSE").value(),
                                     Widget<SpinEdit>(f, "ZSE").value()}),
                 spinsBefore);
        QCOMPARE(Widget<QCheckBox>(f, "RotateCB").isChecked(), f.Controller().Task.rotation >= 1);
        QCOMPARE(Widget<QCheckBox>(f, "OnFieldCB").isChecked(), f.Controller().Edit.OnField);
        QCOMPARE(f.windowTitle(), titleBefore);
        QCOMPARE(m_run->form().Controller().Files.CurrentFileName, fileBefore);
        QCOMPARE(f.Controller().MainState, ui::TMainState::msEdit);

        Widget<QAction>(f, "RedoA").trigger();
        QCOMPARE(Bytes(f), after);
        QCOMPARE(f.windowTitle(), titleAfter);
        QCOMPARE(m_run->form().Controller().Files.CurrentFileName, fileAfter);
        QVERIFY(!f.Controller().History->CanRedo());
    }

    // A stroke from press to release is one step; selections are none.
    void strokeIsOneStepSelectionNone()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadStandardTask(f);
        const std::vector<std::uint8_t> start = Bytes(f);
        Stroke(f, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
        QCOMPARE(f.Controller().Task.field().cellCount, 11);
        QCOMPARE(f.Controller().History->Count(), 1);
        ClickRecord(f, 2);
        ClickRecord(f, 1, Qt::ControlModifier);
        ClickStrip(f, 0, Qt::RightButton); // selects by colour
        QCOMPARE(f.Controller().History->Count(), 1);
        // The undo takes the whole stroke back, with the selection it began with.
        Widget<QAction>(f, "UndoA").trigger();
        QCOMPARE(f.Controller().Task.field().cellCount, 6);
        QCOMPARE(Bytes(f), start);
        QVERIFY(!f.Controller().History->CanUndo());
        QCOMPARE(GridAt(f, 0, 0, 0), 0);
        QCOMPARE(GridAt(f, 1, 1, 0), 1);
        Widget<QAction>(f, "RedoA").trigger();
        QCOMPARE(f.Controller().Task.field().cellCount, 11);
        QCOMPARE(GridAt(f, 4, 0, 0), 1);
    }

    // The keys answer in the window and in a number field, whose own undo of
    // its typing does not take them.
    void keys()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadStandardTask(f);
        Activate(f);
        Click(Widget<SpeedButton>(f, "PlusBt"));
        QCOMPARE(f.Controller().Task.count, 4);
        QTest::keySequence(&f, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(f.Controller().Task.count, 3);
        QTest::keySequence(&f, QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(f.Controller().Task.count, 4);
        QTest::keySequence(&f, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QTest::keySequence(&f, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QCOMPARE(f.Controller().Task.count, 4);

        Widget<SpinEdit>(f, "XSE").setFocus();
        Widget<SpinEdit>(f, "XSE").setValue(9);
        QCOMPARE(f.Controller().Edit.AreaX, 9);
        QTest::keySequence(&Widget<SpinEdit>(f, "XSE"), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(f.Controller().Edit.AreaX, 7);
        QCOMPARE(Widget<SpinEdit>(f, "XSE").value(), 7);
        QTest::keySequence(&Widget<SpinEdit>(f, "XSE"), QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(f.Controller().Edit.AreaX, 9);
        QCOMPARE(Widget<SpinEdit>(f, "XSE").value(), 9);
    }

    // During a solve the keys do nothing, like every other edit; while browsing
    // an undo returns to editing first.
    void undoRefusedDuringASolve()
    {
        ui::TPlenixForm &f = m_run->Start({kSample10x6});
        ClickRecord(f, 1);
        const std::uint32_t colour = f.Controller().Task.records[1].color;
        ClickStrip(f, 3);
        ClickStrip(f, 4);
        Widget<QAction>(f, "UndoA").trigger();
        QCOMPARE(f.Controller().History->Index(), 1);
        const std::vector<std::uint8_t> before = Bytes(f);
        f.Controller().SetTickSource(&m_ticks);
        m_ticks.step = 60;
        // Held on its thread until the stop, the solve is still running at the keys.
        SolveHold hold(f, [](const solver::TSolver &) { return true; });
        int indexDuringSolve = -1;
        m_ticks.onRead = [&](int read) {
            if (read == 3)
                Post(f, [&] {
                    Widget<QAction>(f, "UndoA").trigger();
                    Widget<QAction>(f, "RedoA").trigger();
                    QTest::keySequence(&f, QKeySequence(Qt::CTRL | Qt::Key_Z));
                    indexDuringSolve = f.Controller().History->Index();
                    Click(Widget<SpeedButton>(f, "SolveBt"));
                });
        };
        RecordingMessages &sink = m_run->Messages();
        Click(Widget<SpeedButton>(f, "SolveBt"));
        QVERIFY(WaitForSolveEnd(f));
        QCOMPARE(indexDuringSolve, 1);
        QVERIFY(sink.messages.empty());
        QCOMPARE(Bytes(f), before);
        QCOMPARE(f.Controller().MainState, ui::TMainState::msBrowse);

        Widget<QAction>(f, "UndoA").trigger();
        QCOMPARE(f.Controller().MainState, ui::TMainState::msEdit);
        QCOMPARE(f.Controller().History->Index(), 0);
        QCOMPARE(Widget<SpeedButton>(f, "SolveBt").text(), QStringLiteral("Решить"));
        QCOMPARE(f.Controller().Task.records[1].color, colour);
    }

    // The mark follows save, edits and undo back to the saved state; pictures
    // that carry the title do without it.
    void titleMark()
    {
        const std::string file = m_run->File("task.f3d");
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadStandardTask(f);
        m_choices.saveAnswers = {file};
        Click(Widget<SpeedButton>(f, "SaveBt"));
        QCOMPARE(f.windowTitle(), TitleWith("task"));
        ClickRecord(f, 1); // a selection is no change
        QCOMPARE(f.windowTitle(), TitleWith("task"));
        Click(Widget<SpeedButton>(f, "PlusBt"));
        QCOMPARE(f.windowTitle(), TitleWith("*task"));
        QCOMPARE(f.PlainTitle(), TitleWith("task"));
        Click(Widget<SpeedButton>(f, "MinusBt"));
        // Back to the saved content by another edit: the content counts.
        QCOMPARE(f.windowTitle(), TitleWith("task"));
        Click(Widget<QCheckBox>(f, "RotateCB"));
        QCOMPARE(f.windowTitle(), TitleWith("*task"));
        Widget<QAction>(f, "UndoA").trigger();
        QCOMPARE(f.windowTitle(), TitleWith("task"));
        Widget<QAction>(f, "RedoA").trigger();
        QCOMPARE(f.windowTitle(), TitleWith("*task"));
        m_choices.saveAnswers = {file};
        RecordingMessages &sink = m_run->Messages();
        sink.answer = dialogs::MessageResult::Yes; // overwrite
        Click(Widget<SpeedButton>(f, "SaveBt"));
        QCOMPARE(f.windowTitle(), TitleWith("task"));
        // Undo past the save differs from the file again.
        Widget<QAction>(f, "UndoA").trigger();
        QCOMPARE(f.windowTitle(), TitleWith("*task"));
    }

    // A task that is no file's marks its changes as a named one does, and the
    // question before it is replaced names it as the title does.
    void unnamedTaskMarkAndQuestionAgree()
    {
        m_run->companions.chooseSample = [] { return std::optional<std::string>(kSample10x6); };
        ui::TPlenixForm &f = m_run->Start({"-"});
        QCOMPARE(f.windowTitle(), kPlainTitle);
        Click(Widget<SpeedButton>(f, "PlusBt"));
        QCOMPARE(f.windowTitle(), TitleWith("*новая задача"));
        Widget<QAction>(f, "UndoA").trigger();
        QCOMPARE(f.windowTitle(), kPlainTitle);
        Widget<QAction>(f, "RedoA").trigger();

        RecordingMessages &sink = m_run->Messages();
        sink.answer = dialogs::MessageResult::No;
        Widget<QAction>(f, "SamplesA").trigger();
        QCOMPARE(sink.messages.size(), std::size_t{1});
        QCOMPARE(sink.messages[0].text, std::string("Сохранить изменения?\n\nновая задача"));
        QVERIFY(!f.windowTitle().contains('*'));
        QCOMPARE(f.Controller().Task.count, 13);
    }

    // Opening another task with unsaved changes asks first, by the button, a
    // dropped file and the sample chooser: Да saves (a cancelled save keeps the
    // task), Нет opens, Отмена keeps everything.
    void questionBeforeReplacing_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("answer");
        const char *ways[] = {"button", "drop", "sample"};
        const char *answers[] = {"yes", "yes, save cancelled", "no", "cancel"};
        for (int w = 0; w < 3; ++w)
            for (int a = 0; a < 4; ++a)
                QTest::newRow(qPrintable(QString("%1, %2").arg(ways[w], answers[a]))) << w << a;
    }
    void questionBeforeReplacing()
    {
        QFETCH(int, way);
        QFETCH(int, answer);
        const std::string file = m_run->File("mine.f3d");
        m_run->companions.chooseSample = [] { return std::optional<std::string>(kSample10x6); };
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadStandardTask(f);
        m_choices.saveAnswers = {file};
        Click(Widget<SpeedButton>(f, "SaveBt"));
        Click(Widget<SpeedButton>(f, "PlusBt"));
        const std::vector<std::uint8_t> edited = Bytes(f);

        RecordingMessages &sink = m_run->Messages();
        const dialogs::MessageResult answers[] = {
            dialogs::MessageResult::Yes, dialogs::MessageResult::Yes, dialogs::MessageResult::No,
            dialogs::MessageResult::Cancel};
        sink.answer = answers[answer];
        m_choices.saveAnswers = {};
        if (answer == 0)
            m_choices.saveAnswers = {file};
        m_choices.openAnswers = {kSample10x6};
        switch (way) {
        case 0:
            Click(Widget<SpeedButton>(f, "OpenBt"));
            break;
        case 1:
            f.DropFile(kSample10x6);
            break;
        case 2:
            Widget<QAction>(f, "SamplesA").trigger();
            break;
        }
        QVERIFY(!sink.messages.empty());
        QCOMPARE(sink.messages[0].text, std::string("Сохранить изменения?\n\nmine"));
        QCOMPARE(sink.messages[0].icon, dialogs::MessageIcon::Question);
        const bool opened = answer == 0 || answer == 2;
        QCOMPARE(f.Controller().Task.count, opened ? 13 : 4);
        QCOMPARE(m_choices.saveRequests.size(), std::size_t{answer <= 1 ? 2u : 1u});
        if (answer == 0) // saved under its name (after the overwrite question), then replaced
            QVERIFY(TempDir::Load(file) == edited);
        if (!opened) {
            QCOMPARE(Bytes(f), edited);
            QCOMPARE(f.windowTitle(), TitleWith("*mine"));
            return;
        }
        QVERIFY(!f.windowTitle().contains('*'));
        // Undo returns to the task before the open, with its file and its mark.
        Widget<QAction>(f, "UndoA").trigger();
        QCOMPARE(f.Controller().Task.count, 4);
        QCOMPARE(m_run->form().Controller().Files.CurrentFileName, file);
        QCOMPARE(f.windowTitle(), TitleWith(answer == 0 ? "mine" : "*mine"));
    }

    // Without changes nothing is asked.
    void noQuestionWithoutChanges()
    {
        ui::TPlenixForm &f = m_run->Start({kSample10x6});
        RecordingMessages &sink = m_run->Messages();
        ClickRecord(f, 3);
        m_choices.openAnswers = {kSample10x6};
        Click(Widget<SpeedButton>(f, "OpenBt"));
        f.DropFile(kSample10x6);
        QVERIFY(sink.messages.empty());
        QCOMPARE(m_choices.openRequests.size(), std::size_t{1});
    }

    // A task restored from the autosave is marked when it differs from the file
    // the title names (or that file is gone), not when it equals it.
    void startupMark_data()
    {
        QTest::addColumn<int>("named");
        QTest::addColumn<QString>("title");
        QTest::newRow("same as the named file") << 0 << TitleWith("last");
        QTest::newRow("differs from the named file") << 1 << TitleWith("*last");
        QTest::newRow("named file gone") << 2 << TitleWith("*last");
        QTest::newRow("named file broken") << 3 << TitleWith("*last");
    }
    void startupMark()
    {
        QFETCH(int, named);
        QFETCH(QString, title);
        const std::string last = m_run->File("last.f3d");
        model::TTask task;
        BuildTask(task, {"##"}, {CellsFromRows({"##"})});
        QVERIFY(
            model::WriteTaskFile(task, model::EditState{}, m_run->File("Current.f3d"), nullptr));
        if (named == 1)
            task.records[1].color ^= 1;
        task.records[1].selected = 1; // a selection alone is no difference
        if (named <= 1)
            QVERIFY(model::WriteTaskFile(task, model::EditState{}, last, nullptr));
        if (named == 3)
            m_run->Folder().Write("last.f3d", std::vector<unsigned char>(30, 0x11));
        const std::string ini = "[Opt]\nTaskFile=" + last + "\n";
        m_run->Folder().Write("Plenix3D.ini", std::vector<unsigned char>(ini.begin(), ini.end()));

        RecordingMessages &sink = m_run->Messages();
        ui::TPlenixForm &f = m_run->Start();
        QCOMPARE(f.windowTitle(), title);
        QVERIFY(sink.messages.empty());
        QCOMPARE(f.Controller().Task.count, 2);
        QCOMPARE(m_run->form().Controller().Files.CurrentFileName, last);
    }

    // The history keeps the last 200 steps, and no more bytes than its bound.
    void historyIsBounded()
    {
        ui::TPlenixForm &f = m_run->Start({"-"});
        LoadStandardTask(f);
        for (int i = 0; i < 205; ++i)
            Click(Widget<QCheckBox>(f, "RotateCB"));
        QCOMPARE(f.Controller().History->Count(), ui::EditHistory::kMaxSteps);
        int undone = 0;
        while (f.Controller().History->CanUndo()) {
            Widget<QAction>(f, "UndoA").trigger();
            ++undone;
        }
        QCOMPARE(undone, 200);
        QVERIFY(!f.Controller().Task.rotation); // 5 clicks could not be undone: odd, unticked

        // A memory bound keeps the newest steps that fit, redone correctly.
        f.Controller().History->SetMemoryLimit(4000);
        for (int i = 0; i < 20; ++i)
            Click(Widget<SpeedButton>(f, "PlusBt"));
        QVERIFY(f.Controller().History->Bytes() <= 4000);
        QVERIFY(f.Controller().History->Count() >= 2);
        QVERIFY(f.Controller().History->Count() < 20);
        const int kept = f.Controller().History->Count();
        for (int i = 0; i < kept; ++i)
            Widget<QAction>(f, "UndoA").trigger();
        QCOMPARE(f.Controller().Task.count, 3 + 20 - kept);
        for (int i = 0; i < kept; ++i)
            Widget<QAction>(f, "RedoA").trigger();
        QCOMPARE(f.Controller().Task.count, 23);
    }

    // One command class carries every kind of step: its kind and name, its
    // change both ways, and the copies the memory bound rebuilds the history
    // from, which undo and redo like the originals.
    void everyKindIsOneCommand()
    {
        model::TTask task;
        BuildTask(task, {"###"}, {CellsFromRows({"#"})});
        model::EditState edit;
        model::TaskFileState files;
        int applied = 0;
        ui::EditHistory history(task, edit, files, [&] { ++applied; });
        const auto top = [&] {
            return static_cast<const ui::TaskEditCommand *>(
                history.Stack().command(history.Count() - 1));
        };
        using K = ui::EditKind;
        const K kinds[] = {K::Stroke,  K::BoxFill,      K::Clear,           K::AreaSize,
                           K::Move,    K::AddFigure,    K::CopyFigure,      K::DeleteFigures,
                           K::Reorder, K::Colour,       K::StandardColours, K::Orientation,
                           K::OnField, K::TakeSolution, K::ClearAll,        K::Colour};
        std::vector<std::vector<std::uint8_t>> states{model::TaskBytes(task, edit, false)};
        std::size_t limit = 0;
        for (const ui::EditKind &kind : kinds) {
            // The last step goes over a bound that all the others fitted in.
            if (&kind == &kinds[std::size(kinds) - 1]) {
                limit = history.Bytes();
                history.SetMemoryLimit(limit);
            }
            history.Begin(kind);
            task.records[1].color = 0x101010 * static_cast<std::uint32_t>(states.size());
            history.Finish();
            states.push_back(model::TaskBytes(task, edit, false));
            QCOMPARE(top()->Kind(), kind);
            QCOMPARE(top()->text(), ui::EditKindText(kind));
        }
        QCOMPARE(applied, 0); // pushing a step does not repeat its edit

        const int kept = history.Count();
        const int dropped = int(std::size(kinds)) - kept;
        QVERIFY(dropped >= 1 && kept >= 2);
        QVERIFY(history.Bytes() <= limit);
        for (int i = 0; i < kept; ++i) {
            const auto *command =
                static_cast<const ui::TaskEditCommand *>(history.Stack().command(i));
            QCOMPARE(command->Kind(), kinds[dropped + i]);
            QCOMPARE(command->text(), ui::EditKindText(kinds[dropped + i]));
        }
        for (int i = kept; i > 0; --i) {
            history.Undo();
            QCOMPARE(model::TaskBytes(task, edit, false), states[std::size_t(dropped + i - 1)]);
        }
        QVERIFY(!history.CanUndo());
        for (int i = 1; i <= kept; ++i) {
            history.Redo();
            QCOMPARE(model::TaskBytes(task, edit, false), states[std::size_t(dropped + i)]);
        }
        QCOMPARE(applied, 2 * kept);
    }

    // A step that opened a file takes the file back with the task, also as the
    // copy the memory bound keeps; opening the same task of the same file again
    // is no step.
    void openStepTakesItsFileAlong()
    {
        model::TTask task;
        BuildTask(task, {"##"});
        model::EditState edit;
        model::TaskFileState files;
        ui::EditHistory history(task, edit, files, {});
        history.SetSaved(model::TaskBytes(task, edit, false));
        const ui::FileState first = history.CurrentFile();
        const auto open = [&](std::initializer_list<const char *> rows, const char *name) {
            const ui::FileState before = history.CurrentFile();
            history.Begin(ui::EditKind::Open);
            BuildTask(task, rows, {CellsFromRows({"#"})});
            history.RestoreFile({name, true,
                                 std::make_shared<const std::vector<std::uint8_t>>(
                                     model::TaskBytes(task, edit, false))});
            history.FinishOpen(before, history.CurrentFile());
        };
        const auto sameFile = [](const ui::FileState &a, const ui::FileState &b) {
            return a.SameFile(b) && a.saved == b.saved;
        };

        open({"###"}, "second.f3d");
        const ui::FileState second = history.CurrentFile();
        const std::vector<std::uint8_t> secondTask = model::TaskBytes(task, edit, false);
        QCOMPARE(history.Count(), 1);
        const auto *step = static_cast<const ui::TaskEditCommand *>(history.Stack().command(0));
        QCOMPARE(step->Kind(), ui::EditKind::Open);
        QCOMPARE(step->text(), QStringLiteral("Открытие задачи"));
        history.Undo();
        QVERIFY(sameFile(history.CurrentFile(), first));
        QVERIFY(!history.Unsaved());
        history.Redo();
        QVERIFY(sameFile(history.CurrentFile(), second));
        QVERIFY(!history.Unsaved());

        history.Begin(ui::EditKind::Open);
        history.FinishOpen(second, history.CurrentFile());
        QCOMPARE(history.Count(), 1);

        history.SetMemoryLimit(1); // only the newest step stays
        open({"####"}, "third.f3d");
        QCOMPARE(history.Count(), 1);
        history.Undo();
        QVERIFY(sameFile(history.CurrentFile(), second));
        QCOMPARE(model::TaskBytes(task, edit, false), secondTask);
        QVERIFY(!history.CanUndo());
        history.RestoreFile(first);
    }

  private:
    std::unique_ptr<FormRun> m_run;
    dialogs::ScriptedChoiceDialogs m_choices;
    ScriptedTicks m_ticks;
};

int RunUndoTests(int argc, char **argv)
{
    UndoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "undo_test.moc"
