// SPDX-License-Identifier: GPL-3.0-or-later
// The solution sheets as files: the SVG is well-formed XML in which every
// solution is a group whose coloured shapes give back exactly that solution;
// the PDF has the layout's pages; failures leave no file.
#include "export/sheet_texts.h"
#include "export/svg_sheet.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"
#include "solver/solver.h"
#include "temp_dir.h"
#include "test_suites.h"
#include "ui/export/pdf_sheet.h"

#include <QTest>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cerrno>
#include <filesystem>
#include <map>

using testing_support::TempDir;

namespace {

// Loads a sample from PLENIX_EXAMPLES, recounts its summary and solves it on construction; the
// members are built before the body runs, so the solver is there to be filled.
struct Solved
{
    model::TTask task;
    model::EditState edit;
    solver::TSolver solver;
    explicit Solved(const std::string &sample)
    {
        const std::string file = std::string(PLENIX_EXAMPLES) + "/" + sample + ".f3d";
        QVERIFY(model::ReadTaskInto(task, file));
        task.RecountSummary();
        solver.Solve(task);
    }
    exports::SolutionList List() { return exports::ListOf(solver, task, "sample"); }
};

// Per solution group of the sheet, the owner (record index + 1) of each field
// cell index, read from the fill colours and the squares of the paths.
std::vector<std::vector<int>> SolutionsOfSheet(const QByteArray &svg, const Solved &s,
                                               QString *error)
{
    // The layout is recomputed from the field box and the solution count, giving the cell size and
    // each layer's rectangle, so path coordinates can be mapped back to cells.
    const exports::SheetLayout L =
        exports::LayOutSheet(exports::MeasureField(s.task), s.solver.SolutionCount());
    const exports::FieldBox box = exports::MeasureField(s.task);
    // Each figure record (index 1 up to count - 1) is keyed by its SvgColor text; sheet fills are
    // looked up verbatim, and with two equal colours the later record wins.
    std::map<QString, int> recordOfColour;
    for (int r = 1; r < s.task.count; ++r)
        recordOfColour[QString::fromStdString(exports::SvgColor(s.task.records[r].color))] = r;
    // Inverts the field's cell list so that a cell code gives its position in the solution
    // vectors.
    std::map<int, int> cellIndex; // code -> field cell index
    for (int j = 0; j < s.task.field().cellCount; ++j)
        cellIndex[s.task.field().cells[static_cast<std::size_t>(j)]] = j;

    // Matches one square segment "M<x> <y>h<w>v<h>h-<n>z"; for example "M40 20h60v20h-60z" gives x
    // 40, y 20, width 60.
    const QRegularExpression square(QStringLiteral("M(\\d+) (\\d+)h(\\d+)v(\\d+)h-\\d+z"));
    std::vector<std::vector<int>> solutions;
    QXmlStreamReader xml(svg);
    // Any closing g ends the current solution; only paths inside a group of class "solution" are
    // read.
    bool inSolution = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"g")
            inSolution = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"g" && attributes.value(QStringLiteral("class")) == u"solution") {
            inSolution = true;
            // A new solution starts with cellCount zeros, so cells no path covers keep owner 0.
            solutions.emplace_back(static_cast<std::size_t>(s.task.field().cellCount), 0);
            continue;
        }
        const QString fill = attributes.value(QStringLiteral("fill")).toString();
        // Outlines with fill "none" and shapes other than paths are skipped.
        if (!inSolution || xml.name() != u"path" || fill == u"none")
            continue;
        const auto found = recordOfColour.find(fill);
        if (found == recordOfColour.end()) {
            *error = QStringLiteral("no figure has the colour ") + fill;
            return solutions;
        }
        const int record = found->second;
        auto it = square.globalMatch(attributes.value(QStringLiteral("d")).toString());
        while (it.hasNext()) {
            const auto m = it.next();
            const int px = m.captured(1).toInt(), py = m.captured(2).toInt();
            const int w = m.captured(3).toInt();
            // Finds the layer whose rectangle contains the segment's top-left; coordinates are
            // taken relative to that layer's left and top.
            for (int z = 0; z < L.drawing.sizeZ; ++z) {
                const int dx = px - L.drawing.LayerLeft(z), dy = py - L.drawing.LayerTop(z);
                if (dx < 0 || dy < 0 || dx >= L.drawing.LayerWidth() ||
                    dy >= L.drawing.LayerHeight())
                    continue;
                // Marks the columns from dx / cell up to (dx + w) / cell, excluding the end, in
                // the row of the segment's top edge: with cell 20, dx 40 and w 60 these are
                // columns 2, 3 and 4.
                for (int x = dx / L.drawing.cell; x < (dx + w) / L.drawing.cell; ++x) {
                    // Adds the field box's minimum to turn layer offsets back into field
                    // coordinates before building the code.
                    const int code = model::MakeCellCode(
                        box.min[0] + x, box.min[1] + dy / L.drawing.cell, box.min[2] + z);
                    const auto cell = cellIndex.find(code);
                    if (cell == cellIndex.end()) {
                        *error = QStringLiteral("a square outside the field");
                        return solutions;
                    }
                    // Stores record + 1, the owner form that the solver's stored solutions use.
                    solutions.back()[static_cast<std::size_t>(cell->second)] = record + 1;
                }
            }
        }
    }
    // error stays empty on success; that is what the caller checks.
    if (xml.hasError())
        *error = xml.errorString();
    return solutions;
}

