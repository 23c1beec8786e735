// SPDX-License-Identifier: GPL-3.0-or-later
// Exports of all solutions run on a thread of their own: the window goes on
// answering while one runs, a cancelled export leaves no file and an old file
// as it was, a completed one holds what the direct writer writes from the
// solutions as they were when the export began, and a failure is said once.
#include "export/solutions_text.h"
#include "export/svg_sheet.h"
#include "export_fixture.h"
#include "recording_messages.h"
#include "test_suites.h"
#include "ui/export/pdf_sheet.h"

#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>

#include <filesystem>

using namespace testing_support;

namespace {

QByteArray Contents(const std::string &name)
{
    QFile file(QString::fromStdString(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PDF without its creation time and document id, which differ between runs.
QByteArray Timeless(QByteArray pdf)
{
    static const QRegularExpression stamps(
        QStringLiteral("/CreationDate \\([^)]*\\)|/ID \\[[^]]*\\]"));
    return QString::fromLatin1(pdf).replace(stamps, QString()).toLatin1();
}

enum class Kind
{
    Text,
    SvgSheet,
    PdfSheet,
};

const char *NameOf(Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return "list.txt";
    case Kind::SvgSheet:
        return "sheet.svg";
    case Kind::PdfSheet:
        break;
    }
    return "sheet.pdf";
}

// What the export writes, written directly on this thread.
QByteArray DirectlyWritten(Kind kind, const exports::SolutionList &list, const TempDir &dir)
{
    const std::string file = dir.File(NameOf(kind));
    bool written = false;
    switch (kind) {
    case Kind::Text:
        written = exports::WriteSolutionsText(list, file);
        break;
    case Kind::SvgSheet:
        written = exports::WriteSvgSheet(list, file);
        break;
    case Kind::PdfSheet:
        written = ui::WritePdfSheet(list, file);
        break;
    }
    return written ? Contents(file) : QByteArray("not written");
}

QStringList FilesIn(const TempDir &dir)
{
    QStringList names;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
        names << QString::fromStdString(entry.path().filename().string());
    names.sort();
    return names;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

namespace {

// The rows of a table of every long export.
void AddKinds()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("text") << Kind::Text;
    QTest::newRow("SVG sheet") << Kind::SvgSheet;
    QTest::newRow("PDF sheet") << Kind::PdfSheet;
}

} // namespace

class LongExportTest : public QObject
{
    Q_OBJECT

  private slots:
    void init() { m_run = std::make_unique<ExportRun>(); }
    void cleanup() { m_run.reset(); }

    void windowAnswersWhileAnExportRuns()
    {
        ui::TPlenixForm &f = StartWithSolutions();
        RecordingMessages &sink = m_run->Messages();
        const std::string list = m_run->File("list.txt"), picture = m_run->File("picture.png");
        m_run->choices.saveAnswers = {list, picture};
        ExportHold hold(*m_run->commands, 1);
        QTest::keyClick(&f, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(hold.WaitUntilHeld());

        // The progress dialog waits for its moment and blocks no window.
        auto *dialog = f.findChild<QProgressDialog *>(QStringLiteral("exportProgress"));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowModality(), Qt::NonModal);
        QCOMPARE(dialog->maximum(), f.Controller().SolutionCount());
        // Events are handled, shortcuts answer, the window's own commands work.
        bool posted = false;
        Post(f, [&] { posted = true; });
        QVERIFY(SpinUntil([&] { return posted; }));
        QTest::keyClick(&f, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(Contents(picture).startsWith("\x89PNG"));
        // A second export of all solutions waits for the first.
        m_run->commands->SaveSheetExecute();
        QCOMPARE(m_run->choices.saveRequests.size(), std::size_t{2});
        QVERIFY(m_run->commands->Exporting());

        const QByteArray expected =
            exports::SolutionBlock(f.Controller().Task, 1, f.Controller().Solver.Solution(0))
                .c_str();
        hold.Release();
        QVERIFY(m_run->WaitForExport());
        QVERIFY(Contents(list).startsWith(expected));
        QVERIFY(!f.findChild<QProgressDialog *>(QStringLiteral("exportProgress")));
        QVERIFY(sink.messages.empty());
    }

    void completedExportHoldsTheSolutionsOfItsStart_data() { AddKinds(); }
    void completedExportHoldsTheSolutionsOfItsStart()
    {
        QFETCH(Kind, kind);
        ui::TPlenixForm &f = StartWithSolutions();
        RecordingMessages &sink = m_run->Messages();
        TempDir direct;
        const QByteArray expected = DirectlyWritten(
            kind, exports::ListOf(f.Controller().Solver, f.Controller().Task, "tasks"), direct);
        const std::string file = m_run->File(NameOf(kind));
        m_run->choices.saveAnswers = {file};
        ExportHold hold(*m_run->commands, 1);
        StartExport(kind);
        QVERIFY(hold.WaitUntilHeld());
        // Meanwhile the user solves another task: other records, other solutions.
        Click(Widget<SpeedButton>(f, "SolveBt")); // back to editing
        LoadTask(f, {"##", "##"}, {CellsFromRows({"##"}), CellsFromRows({"##"})});
        Solve(f);
        QVERIFY(f.Controller().SolutionMode);
        hold.Release();
        QVERIFY(m_run->WaitForExport());

        if (kind == Kind::PdfSheet)
            QCOMPARE(Timeless(Contents(file)), Timeless(expected));
        else
            QCOMPARE(Contents(file), expected);
        QVERIFY(sink.messages.empty());
    }

    void cancelledExportLeavesTheOldFile_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("old"); // a file of that name exists
        for (const Kind kind : {Kind::Text, Kind::SvgSheet, Kind::PdfSheet}) {
            QTest::addRow("%s, new", NameOf(kind)) << kind << false;
            QTest::addRow("%s, replacing", NameOf(kind)) << kind << true;
        }
    }
    void cancelledExportLeavesTheOldFile()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, old);
        ui::TPlenixForm &f = StartWithSolutions();
        const std::string file = m_run->File(NameOf(kind));
        const std::vector<unsigned char> oldBytes = {'o', 'l', 'd', '\0', '\n'};
        if (old)
            m_run->Folder().Write(NameOf(kind), oldBytes);
        const QStringList before = FilesIn(m_run->Folder());
        RecordingMessages &sink = m_run->Messages();
        sink.answer = dialogs::MessageResult::Yes;
        m_run->choices.saveAnswers = {file};
        ExportHold hold(*m_run->commands, 1);
        StartExport(kind);
        QVERIFY(hold.WaitUntilHeld());
        auto *dialog = f.findChild<QProgressDialog *>(QStringLiteral("exportProgress"));
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QPushButton *>()->text(), QStringLiteral("Отмена"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
        hold.Release();
        QVERIFY(m_run->WaitForExport());

        QCOMPARE(FilesIn(m_run->Folder()), before);
        if (old)
            QCOMPARE(Contents(file), QByteArray(reinterpret_cast<const char *>(oldBytes.data()),
                                                static_cast<qsizetype>(oldBytes.size())));
        // Only the question whether to replace the old file was asked.
        QCOMPARE(sink.messages.size(), std::size_t{old ? 1u : 0u});
    }

    void failedExportIsSaidOnce_data() { AddKinds(); }
    void failedExportIsSaidOnce()
    {
        QFETCH(Kind, kind);
        StartWithSolutions();
        RecordingMessages &sink = m_run->Messages();
        const std::string file = m_run->File(std::string("missing/") + NameOf(kind));
        m_run->choices.saveAnswers = {file};
        StartExport(kind);
        QVERIFY(m_run->WaitForExport());
        QCOMPARE(sink.messages.size(), std::size_t{1});
        QCOMPARE(sink.OnlyCaption(), std::string("Невозможно записать файл"));
        QCOMPARE(sink.messages.back().text, file);
        QVERIFY(!QFile::exists(QString::fromStdString(file)));
    }

  private:
    // Starts the export of all solutions of that kind.
    void StartExport(Kind kind)
    {
        if (kind == Kind::Text)
            m_run->commands->SaveTextExecute();
        else
            m_run->commands->SaveSheetExecute();
    }

    // A 4 x 2 field of four dominoes, solved and browsed: several solutions.
    ui::TPlenixForm &StartWithSolutions()
    {
        ui::TPlenixForm &f = m_run->Start();
        LoadTask(f, {"####", "####"},
                 {CellsFromRows({"##"}), CellsFromRows({"##"}), CellsFromRows({"##"}),
                  CellsFromRows({"##"})});
        f.Controller().Files.CurrentFileName = m_run->File("tasks/tasks.f3d");
        Solve(f);
        QTEST_ASSERT(f.Controller().SolutionMode && f.Controller().SolutionCount() >= 3);
        return f;
    }

    std::unique_ptr<ExportRun> m_run;
};

int RunLongExportTests(int argc, char **argv)
{
    LongExportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "long_export_test.moc"
