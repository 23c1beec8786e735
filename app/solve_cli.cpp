#include "app/solve_cli.h"

#include <cerrno>
#include <cstring>

#include "export/solution_list.h"
#include "export/solutions_text.h"
#include "export/svg_sheet.h"
#include "support/file_io.h"

namespace solve_cli {

void Output::Put(std::string_view text)
{
    if (m_error == 0 && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        m_error = errno != 0 ? errno : EIO;
}

void Output::Flush()
{
    errno = 0;
    if (m_error == 0 && std::fflush(stdout) != 0)
        m_error = errno != 0 ? errno : EIO;
}

bool Output::Close()
{
    errno = 0;
    if (m_error == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout)))
        m_error = errno != 0 ? errno : EIO;
    errno = 0;
    if (std::fclose(stdout) != 0 && m_error == 0)
        m_error = errno != 0 ? errno : EIO;
    if (m_error != 0)
        std::fprintf(stderr, "%s: cannot write the output: %s\n", kProgram, std::strerror(m_error));
    return m_error == 0;
}

void Complain(const std::string &message)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
}

void Configure(solver::TSolver &solver, const Options &options)
{
    solver.SetSolutionLimit(options.limit > 0 ? options.limit : solver::kMaxSolutions);
    solver.SetCountOnly(options.count);
    solver.SetThreads(solver::UsableThreads(options.threads));
}

void ShowProgress(solver::TSolver &solver, const Options &options, solver::TSolveProgress &timing)
{
    if (!options.progress)
        return;
    solver.SetProgressCallback([&solver, &timing]() {
        solver::ProgressLabels labels;
        if (timing.Step(solver, &labels) == solver::TSolveProgress::Due::Display)
            std::fprintf(stderr, "%s s, %s s left, %s dead ends, %s solutions\n",
                         labels.timePast.c_str(), labels.timeRest.empty() ? "?" : labels.timeRest.c_str(),
                         labels.dead.c_str(), labels.solNum.c_str());
    });
}

int Report(const solver::TSolver &solver, const model::TTask &task, const Options &options,
           solver::SolveEnd end, double seconds, Output &out)
{
    if (options.print) {
        for (int i = 0; i < solver.SolutionCount() && !out.Failed(); ++i)
            out.Put(exports::SolutionBlock(task, i + 1, solver.Solution(i)));
    }
    if (options.stats)
        std::fprintf(stderr, "%llu nodes, %llu type dead ends, %llu cell dead ends\n",
                     static_cast<unsigned long long>(solver.NodeCount()),
                     static_cast<unsigned long long>(solver.TypeDeadEnds()),
                     static_cast<unsigned long long>(solver.CellDeadEnds()));
    // The files name the task by its file name; one that cannot be written is
    // reported with its name and the system's reason and left as it was. A file
    // may be standard output itself (/dev/stdout), after what was printed.
    out.Flush();
    const exports::SolutionList list = exports::ListOf(solver, task, support::NamePart(options.file));
    bool written = true;
    if (!options.svg.empty())
        written = exports::WriteSvgSheet(list, options.svg, true) && written;
    if (!options.text.empty())
        written = exports::WriteSolutionsText(list, options.text, true) && written;
    char last[96];
    std::snprintf(last, sizeof last, "%llu solutions, %llu dead ends, %.3f s\n",
                  static_cast<unsigned long long>(solver.FoundCount()),
                  static_cast<unsigned long long>(solver.DeadEnds()), seconds);
    out.Put(last);
    if (!out.Close() || !written)
        return kFailed;
    if (end == solver::SolveEnd::OutOfMemory)
        return kOutOfMemory;
    const bool noFilling = end == solver::SolveEnd::BadTask ||
                           (end == solver::SolveEnd::Finished && solver.FoundCount() == 0);
    return noFilling ? kNoFilling : kSolved;
}

bool ReadFitting(const std::string &name, searchfiles::FileKind kind, const TLoadedTask &loaded,
                 searchfiles::TSearchFile &file)
{
    int error = 0;
    const searchfiles::ReadError read = searchfiles::ReadSearchFile(name, file, &error);
    if (read != searchfiles::ReadError::None) {
        Complain(searchfiles::ReadErrorText(read, name, error));
        return false;
    }
    const std::string mismatch = searchfiles::BindingMismatch(file, kind, loaded.binding);
    if (!mismatch.empty()) {
        Complain(name + " " + mismatch);
        return false;
    }
    return true;
}

} // namespace solve_cli
