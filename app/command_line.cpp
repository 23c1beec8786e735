// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "export/solution_list.h"
#include "export/solutions_text.h"
#include "export/svg_sheet.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"
#include "solver/check_task.h"
#include "solver/processor.h"
#include "support/paths.h"
#include "support/system_error_text.h"
#include "support/version.h"
#include "support/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace cli {

namespace {

// One row per option: a flag sets a bool, a number is a whole number in [lo, hi],
// a text is any value. A value follows as the next argument or after '='.
enum class Kind
{
    // A flag takes no value: giving it sets its bool to true, and a value after '=' is refused.
    Flag,
    Number,
    // Parsed as a double and accepted only from 0.01 to 1000000, while a Number takes its bounds
    // from the row.
    Seconds,
    Text,
};
// Each row fills only the member pointers its kind uses, the others staying null; a Number row
// with text2 also takes the argument after its number as a second value.
struct OptionRow
{
    const char *name;
    Kind kind;
    const char *value; // the value's name in the help
    const char *help;
    bool Options::*flag;
    int Options::*number;
    // Inclusive bounds of a Number value, checked by ParseNumber; 0 and 0 for the other kinds.
    long lo, hi;
    std::string Options::*text;
    // Defaulted to null so that the helpers below can leave the trailing members out of their
    // brace lists.
    double Options::*seconds = nullptr;
    std::string Options::*text2 = nullptr; // a second value: a text after the number
};

// The value name is empty, since HelpText prints no value name after a flag.
constexpr OptionRow Flag(const char *name, bool Options::*flag, const char *help)
{
    return {name, Kind::Flag, "", help, flag, nullptr, 0, 0, nullptr};
}

constexpr OptionRow Number(const char *name, const char *value, int Options::*number, long lo,
                           long hi, const char *help)
{
    return {name, Kind::Number, value, help, nullptr, number, lo, hi, nullptr};
}

// Seconds, with a fraction, from 0.01 to a million.
constexpr OptionRow Seconds(const char *name, const char *value, double Options::*seconds,
                            const char *help)
{
    return {name, Kind::Seconds, value, help, nullptr, nullptr, 0, 0, nullptr, seconds};
}

// Kind::Number with text2 set: "--split 4 jobs" sets split to 4 and splitDir to "jobs"; "--split=4
// jobs" does the same, the folder always coming as the next argument.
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
    Number("--threads", "N", &Options::threads, 1, 1024,
           "worker threads (default and most: all cores)"),
    Text("--svg", "FILE", &Options::svg,
         "write a sheet of all solutions kept to FILE as SVG:\n"
         "each solution a numbered drawing, the layers side by side"),
    Text("--text", "FILE", &Options::text,
         "write the solutions kept to FILE as --print prints them"),
    Flag("--stats", &Options::stats,
         "add the node count and the dead ends by kind on standard error"),
    Text("--checkpoint", "FILE", &Options::checkpoint,
         "write the state of the search to FILE as it goes, at its end and\n"
         "when SIGINT or SIGTERM ends it; --resume FILE goes on from there"),
    Seconds("--checkpoint-every", "S", &Options::checkpointEvery,
            "seconds between checkpoints (default: 60)"),
    Text("--resume", "FILE", &Options::resume,
         "go on with the search that the checkpoint FILE holds (the next\n"
         "checkpoints go to it, unless --checkpoint names another file)"),
    NumberAndText("--split", "K DIR", &Options::split, 1, 1000000, &Options::splitDir,
                  "write the search as K job files into folder DIR"),
    Text("--job", "FILE", &Options::job, "search job FILE and write its result to --out"),
    Text("--out", "RESULT", &Options::out, "the result file of --job"),
    Text("--merge", "DIR", &Options::merge,
         "combine the job results in DIR into the output of one solve"),
    Flag("--help", &Options::help, "print this help and exit"),
    Flag("--version", &Options::version, "print the version and exit"),
};

