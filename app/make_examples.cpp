// SPDX-License-Identifier: GPL-3.0-or-later
// make_examples: writes the sample task files of examples/ (classic packing
// puzzles) with the program's own task-file writer, together with their
// catalogue index.tsv and the table README.md.
//
//   make_examples OUTPUT_DIR
#include "app/examples/catalog.h"
#include "app/examples/shape_task.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"
#include "support/replacing_write.h"
#include "support/system_error_text.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// "Невозможно записать файл: path: reason" on standard error.
void SayNotWritten(const std::string &path, const std::string &reason)
{
    std::string line = std::string(support::kCannotWriteFile) + ": " + path;
    if (!reason.empty())
        line += ": " + reason;
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

// Writes the task; fills in the field's box, its cells and the figure count.
bool WriteTask(const std::string &dir, examples::Puzzle &puzzle)
{
    const auto task = examples::TaskOfShapes(puzzle.field, puzzle.figures, puzzle.entry.rotation);
    // The edit area must hold the largest record on each axis; starting at 1 keeps every size at
    // least 1.
    int area[3] = {1, 1, 1};
    for (int i = 0; i < task->count; ++i) {
        const model::TFigure &r = task->records[static_cast<std::size_t>(i)];
        const int size[3] = {r.sizeX, r.sizeY, r.sizeZ};
        for (int a = 0; a < 3; ++a)
            area[a] = std::max(area[a], size[a]);
    }
    model::EditState edit;
    edit.AreaX = area[0];
    edit.AreaY = area[1];
    edit.AreaZ = area[2];
    // The entry takes its sizes and counts from the task just built, which keeps index.tsv and
    // README.md in step with the task files.
    const model::TFigure &field = task->records[0];
    puzzle.entry.sizeX = field.sizeX;
    puzzle.entry.sizeY = field.sizeY;
    puzzle.entry.sizeZ = field.sizeZ;
    puzzle.entry.cells = field.cellCount;
    // The task's count includes the field record.
    puzzle.entry.figures = task->count - 1;
    const std::string path = dir + "/" + puzzle.entry.file;
    model::FileError error;
    if (!model::WriteTaskFile(*task, edit, path, &error)) {
        SayNotWritten(error.text, error.reason);
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

bool WriteText(const std::string &path, const std::string &text)
{
    int error = 0;
    if (!support::WriteWholeFile(path, text.data(), static_cast<std::uint32_t>(text.size()),
                                 &error)) {
        SayNotWritten(path, support::SystemErrorText(error));
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_examples OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<examples::Puzzle> puzzles = examples::Catalog();
    bool ok = true;
    // Because of the short-circuit, no task is written after the first failure, and neither are
    // the two text files below.
    for (examples::Puzzle &puzzle : puzzles)
        ok = ok && WriteTask(dir, puzzle);

    // Copied only after WriteTask has filled in the entries.
    std::vector<model::SampleEntry> entries;
    for (const examples::Puzzle &puzzle : puzzles)
        entries.push_back(puzzle.entry);
    ok = ok && WriteText(dir + "/" + model::kSampleIndexName, model::FormatSampleIndex(entries));
    ok = ok && WriteText(dir + "/README.md", examples::ReadmeText(puzzles));
    // Exit status 2 means wrong usage; 1 means a failed write.
    return ok ? 0 : 1;
}
