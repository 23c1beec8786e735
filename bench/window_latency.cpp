// SPDX-License-Identifier: GPL-3.0-or-later
// Responsiveness of the main window during a solve, offscreen: the twelve
// pentominoes in the 5 x 4 x 3 box are solved in the window while another
// thread posts an event to the window's thread every 20 ms, stamped with the
// time of posting; the window's thread notes when it handles each one. Then:
// the time from a click on "Стоп" to the window browsing the solutions found,
// and the time that closing the window during a solve takes (the stop, the
// wait for the solver's thread and the shutdown that writes the autosave).
//
//   window_latency [TASK.f3d] [STOP_RUNS] [CLOSE_RUNS]
#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"
#include "solver/solver.h"
#include "ui/dialogs/messages.h"
#include "ui/main/plenix_form.h"
#include "ui/main/program_windows.h"
#include "ui/main/speed_button.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The windows' messages on standard error, questions answered Ok or Yes.
class StderrMessages final : public dialogs::Messages
{
  public:
    dialogs::MessageResult Show(dialogs::MessageIcon, dialogs::MessageButtons buttons,
                                const std::string &caption, const std::string &text,
                                const std::string &reason = {}) override
    {
        std::fprintf(stderr, "%s: %s%s%s\n", caption.c_str(), text.c_str(),
                     reason.empty() ? "" : ": ", reason.c_str());
        return buttons == dialogs::MessageButtons::Ok ||
                       buttons == dialogs::MessageButtons::OkCancel
                   ? dialogs::MessageResult::Ok
                   : dialogs::MessageResult::Yes;
    }
};

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// An event stamped with the time it was posted.
class StampEvent final : public QEvent
{
  public:
    static QEvent::Type Kind()
    {
        static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
        return kind;
    }
    explicit StampEvent(Clock::time_point when)
        : QEvent(Kind())
        , posted(when)
    {}
    Clock::time_point posted;
};

// Lives on the window's thread and notes the delay of every stamp it handles.
class Receiver final : public QObject
{
  public:
    bool event(QEvent *e) override
    {
        if (e->type() != StampEvent::Kind())
            return QObject::event(e);
        const double ms = MsSince(static_cast<StampEvent *>(e)->posted);
        const std::lock_guard<std::mutex> lock(mutex);
        delays.push_back(ms);
        return true;
    }
    std::mutex mutex;
    std::vector<double> delays;
};

// Posts a stamp to the receiver every `periodMs` until stopped.
class Poster
{
  public:
    Poster(Receiver &r, int periodMs)
        : m_thread([this, &r, periodMs] {
            while (!m_stop.load()) {
                QCoreApplication::postEvent(&r, new StampEvent(Clock::now()));
                std::this_thread::sleep_for(std::chrono::milliseconds(periodMs));
            }
        })
    {}
    ~Poster()
    {
        m_stop.store(true);
        m_thread.join();
    }