// Printed after the usage line and before the option rows.
constexpr const char *kHelpHead = "Solves the task file FILE.f3d and prints as its last line\n"
                                  "\"N solutions, D dead ends, T s\".\n\nOptions:\n";

// Printed after all option rows, for every program.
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
    "checkpoint was written.\n";

// Appended to the help only for a program with parts set, since only such a program takes the
// options it speaks of.
constexpr const char *kPartsHelp =
    "\n"
    "A checkpoint, a job and a job result belong to one task and the options\n"
    "that change the results (--count, --limit, --rotation); with --resume,\n"
    "--job and --merge those options are taken from the file when not given,\n"
    "and a file of another task or other options is refused. Jobs are named\n"
    "job-N.job in DIR; --merge reads every *.result file in DIR.\n";

// Whether the program takes the option of this row.
bool Takes(const Program &program, const OptionRow &row)
{
    // Rows are told apart by their member pointers, not by name; every option not tested below is
    // taken by every program.
    if (row.flag == &Options::progress)
        return program.progress;
    if (row.text == &Options::checkpoint || row.text == &Options::resume ||
        row.seconds == &Options::checkpointEvery)
        return program.checkpoints;
    if (row.number == &Options::split || row.text == &Options::job || row.text == &Options::out ||
        row.text == &Options::merge)
        return program.parts;
    return true;
}

// Reads into a long, so a value beyond the row's bounds fails the hi test before the narrowing to
// int. Traced: "12x" stops at 'x' and is refused, and "0" fails for --limit, whose lo is 1.
// std::from_chars skips no spaces and takes no leading '+'. On failure `value` keeps what it held.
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

// The options that change the results, taken from a file of a search in
// parts where they were not given; false, with a message, when the file
// cannot be read or is of another kind.
bool AdoptFileOptions(const Program &program, Options &options, const char *option,
                      const std::string &name, searchfiles::FileKind kind)
{
    searchfiles::TSearchFile file;
    int error = 0;
    // The system's error, if any, lands in `error` for the message.
    const searchfiles::ReadError read = searchfiles::ReadSearchFile(name, file, &error);
    if (read != searchfiles::ReadError::None) {
        std::fprintf(stderr, "%s: %s %s\n", program.name, option,
                     searchfiles::ReadErrorText(read, name, error).c_str());
        return false;
    }
    // A file of the wrong kind, such as a job file given to --resume, is refused here with the
    // text of BindingMismatch.
    if (file.kind != kind) {
        std::fprintf(stderr, "%s: %s %s %s\n", program.name, option, name.c_str(),
                     searchfiles::BindingMismatch(file, kind, file.binding).c_str());
        return false;
    }
    const searchfiles::TBinding &b = file.binding;
    // Both values count as not given only while neither is set. Traced: with no --count or --limit
    // and a file bound to counting, count becomes true and the next test fails, so limit stays 0;
    // with a file bound to a limit of 500, count stays false and limit becomes 500. A --limit on
    // the command line keeps both file values out.
    if (!options.count && options.limit == 0)
        options.count = b.count;
    if (!options.count && options.limit == 0)
        options.limit = b.limit;
    // -1 marks a rotation not given; the file's mode takes its place.
    if (options.rotation < 0)
        options.rotation = b.mode;
    return true;
}

// The first *.result file of a folder, by name.
std::string FirstResult(const std::string &dir)
{
    // An error opening the folder lands in ec and gives an empty walk, so a missing folder yields
    // an empty name, just as a folder without results does.
    std::error_code ec;
    std::string first;
    for (const auto &entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().string();
        // Full path strings are compared; all share the folder's prefix, so this orders by file
        // name.
        if (entry.path().extension() == ".result" && (first.empty() || name < first))
            first = name;
    }
    return first;
}

} // namespace

// Builds the whole line first; e.g. the message "Cannot read", the file "a.f3d" and an empty
// reason give "Cannot read: a.f3d".
void PrintFileMessage(const std::string &message, const std::string &file,
                      const std::string &reason)
{
    std::string line = message + ": " + file;
    if (!reason.empty())
        line += ": " + reason;
    line += '\n';
    // One write, so that lines of several threads never mix.
    std::fputs(line.c_str(), stderr);
}

