// SPDX-License-Identifier: GPL-3.0-or-later
#include "parallep_form.h"

#include "compact_spin_style.h"
#include "support/settings/ini_file.h"
#include "support/settings/settings.h"
#include "ui_font.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

#include <algorithm>

namespace dialogs {
namespace {

// The dialog's fixed client size, applied by setFixedSize below, so the hand-placed controls never
// move and the user cannot resize the dialog.
constexpr int kClientWidth = 254;
constexpr int kClientHeight = 71;
// While the cube lock is on, XSEChange clamps the side just entered to this value and copies it to
// all three spin edits.
constexpr int kCubeLimit = 10;        // largest side of a locked cube
constexpr int kMaxCrossSection = 100; // largest width · height of a box

// Every spin edit gets the range 1..30 and a "Tag" property holding its axis, 0 for XSE, 1 for YSE
// and 2 for ZSE.
QSpinBox *MakeSpin(QWidget *parent, CompactSpinStyle *style, const char *name, int tag,
                   QRect geometry)
{
    auto *spin = new QSpinBox(parent);
    MakeCompact(spin, style);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setProperty("Tag", tag);
    // QSpinBox::setValue clamps to this range, so a stored 0 or 40 read at construction shows as 1
    // or 30.
    spin->setRange(1, 30);
    spin->setFont(UiFont(13, true));
    spin->setGeometry(geometry);
    return spin;
}

QLabel *MakeLabel(QWidget *parent, const char *text, QRect geometry)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

TParallepForm::TParallepForm(const settings::IniFile &ini, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ParallepForm"));
    setWindowTitle(QStringLiteral("Размеры параллелипипеда"));
    setFont(UiFont(11));
    setFixedSize(kClientWidth, kClientHeight);
    // Closing this dialog never counts as the last window closing when Qt decides whether to quit
    // the application.
    setAttribute(Qt::WA_QuitOnClose, false);

    // One row of label and spin edit per side, then the lock and the buttons.
    auto *spinStyle = new CompactSpinStyle(this);
    MakeLabel(this, "Длина", QRect(2, 8, 37, 22));
    XSE = MakeSpin(this, spinStyle, "XSE", 0, QRect(41, 8, 38, 22));
    MakeLabel(this, "Ширина", QRect(81, 8, 47, 22));
    YSE = MakeSpin(this, spinStyle, "YSE", 1, QRect(130, 8, 38, 22));
    MakeLabel(this, "Высота", QRect(170, 8, 42, 22));
    ZSE = MakeSpin(this, spinStyle, "ZSE", 2, QRect(214, 8, 38, 22));

    CubeCB = new QCheckBox(QStringLiteral("Куб"), this);
    CubeCB->setObjectName(QStringLiteral("CubeCB"));
    CubeCB->setGeometry(8, 41, 60, 22);
    OkBt = new QPushButton(QStringLiteral("Да"), this);
    OkBt->setObjectName(QStringLiteral("OkBt"));
    OkBt->setGeometry(94, 40, 75, 25);
    OkBt->setDefault(true);
    CancelBt = new QPushButton(QStringLiteral("Отмена"), this);
    CancelBt->setObjectName(QStringLiteral("CancelBt"));
    CancelBt->setGeometry(174, 40, 75, 25);
    setTabOrder(XSE, YSE);
    setTabOrder(YSE, ZSE);
    setTabOrder(ZSE, CubeCB);
    setTabOrder(CubeCB, OkBt);
    setTabOrder(OkBt, CancelBt);

    // The handlers are connected only further down, so the stored values are taken exactly as
    // read: a stored cube lock with sides 3, 4 and 5 stays that way until a side is changed.
    m_guard = true;
    CubeCB->setChecked(ini.ReadInteger(settings::kOptSection, "ParCube", 0) != 0);
    XSE->setValue(ini.ReadInteger(settings::kOptSection, "ParX", 3));
    YSE->setValue(ini.ReadInteger(settings::kOptSection, "ParY", 3));
    ZSE->setValue(ini.ReadInteger(settings::kOptSection, "ParZ", 3));
    m_guard = false;

    connect(XSE, &QSpinBox::valueChanged, this, &TParallepForm::XSEChange);
    connect(YSE, &QSpinBox::valueChanged, this, &TParallepForm::XSEChange);
    connect(ZSE, &QSpinBox::valueChanged, this, &TParallepForm::XSEChange);
    connect(CubeCB, &QCheckBox::toggled, this, &TParallepForm::CubeCBClick);
    connect(OkBt, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBt, &QPushButton::clicked, this, &QDialog::reject);
}

void TParallepForm::SaveSettings(settings::IniFile &ini) const
{
    // Whatever the controls show is written, including values from a cancelled use, because the
    // dialog keeps them between uses.
    ini.WriteInteger(settings::kOptSection, "ParCube", CubeCB->isChecked() ? 1 : 0);
    ini.WriteInteger(settings::kOptSection, "ParX", XSE->value());
    ini.WriteInteger(settings::kOptSection, "ParY", YSE->value());
    ini.WriteInteger(settings::kOptSection, "ParZ", ZSE->value());
}

void TParallepForm::CubeCBClick(bool checked)
{
    // Unticking changes nothing. The guard also stops the setValue calls below from running the
    // rules in XSEChange again.
    if (m_guard || !checked)
        return;
    // Ticking copies the length as it is, even past the cube limit.
    m_guard = true;
    // Each setValue emits valueChanged into XSEChange, which returns at once while the guard is
    // up; otherwise it would clamp the length to kCubeLimit.
    YSE->setValue(XSE->value());
    ZSE->setValue(XSE->value());
    m_guard = false;
}

void TParallepForm::XSEChange()
{
    // Without a sending spin edit, as in a direct call, nothing changes.
    auto *sender = qobject_cast<QSpinBox *>(QObject::sender());
    if (m_guard || !sender)
        return;
    m_guard = true;
    int v = sender->value();
    // With the lock on, entering 14 in YSE gives v = min(14, 10) = 10, and all three sides become
    // 10.
    if (CubeCB->isChecked()) {
        v = std::min(v, kCubeLimit);
        XSE->setValue(v);
        YSE->setValue(v);
        ZSE->setValue(v);
    } else if (YSE->value() * ZSE->value() > kMaxCrossSection) {
        const int other = sender == YSE ? ZSE->value() : YSE->value();
        sender->setValue(kMaxCrossSection / other);
    }
    m_guard = false;
}

void TParallepForm::showEvent(QShowEvent *event)
{
    // The position is worked out on every show, so the dialog follows the main window even if it
    // has moved since the last use.
    CenterOverParent();
    QDialog::showEvent(event);
}

void TParallepForm::CenterOverParent()
{
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    // Without a parent, the dialog is centred on the available area of its own screen.
    const QRect over = owner ? owner->frameGeometry() : screen()->availableGeometry();
    QRect r = frameGeometry();
    r.moveCenter(over.center());
    // Keep the whole dialog on the screen of the main window.
    const QRect screenRect = (owner ? owner->screen() : screen())->availableGeometry();
    // With a screen spanning 0..1919 and a dialog 260 wide, the left edge is clamped to 0..1660.
    // The max keeps the lower bound no greater than the upper one when the dialog is wider than
    // the screen, which std::clamp requires.
    r.moveLeft(std::clamp(r.left(), screenRect.left(),
                          std::max(screenRect.left(), screenRect.right() - r.width() + 1)));
    r.moveTop(std::clamp(r.top(), screenRect.top(),
                         std::max(screenRect.top(), screenRect.bottom() - r.height() + 1)));
    move(r.topLeft());
}

} // namespace dialogs
