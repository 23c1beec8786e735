// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the 3-D window with their places, texts and hints, the
// handlers connected to them, and the docking of the panels.
#include "ui/view3d/d3_form.h"
#include "ui/view3d/orientation.h"
#include "ui/view3d/picture_view.h"
#include "ui/view3d/preview_drawing.h"
#include "ui/view3d/view_button.h"
#include "ui/view3d/view_font.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>

#include <algorithm>
#include <initializer_list>

namespace view3d {
namespace {

constexpr int kPadX = 23; // left column of the turn pad
constexpr int kPadY = 84; // top row of the turn pad
constexpr int kPadW = 24; // pad buttons are 24 x 23
constexpr int kPadH = 23;

QRect PadCell(int column, int row)
{
    return {kPadX + column * kPadW, kPadY + row * kPadH, kPadW, kPadH};
}

QLabel *BlueLabel(QWidget *parent, const QRect &geometry, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    return label;
}

QCheckBox *StripCheckBox(QWidget *parent, const QString &caption, const QString &hint)
{
    auto *box = new QCheckBox(caption, parent);
    box->setToolTip(hint);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// Places the check boxes at their full widths from the left, the gaps between
// them shared out so that they fill the strip of the designed window with a
// margin at both ends. Returns the width the strip needs for them, which is
// more than the designed width only with a much wider font.
int PlaceInStrip(std::initializer_list<QCheckBox *> boxes, int designWidth)
{
    constexpr int kMargin = 6, kMinGap = 2, kMaxGap = 10;
    int total = 0;
    for (const QCheckBox *box : boxes)
        total += box->sizeHint().width();
    const int gaps = static_cast<int>(boxes.size()) - 1;
    const int gap = std::clamp((designWidth - 2 * kMargin - total) / gaps, kMinGap, kMaxGap);
    int x = kMargin;
    for (QCheckBox *box : boxes) {
        const QSize size = box->sizeHint();
        box->setGeometry(x, (TD3Form::kStripHeight - size.height()) / 2, size.width(),
                         size.height());
        x += size.width() + gap;
    }
    return x - gap + kMargin;
}

} // namespace

void TD3Form::CreateControls()
{
    CreateLeftPanel();
    CreateStrip();
    ImSB = new QScrollArea(this);
    ImSB->setFrameShape(QFrame::NoFrame);
    ImSB->setWidgetResizable(false);
    ImSB->setBackgroundRole(QPalette::Base);
    Im = new PictureView;
    Im->SetWheelReported(true);
    ImSB->setWidget(Im);
    CreateActions();
}

void TD3Form::CreateActions()
{
    // Window-wide shortcuts; the picture itself keeps both mouse buttons for
    // dragging, so the menus belong to the panels around it.
    FitA = new QAction(QStringLiteral("По размеру окна"), this);
    FitA->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    FitA->setToolTip(QStringLiteral("Уменьшить или увеличить рисунок, чтобы он весь был виден"));
    ActualSizeA = new QAction(QStringLiteral("Исходный размер"), this);
    ActualSizeA->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    for (QAction *a : {FitA, ActualSizeA}) {
        a->setShortcutContext(Qt::WindowShortcut);
        // Shown in the panels' menus, whatever the desktop prefers.
        a->setShortcutVisibleInContextMenu(true);
        addAction(a);
        for (QWidget *panel : {LeftP, StripP}) {
            panel->setContextMenuPolicy(Qt::ActionsContextMenu);
            panel->addAction(a);
        }
    }
}

void TD3Form::CreateLeftPanel()
{
    LeftP = new QWidget(this);
    LeftP->setMinimumHeight(kClientHeight);

    RectPrBt = new ViewButton(LeftP, {6, 5, 24, 23}, ButtonPicture::Oblique,
                              QStringLiteral("Наклонная проекция на верхнюю грань"));
    IsoBt = new ViewButton(LeftP, {30, 5, 24, 23}, ButtonPicture::Isometric,
                           QStringLiteral("Изометрическая проекция"));
    for (ViewButton *b : {RectPrBt, IsoBt})
        b->setCheckable(true);
    auto *projection = new QButtonGroup(LeftP);
    projection->setExclusive(true);
    projection->addButton(RectPrBt);
    projection->addButton(IsoBt);
    RectPrBt->setChecked(true);
    HelpBt = new ViewButton(LeftP, {89, 5, 24, 23}, ButtonPicture::Help,
                            QStringLiteral("Справка по 3-мерному показу"));

    // "Ширина" needs 47 pixels in the default font; the label ends 2 pixels short of WidthCE.
    WidthL = BlueLabel(LeftP, {1, 30, 48, 26}, QStringLiteral("Ширина\nклетки"));
    WidthCE = new QSpinBox(LeftP);
    WidthCE->setGeometry(50, 31, 40, 22);
    WidthCE->setFont(ViewFont(kViewFontPixels, true));
    WidthCE->setRange(0, kMaxCellWidth);
    WidthCE->setSingleStep(5);
    WidthCE->setValue(23);
    DefWidthBt = new ViewButton(LeftP, {91, 31, 24, 22}, QStringLiteral("Ст."),
                                QStringLiteral("Стандартная ширина клетки"));

    // "Наклон" stands on one line: the two slope buttons narrow to their
    // captions to make room for it, "Ст." keeps its column.
    SlopeL = BlueLabel(LeftP, {1, 56, 43, 26}, QStringLiteral("Наклон"));
    SlopeL->setToolTip(QStringLiteral("Наклон"));
    Slope0Bt = new ViewButton(LeftP, {45, 57, 20, 23}, QStringLiteral("0°"));
    Slope45Bt = new ViewButton(LeftP, {66, 57, 22, 23}, QStringLiteral("45°"));
    DefSlopeBt = new ViewButton(LeftP, {89, 57, 24, 23}, QStringLiteral("Ст."),
                                QStringLiteral("Стандартный наклон проекции"));

    LTurnBt = new ViewButton(LeftP, PadCell(0, 0), ButtonPicture::TurnLeft, {}, turn::kLTurn);
    UpBt = new ViewButton(LeftP, PadCell(1, 0), ButtonPicture::Up, {}, turn::kUp);
    RTurnBt = new ViewButton(LeftP, PadCell(2, 0), ButtonPicture::TurnRight, {}, turn::kRTurn);
    LeftBt = new ViewButton(LeftP, PadCell(0, 1), ButtonPicture::Left, {}, turn::kLeft);
    InitOrBt = new ViewButton(LeftP, PadCell(1, 1), QStringLiteral("Ст."),
                              QStringLiteral("Повернуть  исходной гранью"));
    RightBt = new ViewButton(LeftP, PadCell(2, 1), ButtonPicture::Right, {}, turn::kRight);
    DownBt = new ViewButton(LeftP, PadCell(1, 2), ButtonPicture::Down, {}, turn::kDown);

    Im0 = new PictureView(LeftP);
    Im0->setGeometry(6, kPadY + 3 * kPadH + 4, kPreviewSize, kPreviewSize);
    Im0->GrowPicture(Im0->size());
}

void TD3Form::CreateStrip()
{
    StripP = new QWidget(this);
    IsColorCB = StripCheckBox(StripP, QStringLiteral("Цвет"),
                              QStringLiteral("Показывать фигурки или поле исходным/серым цветом"));
    IsTranspCB = StripCheckBox(StripP, QStringLiteral("Прозрачность"),
                               QStringLiteral("Просвечивать невидимые контуры фигурок или поля"));
    IsGridCB = StripCheckBox(StripP, QStringLiteral("Клетки"),
                             QStringLiteral("Показывать клетки на поверхности фигурок или поля"));
    IsFieldCB = StripCheckBox(
        StripP, QStringLiteral("Поле"),
        QStringLiteral("Показывать поле при показе выделенных фигурок (если фигурки на поле)"));
    IsColorCB->setChecked(true);
    IsFieldCB->setChecked(true);
    const int needed =
        PlaceInStrip({IsColorCB, IsTranspCB, IsGridCB, IsFieldCB}, kClientWidth - kLeftWidth);
    StripP->setMinimumWidth(std::max(269, needed));
}

void TD3Form::ConnectHandlers()
{
    connect(IsColorCB, &QCheckBox::clicked, this, &TD3Form::IsColorCBClick);
    connect(IsTranspCB, &QCheckBox::clicked, this, &TD3Form::IsTranspCBClick);
    connect(IsGridCB, &QCheckBox::clicked, this, &TD3Form::IsGridCBClick);
    connect(IsFieldCB, &QCheckBox::clicked, this, &TD3Form::IsFieldCBClick);
    connect(RectPrBt, &QToolButton::clicked, this, &TD3Form::RectPrBtClick);
    connect(IsoBt, &QToolButton::clicked, this, &TD3Form::IsoBtClick);
    for (ViewButton *b : {LTurnBt, RTurnBt, LeftBt, RightBt, UpBt, DownBt})
        connect(b, &QToolButton::clicked, this, &TD3Form::LTurnBtClick);
    connect(InitOrBt, &QToolButton::clicked, this, &TD3Form::InitOrBtClick);
    connect(Slope0Bt, &QToolButton::clicked, this, &TD3Form::Slope0BtClick);
    connect(Slope45Bt, &QToolButton::clicked, this, &TD3Form::Slope45BtClick);
    connect(DefSlopeBt, &QToolButton::clicked, this, &TD3Form::DefSlopeBtClick);
    connect(DefWidthBt, &QToolButton::clicked, this, &TD3Form::DefWidthBtClick);
    connect(WidthCE, &QSpinBox::valueChanged, this, &TD3Form::WidthCEChange);
    connect(HelpBt, &QToolButton::clicked, this, &TD3Form::HelpBtClick);
    connect(Im, &PictureView::mouseDown, this, &TD3Form::ImMouseDown);
    connect(Im, &PictureView::mouseMove, this, &TD3Form::ImMouseMove);
    connect(Im, &PictureView::mouseUp, this, &TD3Form::ImMouseUp);
    connect(Im, &PictureView::wheel, this, &TD3Form::ImWheel);
    connect(FitA, &QAction::triggered, this, &TD3Form::FitToWindow);
    connect(ActualSizeA, &QAction::triggered, this, &TD3Form::ActualSize);
}

void TD3Form::ArrangePanels()
{
    // The panel docked left, the strip on top of the rest, the picture's
    // scrolled area filling it.
    const int w = width(), h = height();
    LeftP->setGeometry(0, 0, kLeftWidth, std::max(h, LeftP->minimumHeight()));
    StripP->setGeometry(kLeftWidth, 0, std::max(w - kLeftWidth, StripP->minimumWidth()),
                        kStripHeight);
    ImSB->setGeometry(kLeftWidth, kStripHeight, std::max(w - kLeftWidth, 0),
                      std::max(h - kStripHeight, 0));
}

} // namespace view3d