// Always returns kFailed, so callers can return its result as the exit status.
int UsageError(const Program &program, const std::string &problem)
{
    std::fprintf(stderr,
                 "%s: %s\nusage: %s [OPTION]... FILE.f3d\nTry '%s --help' for the options.\n",
                 program.name, problem.c_str(), program.usage, program.name);
    return kFailed;
}

std::string HelpText(const Program &program)
{
    // The usage line repeats the one UsageError prints.
    std::string text =
        std::string("usage: ") + program.usage + " [OPTION]... FILE.f3d\n" + kHelpHead;
    for (const OptionRow &row : kOptions) {
        if (!Takes(program, row))
            continue;
        // The option and, for every kind but Flag, the name of its value, as "  --limit N".
        std::string head = std::string("  ") + row.name;
        if (row.kind != Kind::Flag)
            head += std::string(" ") + row.value;
        // A long name takes a line of its own, its help below it.
        if (head.size() + 2 > 17) {
            // The +2 keeps at least two spaces before the help at column 17: "  --checkpoint FILE"
            // (19 characters) goes on a line of its own, while "  --split K DIR" (15) stays,
            // padded to 17.
            text += head + '\n';
            head.clear();
        }
        // Pads to the help column; after the break above this is 17 spaces.
        head.resize(17, ' ');
        // Each '\n' in a help text starts a new output line; the rest after the last break, or the
        // whole text without one, is printed too.
        for (std::string_view help = row.help; !help.empty();) {
            const std::size_t end = help.find('\n');
            text += head;
            text += help.substr(0, end);
            text += '\n';
            help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
            // Later lines of the same help get blanks in place of the option name.
            head.assign(head.size(), ' ');
        }
    }
    return text + kHelpTail + (program.parts ? kPartsHelp : "");
}

int ParseArguments(const Program &program, int argc, char **argv, Options &options)
{
    // Set by "--", after which every argument is a task file, even one starting with '-'.
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" or any word not starting with '-' is the task file; a second one is refused.
        if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
            if (!options.file.empty())
                return UsageError(program, "more than one task file: " + options.file + ", " +
                                               std::string(arg));
            options.file = arg;
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        // With "--name=value" the name ends at the first '='; without one the whole argument is
        // the name.
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        const OptionRow *row = std::find_if(std::begin(kOptions), std::end(kOptions),
                                            [&](const OptionRow &r) { return name == r.name; });
        // An option this program does not take is reported as unknown, like a misspelled one,
        // matching the help that leaves it out.
        if (row == std::end(kOptions) || !Takes(program, *row))
            return UsageError(program, "unknown option " + std::string(name));
        if (row->kind == Kind::Flag) {
            if (eq != std::string_view::npos)
                return UsageError(program, std::string(name) + " takes no value");
            // Giving a flag twice changes nothing more; a value option given twice keeps its last
            // value.
            options.*(row->flag) = true;
            continue;
        }
        // The value after '=' points into argv itself and may be empty, as in "--svg="; otherwise
        // the next argument is taken whatever it starts with, so "--svg --text" names the file
        // "--text". At the end of argv it stays null, which every kind below refuses.
        const char *value = nullptr;
        if (eq != std::string_view::npos)
            value = argv[i] + eq + 1;
        else if (i + 1 < argc)
            value = argv[++i];
        if (row->kind == Kind::Seconds) {
            // The negated range test also refuses "nan", which std::from_chars accepts but which
            // compares false both ways.
            double seconds = 0.0;
            const std::string_view text = value ? value : "";
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
                !(seconds >= 0.01 && seconds <= 1e6))
                return UsageError(program,
                                  std::string(name) + ": expected seconds from 0.01 to 1000000");
            options.*(row->seconds) = seconds;
        } else if (row->kind == Kind::Text) {
            // A missing or empty text is refused with the value's name from the row, e.g. "--svg:
            // expected FILE".
            if (!value || !*value)
                return UsageError(program, std::string(name) + ": expected " + row->value);
            options.*(row->text) = value;
        } else if (!value || !ParseNumber(value, row->lo, row->hi, options.*(row->number))) {
            return UsageError(program, std::string(name) + ": expected a whole number from " +
                                           std::to_string(row->lo) + " to " +
                                           std::to_string(row->hi));
        } else if (row->text2) {
            // The second value of NumberAndText is always the next argument, never after '='; an
            // empty one is refused.
            if (i + 1 >= argc || !*argv[i + 1])
                return UsageError(program, std::string(name) + ": expected " + row->value);
            options.*(row->text2) = argv[++i];
        }
    }
    // -1 because every exit status is 0 or more; PrepareTask ends the program on any value from 0.
    return -1;
}