  private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Runs the event loop until `done` holds; it sleeps while no event comes, and
// a 5 ms timer wakes it to look at `done`.
template <class F>
void SpinUntil(F done)
{
    QTimer wake;
    wake.start(5);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void Spin(double ms)
{
    const auto t = Clock::now();
    SpinUntil([&] { return MsSince(t) >= ms; });
}

// "Решить" / "Стоп" / "Редакт." of the main window.
ui::SpeedButton &SolveButton(ui::TPlenixForm &f)
{
    return *f.findChild<ui::SpeedButton *>(QStringLiteral("SolveBt"));
}

struct Stats
{
    double median = 0, p99 = 0, worst = 0;
    std::size_t n = 0, over50 = 0; // events, events later than 50 ms
};

Stats StatsOf(std::vector<double> v)
{
    Stats s;
    s.n = v.size();
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.p99 = v[std::min(v.size() - 1, v.size() * 99 / 100)];
    s.worst = v.back();
    s.over50 = static_cast<std::size_t>(v.end() - std::upper_bound(v.begin(), v.end(), 50.0));
    return s;
}

// Processor time of the whole process (all threads).
double CpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

std::string Join(const std::string &dir, const char *name)
{
    return dir + "/" + name;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StderrMessages messages;
    const std::string task = argc > 1 ? argv[1] : PLENIX_EXAMPLES "/pentominoes_5x4x3.f3d";
    const int stopRuns = argc > 2 ? std::atoi(argv[2]) : 5;
    const int closeRuns = argc > 3 ? std::atoi(argv[3]) : 5;
    std::printf("task %s\n", std::filesystem::path(task).filename().string().c_str());

    // 1. A whole solve with a stamp every 20 ms.
    {
        QTemporaryDir dir;
        ui::ProgramWindows windows(ui::StartOptions{dir.path().toStdString() + "/", {task}},
                                   messages);
        windows.Show();
        ui::TPlenixForm &f = windows.Main();
        Spin(300);
        // The same solve without the window, for comparison.
        double directMs = 0, directCpu = 0;
        {
            solver::TSolver direct;
            const auto t = Clock::now();
            const double cpu = CpuSeconds();
            direct.Solve(f.Controller().Task);
            directMs = MsSince(t);
            directCpu = CpuSeconds() - cpu;
        }
        Receiver receiver;
        Stats idle;
        {
            Poster poster(receiver, 20);
            Spin(1000);
        }
        {
            const std::lock_guard<std::mutex> lock(receiver.mutex);
            idle = StatsOf(receiver.delays);
            receiver.delays.clear();
        }
        const auto start = Clock::now();
        const double startCpu = CpuSeconds();
        double solveMs = 0, solveCpu = 0;
        {
            Poster poster(receiver, 20);
            SolveButton(f).click();
            SpinUntil([&] { return !f.Controller().SolveRunning(); });
            solveMs = MsSince(start);
            solveCpu = CpuSeconds() - startCpu;
        }
        Stats busy;
        {
            const std::lock_guard<std::mutex> lock(receiver.mutex);
            busy = StatsOf(receiver.delays);
        }
        std::printf("idle window:   %5zu events  median %7.3f ms  99%% %7.3f ms  worst %7.3f ms\n",
                    idle.n, idle.median, idle.p99, idle.worst);
        std::printf("during solve:  %5zu events  median %7.3f ms  99%% %7.3f ms  worst %7.3f ms"
                    "  (%zu over 50 ms)\n",
                    busy.n, busy.median, busy.p99, busy.worst, busy.over50);
        std::printf("solve in the window %.3f s (label %s s, process CPU %.3f s), %d solutions;"
                    " the same solve direct %.3f s (CPU %.3f s)\n",
                    solveMs / 1000,
                    f.findChild<QLabel *>(QStringLiteral("TimePastL"))->text().toUtf8().constData(),
                    solveCpu, f.Controller().SolutionCount(), directMs / 1000, directCpu);
    }

    // 2. "Стоп" after a second of solving, until the window browses.
    {
        QTemporaryDir dir;
        ui::ProgramWindows windows(ui::StartOptions{dir.path().toStdString() + "/", {task}},
                                   messages);
        windows.Show();
        ui::TPlenixForm &f = windows.Main();
        std::vector<double> stops;
        for (int run = 0; run < stopRuns; ++run) {
            Spin(200);
            SolveButton(f).click(); // "Решить"
            Spin(1000 + 100 * run);
            if (!f.Controller().SolveRunning()) {
                std::printf("the solve ended before the stop\n");
                return 1;
            }
            const auto t = Clock::now();
            SolveButton(f).click(); // "Стоп"
            SpinUntil([&] { return !f.Controller().SolveRunning(); });
            stops.push_back(MsSince(t));
            Spin(200);
            SolveButton(f).click(); // "Редакт."
        }
        const Stats s = StatsOf(stops);
        std::printf("stop to browse: %zu runs  median %7.3f ms  worst %7.3f ms\n", s.n, s.median,
                    s.worst);
    }

    // 3. Closing the window during a solve: the stop, the wait for the thread
    //    and the shutdown of the program's windows with the autosave.
    {
        std::vector<double> closes, shutdowns;
        for (int run = 0; run < closeRuns; ++run) {
            QTemporaryDir dir;
            const std::string folder = dir.path().toStdString();
            auto windows = std::make_unique<ui::ProgramWindows>(
                ui::StartOptions{folder + "/", {task}}, messages);
            windows->Show();
            ui::TPlenixForm &f = windows->Main();
            Spin(200);
            SolveButton(f).click();
            Spin(1000 + 100 * run);
            if (!f.Controller().SolveRunning()) {
                std::printf("the solve ended before the close\n");
                return 1;
            }
            const auto t = Clock::now();
            f.close();
            closes.push_back(MsSince(t));
            windows.reset();
            shutdowns.push_back(MsSince(t));
            model::TTask saved;
            if (!model::ReadTaskInto(saved, Join(folder, "Current.f3d")) || saved.count < 2) {
                std::printf("no autosave after the close\n");
                return 1;
            }
        }
        const Stats c = StatsOf(closes), s = StatsOf(shutdowns);
        std::printf("close in solve: %zu runs  close median %7.3f ms  worst %7.3f ms;"
                    "  with shutdown and autosave median %7.3f ms  worst %7.3f ms\n",
                    c.n, c.median, c.worst, s.median, s.worst);
    }
    return 0;
}
