// Start-up of the program until the main window takes over: settles the
// program's folder and the start-up task file exactly as the window will, loads
// the task and prints what it holds.
#include <cstdio>
#include <string>

#include "model/colors.h"
#include "model/edit_grid.h"
#include "model/task.h"
#include "model/task_file.h"
#include "model/thumbnail.h"
#include "support/file_io.h"

namespace {

void PrintTask(const model::TTask &task)
{
    std::printf("%s\n", model::TitleText(!model::CurrentFileName.empty()).c_str());
    std::printf("Область редактирования: %d x %d x %d\n", model::AreaX, model::AreaY,
                model::AreaZ);
    std::printf("Поворот: %d, фигурки на поле: %s\n", task.rotation,
                model::OnField ? "да" : "нет");
    for (int i = 0; i < task.count; ++i) {
        const model::TFigure &r = task.records[i];
        std::printf("  %-28s цвет %06X%s\n", model::FigureCaption(r).c_str(),
                    static_cast<unsigned>(r.color), r.selected ? "  (выделено)" : "");
    }
}

} // namespace

int main(int argc, char **argv)
{
    model::ProgramDir = support::ExeDir(true);
    model::AutosaveFileName = model::ProgramDir + "Current.f3d";
    const std::string arg = argc > 1 ? argv[1] : "";
    if (argc <= 1) {
        model::StartFileName = model::AutosaveFileName;
    } else if (arg != "-") {
        model::StartFileName = arg;
        model::CurrentFileName = arg;
    }

    static model::TTask task;
    task.Reset();
    if (!model::StartFileName.empty() && !model::Read(task, model::StartFileName, false) &&
        argc > 1 && !support::FileExists(model::StartFileName))
        std::fprintf(stderr, "Файл не найден: %s\n", model::StartFileName.c_str());
    PrintTask(task);
    return 0;
}
