// plenix3d-solve: the solver on the command line, for scripts and benchmarks.
//
// Reads the task file, runs the feasibility check and solves. The last line of
// standard output is "N solutions, D dead ends, T s". The options, the labels of
// --print and the exit status are described by --help (kOptions and kHelpTail).
#include "app/solve_cli.h"
#include "export/solutions_text.h"
#include "export/svg_sheet.h"
#include "model/task.h"
#include "model/task_file.h"
#include "solver/check_task.h"
#include "solver/processor.h"
#include "solver/progress.h"
#include "solver/solver.h"
#include "support/file_io.h"
#include "support/process_setup.h"
#include "support/version.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

namespace {

using namespace solve_cli;

// One row per option: a flag sets a bool, a number is a whole number in [lo, hi],
// a text is any value. A value follows as the next argument or after '='.
enum class Kind
{
    Flag,
    Number,
    Seconds,
    Text,
};
struct OptionRow
{
    const char *name;
    Kind kind;
    const char *value; // the value's name in the help
    const char *help;
    bool Options::*flag;
    int Options::*number;
    long lo, hi;
    std::string Options::*text;
    double Options::*seconds = nullptr;
    std::string Options::*text2 = nullptr; // a second value: a text after the number
};

constexpr OptionRow Flag(const char *name, bool Options::*flag, const char *help)
{
    return {name, Kind::Flag, "", help, flag, nullptr, 0, 0, nullptr};
}

constexpr OptionRow Number(const char *name, const char *value, int Options::*number, long lo,
                           long hi, const char *help)
{
    return {name, Kind::Number, value, help, nullptr, number, lo, hi, nullptr};
}

constexpr OptionRow Seconds(const char *name, const char *value, double Options::*seconds,
                            const char *help)
{
    return {name, Kind::Seconds, value, help, nullptr, nullptr, 0, 0, nullptr, seconds};
}

constexpr OptionRow NumberAndText(const char *name, const char *value, int Options::*number,
                                  long lo, long hi, std::string Options::*text, const char *help)
{
    return {name, Kind::Number, value, help, nullptr, number, lo, hi, nullptr, nullptr, text};
}

constexpr OptionRow Text(const char *name, const char *value, std::string Options::*text,
                         const char *help)
{
    return {name, Kind::Text, value, help, nullptr, nullptr, 0, 0, text};
}

// In the order of the help. A line break in a help text continues it on the next line.
const OptionRow kOptions[] = {
    Flag("--count", &Options::count,
         "count every solution without keeping any: no limit, and memory\n"
         "that does not grow with the count"),
    Number("--limit", "N", &Options::limit, 1, 100000000,
           "keep up to N solutions (default: 10000)"),
    Flag("--print", &Options::print, "print every solution kept before the last line"),
    Flag("--progress", &Options::progress,
         "report the progress on standard error about once a second"),
    Number("--rotation", "M", &Options::rotation, 0, 2,
           "solve with orientations M instead of the task's:\n"
           "0 fixed, 1 turns, 2 turns and flips"),
    Number("--threads", "N", &Options::threads, 1, 1024, "worker threads (default and most: all cores)"),
    Text("--svg", "FILE", &Options::svg,
         "write a sheet of all solutions kept to FILE as SVG:\n"
         "each solution a numbered drawing, the layers side by side"),
    Text("--text", "FILE", &Options::text, "write the solutions kept to FILE as --print prints them"),
    Flag("--stats", &Options::stats,
         "add the node count and the dead ends by kind on standard error"),
    Text("--checkpoint", "FILE", &Options::checkpoint,
         "write the state of the search to FILE as it goes, and when\n"
         "SIGINT or SIGTERM ends it; --resume FILE goes on from there"),
    Seconds("--checkpoint-every", "S", &Options::checkpointEvery,
            "seconds between checkpoints (default: 60)"),
    Text("--resume", "FILE", &Options::resume,
         "go on with the search of checkpoint FILE (and write the next\n"
         "checkpoints to it, unless --checkpoint names another file)"),
    NumberAndText("--split", "K DIR", &Options::split, 1, 1000000, &Options::splitDir,
                  "write the search as K job files into folder DIR"),
    Text("--job", "FILE", &Options::job, "search job FILE and write its result to --out"),
    Text("--out", "RESULT", &Options::out, "the result file of --job"),
    Text("--merge", "DIR", &Options::merge,
         "combine the job results in DIR into the output of one solve"),
    Flag("--help", &Options::help, "print this help and exit"),
    Flag("--version", &Options::version, "print the version and exit"),
};

constexpr const char *kHelpHead = "Solves the task file FILE.f3d and prints as its last line\n"
                                  "\"N solutions, D dead ends, T s\".\n\nOptions:\n";

constexpr const char *kHelpTail =
    "\n"
    "--print writes each solution as \"Solution K\" and the field's box layer by\n"
    "layer (layer 1 first, rows from the top), a blank line after each layer.\n"
    "Each cell names the figure that covers it, counting the figures from 1 in\n"
    "the task's order; '.' is outside the field. Up to 61 figures, one character\n"
    "per cell: 1-9 for figures 1 to 9, A-Z for 10 to 35, a-z for 36 to 61. With\n"
    "more figures, two characters per cell: the figure's number in hexadecimal,\n"
    "01 to FE, and \"..\" outside the field.\n"
    "\n"
    "Exit status: 0 solutions found; 1 the task has no filling (the check's\n"
    "message on standard error, or the search found none); 2 a file, usage or\n"
    "output error, also a file of --svg or --text that cannot be written (it\n"
    "is left as it was) or that is the task file itself; 3 out of memory,\n"
    "also while reading the task (the solutions found so far are reported and\n"
    "written); 130 or 143 the search was ended by SIGINT or SIGTERM after its\n"
    "checkpoint was written.\n"
    "\n"
    "Searches in parts. A checkpoint, a job and a job result belong to one task\n"
    "and the options that change the results (--count, --limit, --rotation);\n"
    "with --resume, --job and --merge those options are taken from the file\n"
    "when not given, and a file of another task or other options is refused.\n"
    "--resume, and --merge of --split's jobs, print what one uninterrupted\n"
    "solve prints. Jobs are named job-N.job in DIR, --out writes the result\n"
    "anywhere; --merge reads every *.result file in DIR.\n";

int UsageError(const std::string &problem)
{
    std::fprintf(stderr,
                 "%s: %s\nusage: %s [OPTION]... FILE.f3d\nTry '%s --help' for the options.\n",
                 kProgram, problem.c_str(), kProgram, kProgram);
    return kFailed;
}

std::string HelpText()
{
    std::string text = std::string("usage: ") + kProgram + " [OPTION]... FILE.f3d\n" + kHelpHead;
    for (const OptionRow &row : kOptions) {
        std::string head = std::string("  ") + row.name;
        if (row.kind != Kind::Flag)
            head += std::string(" ") + row.value;
        head.resize(std::max<std::size_t>(head.size() + 2, 17), ' ');
        for (std::string_view help = row.help; !help.empty();) {
            const std::size_t end = help.find('\n');
            text += head;
            text += help.substr(0, end);
            text += '\n';
            help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
            head.assign(head.size(), ' ');
        }
    }
    return text + kHelpTail;
}

bool ParseNumber(std::string_view text, long lo, long hi, int &value)
{
    long v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || v < lo ||
        v > hi)
        return false;
    value = static_cast<int>(v);
    return true;
}

