// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/program_windows.h"

#include "ui/dialogs/help_form.h"
#include "ui/dialogs/parallep_form.h"
#include "ui/dialogs/qt_choice_dialogs.h"
#include "ui/main/plenix_form.h"
#include "ui/view3d/d3_form.h"

#include <QSpinBox>

#include <array>
#include <optional>

namespace ui {

// The help callback given to the 3-D window reads m_help only when it runs, so it works even
// though m_help is created below; it must not be triggered before this constructor has finished.
ProgramWindows::ProgramWindows(const StartOptions &options, dialogs::Messages &messages)
{
    m_form = std::make_unique<TPlenixForm>(options, messages);
    TPlenixForm *form = m_form.get();
    MainController &controller = form->Controller();
    // The links point into the main window's controller and fields, so the 3-D window must be
    // destroyed before m_form, as the destructor does.
    m_view3D = std::make_unique<view3d::TD3Form>(
        view3d::D3Links{&controller.Task, &controller.Edit, &form->View3D, &controller.SolutionMode,
                        &form->Updating, &form->SettingsFile(),
                        [this] { m_help->ShowHelp(dialogs::HelpKind::View3D); }});
    QObject::connect(m_view3D.get(), &view3d::TD3Form::closed, form, &TPlenixForm::Closed3D);
    m_parallep = std::make_unique<dialogs::TParallepForm>(form->SettingsFile(), form);
    m_help = std::make_unique<dialogs::THelpForm>(messages);
    m_choices = std::make_unique<dialogs::QtChoiceDialogs>(form);

    CompanionWindows companions;
    // The box dialog runs modally; a cancel yields nullopt, an accept yields its three spin values
    // in X, Y, Z order.
    companions.askBoxDimensions = [this]() -> std::optional<std::array<int, 3>> {
        if (m_parallep->exec() != QDialog::Accepted)
            return std::nullopt;
        return std::array<int, 3>{m_parallep->XSE->value(), m_parallep->YSE->value(),
                                  m_parallep->ZSE->value()};
    };
    companions.showHelp = [this](dialogs::HelpKind kind) { m_help->ShowHelp(kind); };
    companions.hideHelp = [this] { m_help->hide(); };
    companions.show3D = [this](bool shown) { m_view3D->setVisible(shown); };
    companions.redraw3D = [this] { m_view3D->Redraw3D(); };
    companions.fit3D = [this] { m_view3D->FitToWindow(); };
    companions.is3DActive = [this] { return m_view3D->isActiveWindow(); };
    companions.choices = m_choices.get();
    // Every companion lambda captures this, so they stay valid only while these members exist.
    form->SetCompanions(std::move(companions));
}

ProgramWindows::~ProgramWindows()
{
    // The companions are cleared first, so the main window cannot call into windows that are reset
    // below.
    m_form->SetCompanions({});
    m_help.reset();
    // This writes into the main window's settings file, so it must come before m_form is reset.
    m_parallep->SaveSettings(m_form->SettingsFile());
    m_parallep.reset();
    m_view3D.reset();
    m_choices.reset();
    m_form.reset();
}

void ProgramWindows::Show()
{
    m_form->show();
}

} // namespace ui