void Output::Put(std::string_view text)
{
    // Once an error is kept, later text is dropped rather than written after a gap; the first
    // errno, or EIO when fwrite set none, is what Close reports.
    if (m_error == 0 && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        m_error = errno != 0 ? errno : EIO;
}

void Output::Flush()
{
    // errno is cleared first so that a value left by an earlier call is not taken for the flush's
    // reason.
    errno = 0;
    if (m_error == 0 && std::fflush(stdout) != 0)
        m_error = errno != 0 ? errno : EIO;
}

bool Output::Close(const Program &program)
{
    errno = 0;
    // ferror also catches an error that a buffered write left on the stream without Put seeing it.
    if (m_error == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout)))
        m_error = errno != 0 ? errno : EIO;
    errno = 0;
    // Standard output is closed even after an error, and its failure is kept only when no earlier
    // error was, so the first error is the one reported.
    if (std::fclose(stdout) != 0 && m_error == 0)
        m_error = errno != 0 ? errno : EIO;
    if (m_error != 0)
        std::fprintf(stderr, "%s: cannot write the output: %s\n", program.name,
                     std::strerror(m_error));
    return m_error == 0;
}

std::optional<int> PrepareTask(const Program &program, int argc, char **argv, Options &options,
                               model::TTask &task, model::EditState &edit)
{
    // ParseArguments has printed its message already; its kFailed ends the program.
    if (const int error = ParseArguments(program, argc, argv, options); error >= 0)
        return error;
    // Checked before the task file is asked for, so "--help" alone works; --help wins when both
    // are given.
    if (options.help || options.version) {
        Output out;
        out.Put(options.help ? HelpText(program)
                             : std::string(program.name) + " " + support::kVersion + "\n");
        // The exit status follows whether the text reached standard output.
        return out.Close(program) ? kSolved : kFailed;
    }
    if (options.file.empty())
        return UsageError(program, "no task file given");
    // A limit above 0 means --limit was given, since Options holds 0 for not given.
    if (options.count &&
        (options.limit > 0 || options.print || !options.svg.empty() || !options.text.empty()))
        return UsageError(
            program, "--count keeps no solutions: it takes no --limit, --print, --svg or --text");
    const bool keeps = options.print || !options.svg.empty() || !options.text.empty();
    // One for each way of running: --split, --job, --merge, and checkpointing, where --checkpoint
    // and --resume together count once. E.g. "--split 4 d --resume c" gives 2 and is refused.
    const int ways = (options.split > 0) + !options.job.empty() + !options.merge.empty() +
                     (!options.resume.empty() || !options.checkpoint.empty());
    if (ways > 1)
        return UsageError(program,
                          "--split, --job, --merge and --checkpoint/--resume go one at a time");
    // Both or neither: a job without out, or out without a job, is refused.
    if (options.job.empty() != options.out.empty())
        return UsageError(program, "--job FILE and --out RESULT go together");
    if ((options.split > 0 || !options.job.empty()) && keeps)
        return UsageError(
            program, "--split and --job write files of their own: no --print, --svg or --text");
    // Checked before any file is read, so an unfit processor ends the program with status 2 at
    // once.
    if (!solver::ProcessorRunsSolver()) {
        std::fprintf(stderr,
                     "%s: this build needs an x86-64-v2 processor (POPCNT, SSE4.2); "
                     "build it with -DPLENIX_X86_64_V2=OFF for this one\n",
                     program.name);
        return kFailed;
    }

    // A file that cannot be read is said with its name on standard error.
    const std::string &file = options.file;
    if (!support::FileExists(file)) {
        // Missing, or behind a folder that may not be searched.
        std::error_code ec;
        const bool found = std::filesystem::exists(file, ec);
        // The error of exists is shown only when it failed without finding the file, e.g. a folder
        // on the path that may not be searched; every other case is shown as ENOENT.
        const int reason = ec && !found ? ec.default_error_condition().value() : ENOENT;
        PrintFileMessage(support::kCannotReadFile, file, support::SystemErrorText(reason));
        return kFailed;
    }
    // Resuming writes later checkpoints to the resumed file unless --checkpoint names another;
    // this is why the two count as one way above.
    if (options.checkpoint.empty())
        options.checkpoint = options.resume;
    // -1 is not given; since checkpoint was just filled from resume, "--resume c
    // --checkpoint-every 10" passes.
    if (options.checkpointEvery >= 0 && options.checkpoint.empty())
        return UsageError(program, "--checkpoint-every needs --checkpoint");
    // An output that is the task file itself would replace the task.
    const struct
    {
        // Each option text ends in a space so that it joins the file name in the message.
        const char *option;
        const std::string *name;
    } outputs[] = {{"--svg ", &options.svg},
                   {"--text ", &options.text},
                   {"--checkpoint ", &options.checkpoint},
                   {"--out ", &options.out}};
    for (const auto &output : outputs)
        if (!output.name->empty() && support::SameFile(*output.name, file))
            return UsageError(program, output.option + *output.name +
                                           ": the same file as the task file " + file);
    // Tested only when --svg is given; equal strings are refused before SameFile is asked.
    if (!options.svg.empty() &&
        (options.svg == options.text || support::SameFile(options.svg, options.text)))
        return UsageError(program, "--svg and --text name the same file " + options.svg);
    // The checkpoint, which may now be the --resume file, must not be either file of solutions.
    for (const std::string *other : {&options.svg, &options.text})
        if (!options.checkpoint.empty() && !other->empty() &&
            (*other == options.checkpoint || support::SameFile(*other, options.checkpoint)))
            return UsageError(program,
                              "--checkpoint names the same file as --svg or --text: " + *other);
    // The options that a file of a search in parts holds, where not given.
    if (!options.resume.empty() && !AdoptFileOptions(program, options, "--resume", options.resume,
                                                     searchfiles::FileKind::Checkpoint))
        return kFailed;
    // Adopting runs after every same-file test and before the task is read; a failure has printed
    // its message already.
    if (!options.job.empty() &&
        !AdoptFileOptions(program, options, "--job", options.job, searchfiles::FileKind::Job))
        return kFailed;
    // Only the first result by name is read here, for its options, and it must be of the result
    // kind.
    if (!options.merge.empty()) {
        const std::string first = FirstResult(options.merge);
        if (first.empty()) {
            std::fprintf(stderr, "%s: %s: no job results (*.result) in this folder\n", program.name,
                         options.merge.c_str());
            return kFailed;
        }
        if (!AdoptFileOptions(program, options, "--merge", first, searchfiles::FileKind::Result))
            return kFailed;
    }
    model::FileError error;
    std::optional<model::TaskFileData> read = model::ReadTask(file, &error);
    if (!read) {
        // With an empty caption nothing is printed; running out of memory gives status 3, any
        // other failure 2.
        if (!error.caption.empty())
            PrintFileMessage(error.caption, error.text, error.reason);
        return error.kind == model::ReadFailure::OutOfMemory ? kOutOfMemory : kFailed;
    }
    // The header's values take part in the bytes that bind search files to the task.
    model::TakeReadTask(std::move(*read), task, edit);
    // The rotation of the options replaces the task's before the recount and the check, so both,
    // and a binding built later from this task, use it.
    if (options.rotation >= 0)
        task.rotation = options.rotation;
    task.RecountSummary();

    std::string message;
    // A task that cannot be filled ends with status 1 and the check's message, before any search.
    if (!solver::CheckTask(task, &message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return kNoFilling;
    }
    // Nothing returned: the task is read, checked and ready for the solver.
    return std::nullopt;
}

void ApplyOptions(const Options &options, solver::TSolver &solver)
{
    // 0 stands for no --limit, which becomes solver::kMaxSolutions.
    solver.SetSolutionLimit(options.limit > 0 ? options.limit : solver::kMaxSolutions);
    solver.SetCountOnly(options.count);
    // 0 threads means every core, as Options says; UsableThreads turns the request into the count
    // the solver gets.
    solver.SetThreads(solver::UsableThreads(options.threads));
}

searchfiles::TBinding BindingOf(const model::TTask &task, const model::EditState &edit,
                                const solver::TSolver &solver)
{
    searchfiles::TBinding binding;
    // The hash is over the task's bytes as TaskBytes builds them, so a changed task gives other
    // bytes to hash.
    const std::vector<std::uint8_t> bytes = model::TaskBytes(task, edit, false);
    searchfiles::TaskHash(
        std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()),
        binding.taskHash);
    binding.mode = task.rotation;
    binding.count = solver.CountOnly();
    // A counting search keeps no solutions, so its limit is bound as 0 whatever the solver holds.
    binding.limit = solver.CountOnly() ? 0 : solver.SolutionLimit();
    binding.cells = task.field().cellCount;
    binding.figures = task.count - 1;
    return binding;
}

