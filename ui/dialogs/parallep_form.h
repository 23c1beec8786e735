// SPDX-License-Identifier: GPL-3.0-or-later
// The box dimensions dialog: length, width and height of a box (a rectangle when
// the height is 1) for the selected record, with a cube lock. It lives from
// start-up to program end, keeps its values between uses (confirmed or not) and
// across runs through the "Opt" keys ParCube, ParX, ParY and ParZ.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace settings {
class IniFile;
}

namespace dialogs {

class TParallepForm : public QDialog
{
    Q_OBJECT

  public:
    // Reads the dialog's keys from the settings (3, 3, 3 and no cube lock when
    // they are missing). Shown modally with exec(); on Accepted the caller reads
    // the values of XSE, YSE and ZSE.
    TParallepForm(const settings::IniFile &ini, QWidget *parent = nullptr);

    // Writes the dialog's keys from the current state of its controls. The owner
    // calls it once at program end, before the settings file is closed, also when
    // the program ends without saving its task.
    void SaveSettings(settings::IniFile &ini) const;

    // --- controls (as designed: 254 x 71 client area) --------------------------
    QSpinBox *XSE = nullptr; // length "Длина", 1..30
    QSpinBox *YSE = nullptr; // width "Ширина", 1..30
    QSpinBox *ZSE = nullptr; // height "Высота", 1..30
    QCheckBox *CubeCB = nullptr;
    QPushButton *OkBt = nullptr;
    QPushButton *CancelBt = nullptr;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void CubeCBClick(bool checked);
    // Shared by the three spin edits; the sender is the one that changed.
    void XSEChange();
    void CenterOverParent();

    bool m_guard = false; // raised while the dialog sets its own spin edits
};

} // namespace dialogs
