// SPDX-License-Identifier: GPL-3.0-or-later
// The chooser of the sample tasks: the catalogue of the samples folder in three
// groups (flat tasks, tasks in space, tasks with more solutions than the limit),
// one row per task with its name, description, field, number of figures and
// solutions and the expected difficulty, and the full description of the
// selected task below the list.
#pragma once

#include "model/sample_index.h"
#include "ui/dialogs/messages.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace dialogs {

// The texts of one row.
std::string SampleFieldText(const model::SampleEntry &e);     // "10×6, 60 клеток"
std::string SampleSolutionsText(const model::SampleEntry &e); // "2339", "≥ 10000", "нет", "≥ 1"
std::string SampleDifficultyText(const model::SampleEntry &e);
std::string SampleFamilyTitle(model::SampleFamily family);
// The paragraph below the list: description, field, figures, turns, solutions.
std::string SampleDetailsText(const model::SampleEntry &e);

class TSampleChooser : public QDialog
{
    Q_OBJECT

  public:
    // Column of the list
    enum Column
    {
        NameCol,
        DescriptionCol,
        FieldCol,
        FiguresCol,
        SolutionsCol,
        DifficultyCol,
        ColumnCount,
    };

    explicit TSampleChooser(QWidget *parent = nullptr);

    // Lists the catalogue of the folder. False when it cannot be read; the list
    // is then empty.
    bool LoadFolder(const std::string &dir);
    // Selects the task of that file name; false when it is not listed.
    bool SelectFile(const std::string &file);
    // The selected task, or null (also when a group's title is selected).
    const model::SampleEntry *SelectedEntry() const;
    // Folder and file name of the selected task; empty when none is selected.
    std::string SelectedPath() const;

    // --- controls --------------------------------------------------------------
    QTreeWidget *ListTV = nullptr; // groups with their tasks
    QLabel *InfoL = nullptr;       // details of the selected task
    QPushButton *OpenBt = nullptr; // "Открыть", enabled when a task is selected
    QPushButton *CancelBt = nullptr;

  private:
    void ShowSelection();
    // Keeps the current row on a task when the keys or the mouse reach a group's title.
    void PassOverTitle(QTreeWidgetItem *current, QTreeWidgetItem *previous);

    std::string m_dir;
    std::vector<model::SampleEntry> m_entries;
};

// Shows the chooser over parent for the samples in dir, with the task of the
// file name `current` selected (the first task when it is not listed): the
// chosen task's path, or none when cancelled. A folder without a readable
// catalogue gets a message box instead.
std::optional<std::string> ChooseSample(QWidget *parent, Messages &messages, const std::string &dir,
                                        const std::string &current = {});

inline constexpr const char *kNoSamples = "Не найден список примеров задач";

} // namespace dialogs