// Fills the options from the arguments; a message and kFailed on an error, else -1.
int ParseArguments(int argc, char **argv, Options &options)
{
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
            if (!options.file.empty())
                return UsageError("more than one task file: " + options.file + ", " +
                                  std::string(arg));
            options.file = arg;
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        const OptionRow *row = std::find_if(std::begin(kOptions), std::end(kOptions),
                                            [&](const OptionRow &r) { return name == r.name; });
        if (row == std::end(kOptions))
            return UsageError("unknown option " + std::string(name));
        if (row->kind == Kind::Flag) {
            if (eq != std::string_view::npos)
                return UsageError(std::string(name) + " takes no value");
            options.*(row->flag) = true;
            continue;
        }
        const char *value = nullptr;
        if (eq != std::string_view::npos)
            value = argv[i] + eq + 1;
        else if (i + 1 < argc)
            value = argv[++i];
        if (row->kind == Kind::Text) {
            if (!value || !*value)
                return UsageError(std::string(name) + ": expected " + row->value);
            options.*(row->text) = value;
        } else if (row->kind == Kind::Seconds) {
            double v = 0;
            const std::string_view text = value ? value : "";
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
                !(v >= 0.01 && v <= 1e6))
                return UsageError(std::string(name) + ": expected seconds from 0.01 to 1000000");
            options.*(row->seconds) = v;
        } else if (!value || !ParseNumber(value, row->lo, row->hi, options.*(row->number))) {
            return UsageError(std::string(name) + ": expected a whole number from " +
                              std::to_string(row->lo) + " to " + std::to_string(row->hi));
        } else if (row->text2) {
            if (i + 1 >= argc || !*argv[i + 1])
                return UsageError(std::string(name) + ": expected " + row->value);
            options.*(row->text2) = argv[++i];
        }
    }
    return -1;
}