std::optional<int> ReadResume(const Program &program, const Options &options,
                              const searchfiles::TBinding &binding, searchfiles::TSearchFile &file)
{
    int systemError = 0;
    const searchfiles::ReadError error =
        searchfiles::ReadSearchFile(options.resume, file, &systemError);
    if (error != searchfiles::ReadError::None) {
        std::fprintf(stderr, "%s: --resume %s\n", program.name,
                     searchfiles::ReadErrorText(error, options.resume, systemError).c_str());
        // Running out of memory while reading gives status 3, any other read failure 2.
        return error == searchfiles::ReadError::OutOfMemory ? kOutOfMemory : kFailed;
    }
    // An empty text means the checkpoint matches the task and options now in force.
    const std::string mismatch =
        searchfiles::BindingMismatch(file, searchfiles::FileKind::Checkpoint, binding);
    if (!mismatch.empty()) {
        std::fprintf(stderr, "%s: --resume %s %s\n", program.name, options.resume.c_str(),
                     mismatch.c_str());
        return kFailed;
    }
    return std::nullopt;
}

bool WriteCheckpoint(const Program &program, const Options &options,
                     const searchfiles::TSearchFile &file)
{
    int systemError = 0;
    // The system's reason lands in systemError for the message.
    if (searchfiles::WriteSearchFile(options.checkpoint, file, &systemError))
        return true;
    std::fprintf(stderr, "%s: cannot write the checkpoint %s: %s\n", program.name,
                 options.checkpoint.c_str(), support::SystemErrorText(systemError).c_str());
    return false;
}

