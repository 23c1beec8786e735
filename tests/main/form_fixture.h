// SPDX-License-Identifier: GPL-3.0-or-later
// A main window started in a fresh program folder, shown on the offscreen
// platform, with helpers that click and stroke in its editor and figure list
// and read the pixels of its pictures.
#pragma once

#include "model/edit_state.h"
#include "model/task.h"
#include "model/task_file.h"
#include "recording_messages.h"
#include "support/settings/ini_file.h"
#include "support/settings/settings.h"
#include "task_builder.h"
#include "temp_dir.h"
#include "ui/dialogs/file_folders.h"
#include "ui/main/editor_geometry.h"
#include "ui/main/picture_zoom.h"
#include "ui/main/plenix_form.h"
#include "ui/main/small_controls.h"
#include "ui/main/speed_button.h"
#include "ui/view3d/picture_view.h"

#include <QTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

using ui::ClickLabel;
using ui::SpeedButton;
using ui::SpinEdit;
using view3d::PictureView;

// A control of a window by its object name (the main window names each one
// after its member: "SolveBt", "XSE", "UndoA"); the test stops when there is
// no such control of that type.
template <class T>
T &Widget(const QObject &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    QTEST_ASSERT_X(found, "Widget", name);
    return *found;
}

class FormRun
{
  public:
    // The program folder, with a trailing separator.
    std::string Dir() const { return m_dir.path().string() + "/"; }
    std::string File(const std::string &name) const { return m_dir.File(name); }
    const TempDir &Folder() const { return m_dir; }
    // A folder of the user's own tasks beside the program folder, kept in the
    // settings file as the last folder used, so the file dialogs propose it
    // and never the program folder.
    std::string UserFolder()
    {
        const std::string folder = m_dir.File("tasks");
        std::filesystem::create_directories(folder);
        settings::IniFile ini(Dir() + settings::kSettingsFileName);
        dialogs::RememberFolder(ini, folder + "/any.f3d");
        return folder;
    }

    // "Opt"/"MenuBar" in the settings file, for the next start.
    void StoreMenuBar(bool shown)
    {
        settings::IniFile ini(Dir() + settings::kSettingsFileName);
        ini.WriteBool(settings::kOptSection, "MenuBar", shown);
    }

    ui::TPlenixForm &Start(std::vector<std::string> arguments = {})
    {
        ui::StartOptions options{Dir(), std::move(arguments)};
        options.offerSamples = offerSamples;
        m_form = std::make_unique<ui::TPlenixForm>(options, m_messages);
        m_form->SetCompanions(companions);
        m_form->show();
        return *m_form;
    }
    // Closes the window as the end of the program does (shutdown runs).
    void Stop() { m_form.reset(); }

    ui::TPlenixForm &form() { return *m_form; }
    ui::CompanionWindows companions; // hooks given to the window at start
    bool offerSamples = false;       // started as the very first start of a user
    // The window's messages, forgotten up to now; questions are answered Ok
    // until the test scripts another answer. Before any call, questions are
    // answered Ok or Yes.
    RecordingMessages &Messages() { return m_messages.Fresh(); }

  private:
    TempDir m_dir;
    RecordingMessages m_messages; // outlives the window
    std::unique_ptr<ui::TPlenixForm> m_form;
};

// Centre of a cell in the editor picture, at the window's zoom.
inline QPoint CellPoint(const ui::TPlenixForm &f, int x, int y, int z)
{
    const ui::EditorGeometry g = f.ShownEditorGeometry();
    return g.CellCorner(x, y, z) + QPoint(g.cell / 2, g.cell / 2);
}

inline int GridAt(const ui::TPlenixForm &f, int x, int y, int z)
{
    return f.Controller().Edit.EditGrid[static_cast<std::size_t>(model::MakeCellCode(x, y, z))];
}

inline void ClickCell(ui::TPlenixForm &f, int x, int y, int z, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mouseClick(&Widget<PictureView>(f, "Im"), b, {}, CellPoint(f, x, y, z));
}

// A left-button stroke through the given cells.
inline void Stroke(ui::TPlenixForm &f, const std::vector<ui::CellPos> &cells)
{
    auto &im = Widget<PictureView>(f, "Im");
    QTest::mousePress(&im, Qt::LeftButton, {}, CellPoint(f, cells[0].x, cells[0].y, cells[0].z));
    for (std::size_t i = 1; i < cells.size(); ++i)
        QTest::mouseMove(&im, CellPoint(f, cells[i].x, cells[i].y, cells[i].z));
    const ui::CellPos &last = cells.back();
    QTest::mouseRelease(&im, Qt::LeftButton, {}, CellPoint(f, last.x, last.y, last.z));
}

// Selects records by clicks in the figure list, as a user would, at the zoom.
inline void ClickRecord(ui::TPlenixForm &f, int record, Qt::KeyboardModifiers m = {})
{
    const model::TFigure &r = f.Controller().Task.records[static_cast<std::size_t>(record)];
    QTest::mouseClick(
        &Widget<PictureView>(f, "ImF"), Qt::LeftButton, m,
        QPoint(ui::ZoomLength(r.listX + 3, f.Zoom()), ui::ZoomLength(r.listY + 3, f.Zoom())));
}

inline void Click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void Click(QAbstractButton &button)
{
    Click(&button);
}

// Cells of a record as (x, y, z) triples, in the record's order.
inline std::vector<ui::CellPos> CellsOf(const model::TFigure &r)
{
    std::vector<ui::CellPos> cells;
    for (const model::CellCode c : r)
        cells.push_back({model::CellX(c), model::CellY(c), model::CellZ(c)});
    return cells;
}

inline std::vector<int> SelectedRecords(const model::TTask &task)
{
    std::vector<int> selected;
    for (int i = 0; i < task.count; ++i)
        if (task.records[static_cast<std::size_t>(i)].selected)
            selected.push_back(i);
    return selected;
}

// Puts a task into the window as if it had been read: records given as
// pictures, the field selected, then a full refresh; the task counts as saved.
inline void LoadTask(ui::TPlenixForm &f, std::initializer_list<const char *> fieldRows,
                     std::initializer_list<std::vector<model::CellCode>> figures = {})
{
    BuildTask(f.Controller().Task, fieldRows, figures);
    f.ShowAreaSize();
    f.RefreshViews(false);
    f.Controller().MarkSaved();
}

// Right-click at a point of a widget; returns the texts of the menu that
// opened (empty when none did) and triggers the entry `choose` when it is
// enabled.
inline QStringList ContextMenuAt(QWidget *target, QPoint at, const QString &choose = {})
{
    auto texts = std::make_shared<QStringList>();
    QTimer::singleShot(0, [texts, choose] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            *texts << a->text();
            if (a->text() == choose && a->isEnabled())
                chosen = a;
        }
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    QApplication::processEvents();
    return *texts;
}

inline QRgb Pixel(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

inline constexpr QRgb kBlack = 0x000000;
inline constexpr QRgb kWhite = 0xFFFFFF;
inline constexpr QRgb kGrey = 0x808080;

// The RGB of a colour stored as 0x00BBGGRR.
inline QRgb Rgb(std::uint32_t colorRef)
{
    return ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}

} // namespace testing_support