QByteArray Contents(const std::string &name)
{
    QFile file(QString::fromStdString(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SheetFilesTest : public QObject
{
    Q_OBJECT

  private slots:
    void sheetsOfASample_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::newRow("flat, one page") << QStringLiteral("pentominoes_20x3");
        QTest::newRow("flat with a hole") << QStringLiteral("pentominoes_8x8_hole");
        QTest::newRow("space, two pages") << QStringLiteral("soma_3x3x3");
    }
    void sheetsOfASample()
    {
        QFETCH(QString, sample);
        Solved s(sample.toStdString());
        TempDir dir;
        const std::string svgName = dir.File("sheet.svg"), pdfName = dir.File("sheet.pdf");
        QVERIFY(exports::WriteSvgSheet(s.List(), svgName));
        QVERIFY(ui::WritePdfSheet(s.List(), pdfName));
        // Exactly two files must exist, so neither writer leaves an extra file behind.
        QCOMPARE(static_cast<int>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                                std::filesystem::directory_iterator())),
                 2);

        // The SVG gives back every solution.
        QString error;
        const auto solutions = SolutionsOfSheet(Contents(svgName), s, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // There must be one group per solution, each equal to the stored solution's first
        // cellCount bytes.
        QCOMPARE(static_cast<int>(solutions.size()), s.solver.SolutionCount());
        for (int i = 0; i < s.solver.SolutionCount(); ++i) {
            const std::uint8_t *stored = s.solver.Solution(i);
            const std::vector<int> expected(stored, stored + s.task.field().cellCount);
            QVERIFY2(solutions[static_cast<std::size_t>(i)] == expected,
                     qPrintable(QStringLiteral("solution %1").arg(i + 1)));
        }

        // The PDF has the layout's pages.
        const QByteArray pdf = Contents(pdfName);
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        const exports::SheetLayout L =
            exports::LayOutSheet(exports::MeasureField(s.task), s.solver.SolutionCount());
        int pages = 0;
        // The [^s] keeps the page-tree node "/Type /Pages" from matching, so only page objects are
        // counted.
        auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))
                      .globalMatch(QString::fromLatin1(pdf));
        while (it.hasNext()) {
            it.next();
            ++pages;
        }
        QCOMPARE(pages, L.pages);
    }

    // The "missing" subfolder does not exist, so both writers must fail, report ENOENT through the
    // out parameter and leave the folder empty.
    void sheetsThatCannotBeWrittenLeaveNothing()
    {
        Solved s("pentominoes_20x3");
        TempDir dir;
        for (const char *name : {"missing/sheet.pdf", "missing/sheet.svg"}) {
            const std::string file = dir.File(name);
            int error = 0;
            const bool written = QString::fromLatin1(name).endsWith(QStringLiteral(".pdf"))
                                     ? ui::WritePdfSheet(s.List(), file, &error)
                                     : exports::WriteSvgSheet(s.List(), file, &error);
            QVERIFY(!written);
            QCOMPARE(error, ENOENT);
        }
        QVERIFY(std::filesystem::is_empty(dir.path()));
    }
};

// Returns qExec's result, which main adds to its failure count.
int RunSheetFilesTests(int argc, char **argv)
{
    SheetFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sheet_files_test.moc"
