// SPDX-License-Identifier: GPL-3.0-or-later
// The program: Qt's own dialogs in Russian, then the windows (the main window
// reads the settings, the window placement and the start-up task), run until
// the main window closes, and shut down in the reverse order, so that every
// window writes its settings before the main window closes the settings file.
// --help and --version are answered, and unknown options refused, before the
// toolkit starts.
#include "app_icon.h"
#include "solver/processor.h"
#include "support/process_setup.h"
#include "support/settings/program_data_dir.h"
#include "ui/dialogs/qt_choice_dialogs.h"
#include "ui/dialogs/qt_message_sink.h"
#include "ui/dialogs/toolkit_translation.h"
#include "ui/export/export_commands.h"
#include "ui/main/export_source.h"
#include "ui/main/plenix_form.h"
#include "ui/main/program_windows.h"
#include "window_options.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

int Run(QApplication &app, const std::vector<std::string> &arguments)
{
    dialogs::QtMessageSink messages;
    // Looked at before any window writes a settings file: a first start offers the samples.
    ui::ProgramWindows windows(ui::ProgramStartOptions(settings::ProgramDataDir(), arguments),
                               messages);
    // The export commands act on the windows and go before them.
    const std::unique_ptr<ui::ExportSource> exportSource = windows.Main().MakeExportSource();
    const auto exportCommands =
        std::make_unique<ui::TExportCommands>(*exportSource, windows.View3D(), windows.Choices());
    windows.Show();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    support::IgnoreFileSizeSignal();
    // Answered on the terminal before the toolkit looks for a display.
    const program::WindowArguments arguments =
        program::ReadWindowArguments(argc, argv, stdout, stderr);
    if (arguments.exitCode)
        return *arguments.exitCode;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenix3D"));
    dialogs::InstallToolkitTranslation(app);
    QApplication::setWindowIcon(program::AppIcon());
    // Matches the installed menu entry, so that the desktop shows its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.plenix3d.Plenix3D"));
    if (!solver::ProcessorRunsSolver()) {
        QMessageBox::critical(nullptr, QStringLiteral("Plenix3D"),
                              QStringLiteral("Этой сборке программы нужен процессор x86‑64‑v2 "
                                             "(команды POPCNT и SSE4.2), а этот процессор их не "
                                             "поддерживает."));
        return 1;
    }
    int rc = 1;
    try {
        rc = Run(app, arguments.arguments);
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Plenix3D"), QString::fromUtf8(e.what()));
    }
    return rc;
}