searchfiles::TSearchFile FinalCheckpoint(const solver::TSolver &solver,
                                         const searchfiles::TBinding &binding, solver::SolveEnd end,
                                         double seconds)
{
    searchfiles::TSearchFile file;
    file.kind = searchfiles::FileKind::Checkpoint;
    file.binding = binding;
    // Marked as ended with the whole search done, so the fraction is 1.
    file.ended = true;
    file.end = end;
    file.seconds = seconds;
    file.state.nodes = solver.NodeCount();
    file.state.typeDeadEnds = solver.TypeDeadEnds();
    file.state.cellDeadEnds = solver.CellDeadEnds();
    // Only a counting search stores its total here; otherwise the kept solutions below carry the
    // results.
    file.state.counted = solver.CountOnly() ? solver.FoundCount() : 0;
    file.state.fraction = 1.0;
    file.solutions = KeptSolutions(solver);
    return file;
}

std::vector<std::vector<std::uint8_t>> KeptSolutions(const solver::TSolver &solver)
{
    std::vector<std::vector<std::uint8_t>> kept;
    // Each solution is CellCount bytes starting at Solution(i), copied into a vector of its own so
    // that the file holds its own bytes.
    const auto cells = static_cast<std::size_t>(solver.CellCount());
    for (int i = 0; i < solver.SolutionCount(); ++i)
        kept.emplace_back(solver.Solution(i), solver.Solution(i) + cells);
    return kept;
}

