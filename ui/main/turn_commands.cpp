// SPDX-License-Identifier: GPL-3.0-or-later
// Turning and mirroring what the editor shows: F5, F6 and F7 turn the selected
// record by a quarter about the X, Y and Z axis, F8 mirrors it left to right,
// in the figures-on-field mode the field with every figure on it. Each is one
// undoable step; a turn whose result does not fit the edit area changes
// nothing and says so in the message line.
#include "model/record_turn.h"
#include "ui/main/message_line.h"
#include "ui/main/plenix_form.h"

#include <QAction>
#include <QLabel>

namespace ui {
namespace {

constexpr const char *kTurnDoesNotFit =
    "Поворот невозможен: результат не помещается в область редактирования";
constexpr const char *kMirrorDoesNotFit =
    "Отражение невозможно: результат не помещается в область редактирования";

} // namespace

void TPlenixForm::CreateTurnCommands()
{
    const auto action = [this](const char *name, const char *text, Qt::Key key,
                               model::TurnKind kind) {
        auto *a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::ApplicationShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, kind] { TurnAExecute(kind); });
        return a;
    };
    TurnXA = action("TurnXA", "Повернуть вокруг оси X", Qt::Key_F5, model::TurnKind::AboutX);
    TurnYA = action("TurnYA", "Повернуть вокруг оси Y", Qt::Key_F6, model::TurnKind::AboutY);
    TurnZA = action("TurnZA", "Повернуть вокруг оси Z", Qt::Key_F7, model::TurnKind::AboutZ);
    MirrorA = action("MirrorA", "Отразить", Qt::Key_F8, model::TurnKind::Mirror);
    TurnXA->setToolTip(QStringLiteral("Повернуть на четверть оборота: строки слоя становятся "
                                      "слоями"));
    TurnYA->setToolTip(QStringLiteral("Повернуть на четверть оборота: столбцы слоя становятся "
                                      "слоями"));
    TurnZA->setToolTip(QStringLiteral("Повернуть на четверть оборота по часовой стрелке в "
                                      "каждом слое"));
    MirrorA->setToolTip(QStringLiteral("Отразить слева направо в каждом слое"));
    connect(&m_ctl, &MainController::mainStateChanged, this, &TPlenixForm::UpdateTurnActions);
}

void TPlenixForm::UpdateTurnActions()
{
    const bool enabled = m_ctl.MainState == TMainState::msEdit &&
                         (m_ctl.Edit.OnField || m_ctl.Task.single != nullptr);
    for (QAction *a : {TurnXA, TurnYA, TurnZA, MirrorA})
        a->setEnabled(enabled);
}

void TPlenixForm::TurnAExecute(model::TurnKind kind)
{
    if (m_ctl.MainState != TMainState::msEdit)
        return;
    // A stroke under way ends here: the step below finishes it.
    PaintValue = -1;
    const bool mirror = kind == model::TurnKind::Mirror;
    // A turn that changes nothing leaves no step.
    const EditStep step(*m_ctl.History, mirror ? EditKind::Mirror : EditKind::Turn);
    switch (model::TurnSelection(m_ctl.Task, m_ctl.Edit, kind)) {
    case model::TurnOutcome::Turned:
        m_ctl.Task.PaintAllIntoGrid(m_ctl.Edit);
        RefreshViews(true);
        break;
    case model::TurnOutcome::DoesNotFit:
        ShowMessageLine(ErL, QString::fromUtf8(mirror ? kMirrorDoesNotFit : kTurnDoesNotFit),
                        font());
        break;
    case model::TurnOutcome::NothingToTurn:
        break;
    }
}

} // namespace ui