// The options that change the results, taken from a file of a search in
// parts where they were not given.
bool AdoptFileOptions(Options &options, const std::string &name, searchfiles::FileKind kind)
{
    searchfiles::TSearchFile file;
    int error = 0;
    const searchfiles::ReadError read = searchfiles::ReadSearchFile(name, file, &error);
    if (read != searchfiles::ReadError::None) {
        Complain(searchfiles::ReadErrorText(read, name, error));
        return false;
    }
    if (file.kind != kind) {
        Complain(name + ": " + searchfiles::BindingMismatch(file, kind, file.binding));
        return false;
    }
    const searchfiles::TBinding &b = file.binding;
    if (!options.count && options.limit == 0)
        options.count = b.count;
    if (!options.count && options.limit == 0)
        options.limit = b.limit;
    if (options.rotation < 0)
        options.rotation = b.mode;
    return true;
}

// The first *.result file in a folder, for its options.
std::string FirstResult(const std::string &dir)
{
    std::error_code ec;
    std::string first;
    for (const auto &entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().string();
        if (entry.path().extension() == ".result" && (first.empty() || name < first))
            first = name;
    }
    return first;
}

int Run(int argc, char **argv)
{
    Options options;
    if (const int error = ParseArguments(argc, argv, options); error >= 0)
        return error;
    Output out;
    if (options.help || options.version) {
        out.Put(options.help ? HelpText() : std::string(kProgram) + " " + support::kVersion + "\n");
        return out.Close() ? kSolved : kFailed;
    }
    if (options.file.empty())
        return UsageError("no task file given");
    const bool keeps = options.print || !options.svg.empty() || !options.text.empty();
    if (options.count && (options.limit > 0 || keeps))
        return UsageError("--count keeps no solutions: it takes no --limit, --print, --svg or --text");
    const int ways = (options.split > 0) + !options.job.empty() + !options.merge.empty() +
                     (!options.resume.empty() || !options.checkpoint.empty());
    if (ways > 1)
        return UsageError("--split, --job, --merge and --checkpoint/--resume go one at a time");
    if (options.job.empty() != options.out.empty())
        return UsageError("--job FILE and --out RESULT go together");
    if ((options.split > 0 || !options.job.empty()) && keeps)
        return UsageError("--split and --job write files of their own: no --print, --svg or --text");
    if (!solver::ProcessorRunsSolver()) {
        std::fputs("plenix3d-solve: this build needs an x86-64-v2 processor (POPCNT, SSE4.2); "
                   "build it with -DPLENIX_X86_64_V2=OFF for this one\n",
                   stderr);
        return kFailed;
    }

    // The reader reports its own errors (message and file name) on standard error.
    const std::string &file = options.file;
    if (!support::FileExists(file)) {
        // Missing, or behind a folder that may not be searched.
        std::error_code ec;
        const bool found = std::filesystem::exists(file, ec);
        const int reason = ec && !found ? ec.default_error_condition().value() : ENOENT;
        support::ShowMessage(support::MessageIcon::Error, support::MessageButtons::Ok,
                             support::kCannotReadFile, file, support::SystemErrorText(reason));
        return kFailed;
    }
    // An output that is the task file itself would replace the task.
    const struct
    {
        const char *option;
        const std::string *name;
    } outputs[] = {{"--svg", &options.svg},
                   {"--text", &options.text},
                   {"--checkpoint", &options.checkpoint},
                   {"--resume", &options.resume},
                   {"--out", &options.out}};
    for (const auto &output : outputs) {
        if (!output.name->empty() && support::SameFile(*output.name, file))
            return UsageError(std::string(output.option) + " " + *output.name +
                              ": the same file as the task file " + file);
    }
    if (!options.svg.empty() &&
        (options.svg == options.text || support::SameFile(options.svg, options.text)))
        return UsageError("--svg and --text name the same file " + options.svg);
    for (const std::string *other : {&options.svg, &options.text})
        if (!options.checkpoint.empty() && !other->empty() &&
            (*other == options.checkpoint || support::SameFile(*other, options.checkpoint)))
            return UsageError("--checkpoint names the same file as --svg or --text: " + *other);

    // Options that a file of a search in parts holds.
    if (!options.resume.empty() &&
        !AdoptFileOptions(options, options.resume, searchfiles::FileKind::Checkpoint))
        return kFailed;
    if (!options.job.empty() && !AdoptFileOptions(options, options.job, searchfiles::FileKind::Job))
        return kFailed;
    if (!options.merge.empty()) {
        const std::string first = FirstResult(options.merge);
        if (first.empty()) {
            Complain(options.merge + ": no job results (*.result) in this folder");
            return kFailed;
        }
        if (!AdoptFileOptions(options, first, searchfiles::FileKind::Result))
            return kFailed;
    }

    TLoadedTask loaded;
    loaded.task = std::make_unique<model::TTask>();
    model::TTask &task = *loaded.task;
    model::ReadFailure failure = model::ReadFailure::None;
    if (!model::Read(task, file, false, nullptr, &failure))
        return failure == model::ReadFailure::OutOfMemory ? kOutOfMemory : kFailed;
    {
        const std::vector<std::uint8_t> bytes = model::TaskBytes(task, false);
        searchfiles::TaskHash(std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()),
                              loaded.binding.taskHash);
    }
    if (options.rotation >= 0)
        task.rotation = options.rotation;
    task.RecountSummary();
    loaded.binding.mode = task.rotation;
    loaded.binding.count = options.count;
    loaded.binding.limit = options.count ? 0 : options.limit > 0 ? options.limit : solver::kMaxSolutions;
    loaded.binding.cells = task.records[0].cellCount;
    loaded.binding.figures = task.count - 1;

    std::string message;
    if (!solver::CheckTask(task, &message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return kNoFilling;
    }

    if (options.split > 0)
        return SplitIntoJobs(options, loaded);
    if (!options.job.empty())
        return SolveJob(options, loaded);
    if (!options.merge.empty())
        return MergeJobs(options, loaded, out);
    if (!options.resume.empty() || !options.checkpoint.empty())
        return SolveWithCheckpoints(options, loaded, out);

    solver::TSolver solver;
    Configure(solver, options);
    solver::TSystemTicks ticks;
    solver::TSolveProgress timing(ticks);
    ShowProgress(solver, options, timing);

    const auto start = std::chrono::steady_clock::now();
    timing.Start();
    const solver::SolveEnd end = solver.Solve(task);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return Report(solver, task, options, end, seconds, out);
}

} // namespace

int main(int argc, char **argv)
{
    support::IgnoreFileSizeSignal();
    support::UseUserLanguageForSystemErrors();
    support::SetStderrProgramName(kProgram);
    // The solver ends a solve cleanly when memory runs out; this is the last
    // guard for the reading and writing around it.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "%s: Not enough memory\n", kProgram);
        return kOutOfMemory;
    }
}