void ReportOutOfMemory(const Program &program)
{
    std::fprintf(stderr, "%s: Not enough memory\n", program.name);
}

int ReportResults(const Program &program, const Options &options, const model::TTask &task,
                  const solver::TSolver &solver, solver::SolveEnd end, double seconds, Output &out)
{
    // The memory message comes first; the solutions found so far are still printed and written
    // below.
    if (end == solver::SolveEnd::OutOfMemory)
        ReportOutOfMemory(program);
    if (options.print) {
        // Printing stops at the first output error, since Put would drop the rest anyway.
        for (int i = 0; i < solver.SolutionCount() && !out.Failed(); ++i) {
            out.Put(exports::SolutionBlock(task, i + 1, solver.Solution(i)));
        }
    }
    // The counts go to standard error, so they appear even when standard output fails.
    if (options.stats)
        std::fprintf(stderr, "%llu nodes, %llu type dead ends, %llu cell dead ends\n",
                     static_cast<unsigned long long>(solver.NodeCount()),
                     static_cast<unsigned long long>(solver.TypeDeadEnds()),
                     static_cast<unsigned long long>(solver.CellDeadEnds()));
    // The files name the task by its file name; one that cannot be written is
    // reported with its name and the system's reason and left as it was. A file
    // may be standard output itself (/dev/stdout), after what was printed.
    out.Flush();
    // The lists and drawings name the task by NamePart of its path.
    const exports::SolutionList list =
        exports::ListOf(solver, task, support::NamePart(options.file));
    // Both files are tried even when the first fails; each failure is reported on its own line.
    bool written = true;
    int error = 0;
    if (!options.svg.empty() && !exports::WriteSvgSheet(list, options.svg, &error)) {
        PrintFileMessage(support::kCannotWriteFile, options.svg, support::SystemErrorText(error));
        written = false;
    }
    if (!options.text.empty() && !exports::WriteSolutionsText(list, options.text, &error)) {
        PrintFileMessage(support::kCannotWriteFile, options.text, support::SystemErrorText(error));
        written = false;
    }
    // snprintf cuts a longer line to the buffer rather than overrunning it; the line is written
    // even after a file error, so the counts still reach standard output.
    char last[96];
    std::snprintf(last, sizeof last, "%llu solutions, %llu dead ends, %.3f s\n",
                  static_cast<unsigned long long>(solver.FoundCount()),
                  static_cast<unsigned long long>(solver.DeadEnds()), seconds);
    out.Put(last);
    // Output or file errors give 2 first, then running out of memory 3; a finished search with no
    // solutions or a task the solver calls bad gives 1, and any other end gives 0.
    if (!out.Close(program) || !written)
        return kFailed;
    if (end == solver::SolveEnd::OutOfMemory)
        return kOutOfMemory;
    const bool noFilling = end == solver::SolveEnd::BadTask ||
                           (end == solver::SolveEnd::Finished && solver.FoundCount() == 0);
    return noFilling ? kNoFilling : kSolved;
}

} // namespace cli
