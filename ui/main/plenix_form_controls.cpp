// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window with their places, sizes, texts and hints,
// the handlers connected to them, and the docking of the panels.
#include "ui/dialogs/ui_font.h"
#include "ui/main/plenix_form.h"
#include "ui/main/small_controls.h"
#include "ui/main/speed_button.h"
#include "ui/view3d/picture_view.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <utility>

namespace ui {
namespace {

// Height of the top row shared by the editor panel on the left and Panel5 on the right;
// ArrangePanels starts Panel3 and ImFSB right below it, so changing it moves both picture boxes
// down by the same amount.
constexpr int kTopPanelHeight = 89; // EditDP1 and Panel5
// Height of the colour strip along the bottom of ClientP; ArrangePanels takes it off the client
// height before sizing DPanel and Panel2.
constexpr int kColPHeight = 26;
// Panel5 is never made narrower than this, even when Panel2 is; a narrower Panel2 just clips it.
// It also adds to the window's minimum width.
constexpr int kPanel5MinWidth = 432;
// Only used for the window's minimum height: menu bar plus this plus the colour strip.
constexpr int kPanel2MinHeight = 200;

// Text colours handed to SetTextColor for the solve button, labels and hints below.
const QColor kGreen(0, 128, 0);
const QColor kMaroon(128, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// A default QRect is null, so panels created without a geometry (ClientP, DPanel, Panel2, ColP)
// keep Qt's default until ArrangePanels places them.
QWidget *Panel(QWidget *parent, QRect geometry = {})
{
    auto *panel = new QWidget(parent);
    if (!geometry.isNull())
        panel->setGeometry(geometry);
    return panel;
}

// Places a label in one call; captions default to left aligned and vertically centred, and the row
// labels in the editor pass right alignment so their text ends next to the field.
QLabel *Label(QWidget *parent, QRect geometry, const QString &text,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

// The window's sans font runs wider than the one its controls were measured
// for. A caption that does not fit its control takes the condensed cut of the
// family at the same pixel size, or, when even that is too wide, the font
// narrowed just enough.
void FitCaption(QWidget *w, const QString &text, int available)
{
    // Example: a caption 110 px wide in a 100 px label fails this test, then tries the condensed
    // family, and only if that too is over 100 px steps the stretch down from 95% by one until it
    // fits.
    QFont font = w->font();
    if (QFontMetrics(font).horizontalAdvance(text) <= available)
        return;
    QFont condensed = font;
    // Whatever font the font system matches for this family name is measured; the caption only
    // takes it when that measurement fits.
    condensed.setFamily(font.family() + QStringLiteral(" Condensed"));
    if (QFontMetrics(condensed).horizontalAdvance(text) <= available) {
        w->setFont(condensed);
        return;
    }
    // When no stretch between 95 and 75 fits, the loop ends with the stretch at 75, the narrowest
    // tried, and the caption is set with that and may still be clipped.
    for (int stretch = 95; stretch >= 75; stretch -= 1) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(text) <= available)
            break;
    }
    w->setFont(font);
}

// A label's whole width is available to its text.
void FitLabel(QLabel *label)
{
    FitCaption(label, label->text(), label->width());
}

void FitCheckBox(QCheckBox *box)
{
    const QStyle *style = box->style();
    // The check mark and the gap after it take part of the box's width, so only the rest is left
    // for the caption; for RotateCB that is 136 px minus both metrics.
    const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    FitCaption(box, box->text(), box->width() - indicator);
}

QScrollArea *ScrollBox(QWidget *parent, QRect geometry)
{
    // Used for both picture boxes, ImSB on the left and ImFSB on the right.
    auto *box = new QScrollArea(parent);
    box->setGeometry(geometry);
    box->setFrameShape(QFrame::NoFrame);
    // A picture wider than the box (a large field, a zoom, a narrow screen) scrolls sideways too.
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Not resizable: the inner panel keeps the size its picture gives it, so the scroll bars
    // appear as soon as that outgrows the viewport instead of the picture being squeezed.
    box->setWidgetResizable(false);
    // The viewport shows the window colour around a picture smaller than the box.
    box->setBackgroundRole(QPalette::Window);
    return box;
}

// A right-aligned label whose text grows to the left of its right edge, which
// lies where a "0" written at (x, y) ends.
QLabel *RightLabel(QWidget *parent, int x, int y, int parentWidth)
{
    // The right edge is 8 px past x but never past the parent. Example: TimeRestL at x 86 in the
    // 93 px wide ResP gives min(94, 93) = 93, so its rect is (33, y, 60, 14); SolNumL at x 85
    // gives 93 too, so both numbers end flush with ResP.
    const int right = std::min(x + 8, parentWidth);
    return Label(parent, QRect(right - 60, y, 60, 14), QStringLiteral("0"),
                 Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

void TPlenixForm::CreateControls()
{
    // The font is set first so that every child created below inherits it and the FitCaption
    // measurements use it.
    setFont(dialogs::UiFont(11));
    // The designed window size; with a 266 px DPanel and no menu bar, ArrangePanels turns it into
    // the 504 px high Panel3 and the 426 by 501 px ImFSB the Create functions use.
    resize(698, 619);

    // The designed window lies in ClientP, below the menu bar when there is one.
    ClientP = Panel(this);
    // DPanel on the left and Panel2 on the right must exist before the Create functions, which
    // hang their panels on them; ColP is made inside CreateColourPanel.
    DPanel = Panel(ClientP);
    Panel2 = Panel(ClientP);
    // The panels are created before CreateActions, and the table below reads every pointer it
    // names, so each member listed must already be set by one of these calls or setObjectName
    // dereferences a null.
    CreateEditorPanel();
    CreateTopPanel();
    CreateColourPanel();
    CreateActions();
    CreateSampleCommands();
    CreateContinueCommands();
    CreateTurnCommands();
    CreateMenuCommands();
    CreateZoomCommands();

    // Every control carries its member's name, by which the tests find it.
    const std::pair<QObject *, const char *> named[] = {{DPanel, "DPanel"},
                                                        {Panel2, "Panel2"},
                                                        {EditDP1, "EditDP1"},
                                                        {Panel3, "Panel3"},
                                                        {ImSB, "ImSB"},
                                                        {ImP, "ImP"},
                                                        {Im, "Im"},
                                                        {Panel5, "Panel5"},
                                                        {HelpA, "HelpA"},
                                                        {SaveA, "SaveA"},
                                                        {OpenA, "OpenA"},
                                                        {CloseWithoutSaveA, "CloseWithoutSaveA"},
                                                        {ImFSB, "ImFSB"},
                                                        {ImFP, "ImFP"},
                                                        {ImF, "ImF"},
                                                        {SolveBt, "SolveBt"},
                                                        {SolP, "SolP"},
                                                        {FirstSolBt, "FirstSolBt"},
                                                        {PrevSolBt, "PrevSolBt"},
                                                        {NextSolBt, "NextSolBt"},
                                                        {LastSolBt, "LastSolBt"},
                                                        {Panel6, "Panel6"},
                                                        {SolL, "SolL"},
                                                        {ResP, "ResP"},
                                                        {TimePastL, "TimePastL"},
                                                        {SolNumL, "SolNumL"},
                                                        {DeadL, "DeadL"},
                                                        {TimeRestL, "TimeRestL"},
                                                        {ColP, "ColP"},
                                                        {EditBt, "EditBt"},
                                                        {OkBt, "OkBt"},
                                                        {ShowModeP, "ShowModeP"},
                                                        {PrevLayerBt, "PrevLayerBt"},
                                                        {NextLayerBt, "NextLayerBt"},
                                                        {ChooseColBt, "ChooseColBt"},
                                                        {ImC, "ImC"},
                                                        {NormCol, "NormCol"},
                                                        {EditDP, "EditDP"},
                                                        {ClearBt, "ClearBt"},
                                                        {PrarllepBt, "PrarllepBt"},
                                                        {Move0Bt, "Move0Bt"},
                                                        {MoveX0Bt, "MoveX0Bt"},
                                                        {MoveX1Bt, "MoveX1Bt"},
                                                        {MoveY0Bt, "MoveY0Bt"},
                                                        {MoveY2Bt, "MoveY2Bt"},
                                                        {MoveZ0Bt, "MoveZ0Bt"},
                                                        {MoveZ1Bt, "MoveZ1Bt"},
                                                        {ZSE, "ZSE"},
                                                        {Label3, "Label3"},
                                                        {YSE, "YSE"},
                                                        {Label1, "Label1"},
                                                        {XSE, "XSE"},
                                                        {Label2, "Label2"},
                                                        {OperP, "OperP"},
                                                        {OrientP, "OrientP"},
                                                        {RotateCB, "RotateCB"},
                                                        {FlipCB, "FlipCB"},
                                                        {SaveAsBt, "SaveAsBt"},
                                                        {SaveBt, "SaveBt"},
                                                        {OpenBt, "OpenBt"},
                                                        {ClearAllBt, "ClearAllBt"},
                                                        {HelpBt, "HelpBt"},
                                                        {EditFP, "EditFP"},
                                                        {PlusBt, "PlusBt"},
                                                        {CopyBt, "CopyBt"},
                                                        {Copy1Bt, "Copy1Bt"},
                                                        {MinusBt, "MinusBt"},
                                                        {FirstBt, "FirstBt"},
                                                        {PrevBt, "PrevBt"},
                                                        {NextBt, "NextBt"},
                                                        {LastBt, "LastBt"},
                                                        {Edit1Bt, "Edit1Bt"},
                                                        {Panel1, "Panel1"},
                                                        {ErL, "ErL"},
                                                        {OnFieldCB, "OnFieldCB"},
                                                        {OnFieldL, "OnFieldL"},
                                                        {OnlySelCB, "OnlySelCB"},
                                                        {MoveAll0Bt, "MoveAll0Bt"},
                                                        {CancelA, "CancelA"},
                                                        {Is3DBt, "Is3DBt"},
                                                        {SolveEndL, "SolveEndL"},
                                                        {SamplesA, "SamplesA"},
                                                        {UndoA, "UndoA"},
                                                        {RedoA, "RedoA"},
                                                        {ContinueA, "ContinueA"},
                                                        {ClientP, "ClientP"},
                                                        {SaveAsA, "SaveAsA"},
                                                        {ExitA, "ExitA"},
                                                        {SolveA, "SolveA"},
                                                        {FirstSolA, "FirstSolA"},
                                                        {PrevSolA, "PrevSolA"},
                                                        {NextSolA, "NextSolA"},
                                                        {LastSolA, "LastSolA"},
                                                        {Edit1A, "Edit1A"},
                                                        {MenuKeyA, "MenuKeyA"}};
    // Latin-1 is enough since all names are plain ASCII identifiers.
    for (const auto &[control, name] : named)
        control->setObjectName(QString::fromLatin1(name));
}

void TPlenixForm::CreateEditorPanel()
{
    // EditDP sits inside EditDP1 with the same size; ArrangePanels widens both to the current
    // DPanel width.
    EditDP1 = Panel(DPanel, QRect(0, 0, 266, kTopPanelHeight));
    EditDP = Panel(EditDP1, QRect(0, 0, 266, kTopPanelHeight));

    Label2 = Label(EditDP, QRect(3, 5, 47, 22), QStringLiteral("Длина"),
                   Qt::AlignRight | Qt::AlignVCenter);
    // Length, width and height fields, each allowed from 1 up to model::kMaxArea, in one row at x
    // 53, 136 and 215 with their labels right-aligned just left of them.
    XSE = new SpinEdit(EditDP, QRect(53, 5, 35, 22), 1, model::kMaxArea, 7, 0);
    Label1 = Label(EditDP, QRect(89, 5, 45, 22), QStringLiteral("Ширина"),
                   Qt::AlignRight | Qt::AlignVCenter);
    YSE = new SpinEdit(EditDP, QRect(136, 5, 35, 22), 1, model::kMaxArea, 7, 1);
    Label3 = Label(EditDP, QRect(172, 5, 41, 22), QStringLiteral("Высота"),
                   Qt::AlignRight | Qt::AlignVCenter);
    ZSE = new SpinEdit(EditDP, QRect(215, 5, 35, 22), 1, model::kMaxArea, 7, 2);
    // Run after the labels have their final width, since FitCaption measures against
    // label->width().
    for (QLabel *label : {Label2, Label1, Label3})
        FitLabel(label);

    // The move buttons share one row at y 29: the origin button, then pairs for the X, Y and Z
    // axes, with gaps between the pairs.
    Move0Bt = new SpeedButton(EditDP, 5, 29, ButtonPicture::ToOrigin,
                              QStringLiteral("Сдвинуть фигуру в начало координат"), 4);
    MoveX0Bt = new SpeedButton(EditDP, 38, 29, ButtonPicture::ArrowLeft,
                               QStringLiteral("Сдвинуть фигуру влево"), 1);
    MoveX1Bt = new SpeedButton(EditDP, 64, 29, ButtonPicture::ArrowRight,
                               QStringLiteral("Сдвинуть фигуру вправо"), 0);
    MoveY0Bt = new SpeedButton(EditDP, 121, 29, ButtonPicture::ArrowUp,
                               QStringLiteral("Сдвинуть фигуру вверх (по оси Y)"), 3);
    MoveY2Bt = new SpeedButton(EditDP, 147, 29, ButtonPicture::ArrowDown,
                               QStringLiteral("Сдвинуть фигуру вниз (по оси Y)"), 2);
    MoveZ0Bt = new SpeedButton(EditDP, 200, 29, ButtonPicture::LayerUp,
                               QStringLiteral("Сдвинуть фигуру вверх (по оси Z)"), 5);
    MoveZ1Bt = new SpeedButton(EditDP, 226, 29, ButtonPicture::LayerDown,
                               QStringLiteral("Сдвинуть фигуру вниз (по оси )"), 4);
    ClearBt = new SpeedButton(EditDP, 5, 58, ButtonPicture::Clear,
                              QStringLiteral("Очистить выделенные фигурки или поле"));
    PrarllepBt = new SpeedButton(EditDP, 38, 58, ButtonPicture::Box,
                                 QStringLiteral("Задать параллелипипед или прямоугольник"));
    // Widened to 50 px, so it reaches x 88 and the on-field check box starts at 94.
    PrarllepBt->resize(50, 22);

    // The box and its label carry the same hint; the label wraps over two lines in its 28 px
    // height.
    const QString onFieldHint = QStringLiteral("Режим редактирования фигурок на поле");
    OnFieldCB = new QCheckBox(EditDP);
    OnFieldCB->setGeometry(94, 61, 17, 17);
    OnFieldCB->setToolTip(onFieldHint);
    // ClickLabel has its own clicked signal, connected to OnFieldLClick, so clicking the text is
    // handled too and not only the box.
    OnFieldL = new ClickLabel(QStringLiteral("Фигурки на поле"), EditDP);
    OnFieldL->setGeometry(112, 56, 50, 28);
    OnFieldL->setWordWrap(true);
    OnFieldL->setToolTip(onFieldHint);

    // ShowModeP is a child of DPanel, not of EditDP, and covers x 162 to 255 and y 52 to 85 of the
    // editor row; raise keeps it above EditDP1 so its three buttons stay clickable.
    ShowModeP = Panel(DPanel, QRect(162, 52, 93, 33));
    Is3DBt =
        new SpeedButton(ShowModeP, 12, 6, ButtonPicture::View3D, QStringLiteral("3-мерный показ"));
    PrevLayerBt = new SpeedButton(ShowModeP, 38, 6, ButtonPicture::PrevLayer,
                                  QStringLiteral("Показывать предыдущий слой"));
    NextLayerBt = new SpeedButton(ShowModeP, 64, 6, ButtonPicture::NextLayer,
                                  QStringLiteral("Показывать следующий слой"));
    // These three stay pressed between clicks, showing the current view mode.
    for (SpeedButton *toggle : {Is3DBt, PrevLayerBt, NextLayerBt})
        toggle->setCheckable(true);
    ShowModeP->raise();

    Panel3 = Panel(DPanel, QRect(0, kTopPanelHeight, 266, 504));
    // The scroll box is 8 px in from the left of Panel3; ArrangePanels later gives it m_imSBWidth
    // and keeps it 3 px short of Panel3's bottom.
    ImSB = ScrollBox(Panel3, QRect(8, 0, 235, 501));
    // Made without a parent because setWidget below reparents it into the scroll area's viewport,
    // which then owns it together with Im.
    ImP = Panel(nullptr, QRect(0, 0, 170, 150));
    Im = new PictureView(ImP);
    ImSB->setWidget(ImP);
}

void TPlenixForm::CreateTopPanel()
{
    // Panel5 takes the top of Panel2 at its minimum width of 432; the later children overlap each
    // other, so the raise and hide calls below decide which one shows.
    Panel5 = Panel(Panel2, QRect(0, 0, 432, kTopPanelHeight));
    OperP = Panel(Panel5, QRect(0, 0, 220, kTopPanelHeight));

    OpenBt = new SpeedButton(OperP, 0, 4, ButtonPicture::Open,
                             QStringLiteral("Открыть задачу из файла"));
    SaveBt = new SpeedButton(OperP, 26, 4, ButtonPicture::Save,
                             QStringLiteral("Сохранить задачу в файл"));
    SaveAsBt = new SpeedButton(OperP, 52, 4, ButtonPicture::SaveAs,
                               QStringLiteral("Сохранить задачу в файл с новым именем"), 1);
    // The second row of file buttons at y 29, under Open, Save and Save As.
    ClearAllBt = new SpeedButton(OperP, 0, 29, ButtonPicture::ClearAll,
                                 QStringLiteral("Очистить условия задачи"));
    MoveAll0Bt =
        new SpeedButton(OperP, 26, 29, ButtonPicture::AllToOrigin,
                        QStringLiteral("Сдвинуть поле и все фигурки в начало координат"), 4);
    HelpBt =
        new SpeedButton(OperP, 52, 29, ButtonPicture::Help, QStringLiteral("Справка по программе"));

    // OperP cuts the last 3 pixels of OrientP off; the check boxes end before.
    OrientP = Panel(OperP, QRect(80, 0, 143, 38));
    RotateCB = new QCheckBox(QStringLiteral("Можно поворачивать"), OrientP);
    RotateCB->setGeometry(2, 2, 136, 17);
    RotateCB->setToolTip(QStringLiteral("В 3-мерном - менять ориентацию"));
    // Both options start checked.
    RotateCB->setChecked(true);
    FlipCB = new QCheckBox(QStringLiteral("Можно переворачивать"), OrientP);
    FlipCB->setGeometry(2, 20, 136, 17);
    FlipCB->setToolTip(QStringLiteral("Только для плоского случая"));
    FlipCB->setChecked(true);
    // Run after setGeometry, since the available width comes from the box's width.
    FitCheckBox(RotateCB);
    FitCheckBox(FlipCB);

    // The list editing row at y 56: add, copy twice, delete, then a gap and four buttons that move
    // the selected pieces in the list.
    EditFP = Panel(OperP, QRect(0, 56, 214, 28));
    PlusBt = new SpeedButton(EditFP, 0, 3, ButtonPicture::Plus, QStringLiteral("Добавить фигурку"));
    CopyBt = new SpeedButton(EditFP, 26, 3, ButtonPicture::Copy,
                             QStringLiteral("Копировать фигурку с изменением цвета"), 1);
    Copy1Bt = new SpeedButton(EditFP, 52, 3, ButtonPicture::CopyKeep,
                              QStringLiteral("Копировать фигурку с сохранением цвета"));
    MinusBt = new SpeedButton(EditFP, 78, 3, ButtonPicture::Minus,
                              QStringLiteral("Удалить выделенные фигурки"));
    FirstBt = new SpeedButton(EditFP, 108, 3, ButtonPicture::First,
                              QStringLiteral("Выделенные фигурки в начало"));
    PrevBt = new SpeedButton(EditFP, 134, 3, ButtonPicture::Prev,
                             QStringLiteral("Выделенные фигурки влево"));
    NextBt = new SpeedButton(EditFP, 160, 3, ButtonPicture::Next,
                             QStringLiteral("Выделенные фигурки вправо"));
    LastBt = new SpeedButton(EditFP, 186, 3, ButtonPicture::Last,
                             QStringLiteral("Выделенные фигурки в конец"));

    // Both buttons are made hidden at (0, 0) with no hint; nothing in this file shows them or
    // connects them.
    EditBt = new SpeedButton(Panel5, 0, 0, ButtonPicture::Edit, {});
    OkBt = new SpeedButton(Panel5, 0, 0, ButtonPicture::Ok, {});
    EditBt->hide();
    OkBt->hide();

    // The constructor places it at (224, 4); setGeometry then gives it its 91 by 29 size for the
    // larger text beside the icon.
    SolveBt = new SpeedButton(Panel5, 224, 4, ButtonPicture::None, {});
    SolveBt->setGeometry(224, 4, 91, 29);
    SolveBt->setText(QStringLiteral("Решить"));
    SolveBt->setFont(dialogs::UiFont(13, true));
    SolveBt->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SetTextColor(SolveBt, kGreen);
    // Starts disabled; the solve button is only enabled from elsewhere.
    SolveBt->setEnabled(false);

    // The error line spans Panel5 from x 82 to its right end at y 39 to 57; ResP, SolveEndL and
    // OnlySelCB are raised after it and cover parts of it when shown.
    Panel1 = Panel(Panel5, QRect(82, 39, 349, 18));
    ErL = Label(Panel1, QRect(0, 0, 349, 18), {});
    SetTextColor(ErL, kRed);
    Panel1->raise();

    // The solution browser: four navigation buttons, the "n of m" label and the button back to
    // editing; it starts hidden.
    SolP = Panel(Panel5, QRect(321, 5, 105, 80));
    FirstSolBt =
        new SpeedButton(SolP, 3, 0, ButtonPicture::First, QStringLiteral("Первое решение"));
    PrevSolBt =
        new SpeedButton(SolP, 29, 0, ButtonPicture::Prev, QStringLiteral("Предыдущее решение"));
    NextSolBt =
        new SpeedButton(SolP, 55, 0, ButtonPicture::Next, QStringLiteral("Следующее решение"));
    LastSolBt =
        new SpeedButton(SolP, 81, 0, ButtonPicture::Last, QStringLiteral("Последнее решение"));
    // Panel6 is 12 px high while SolL inside it is 13, so the label's last row is clipped.
    Panel6 = Panel(SolP, QRect(0, 25, 105, 12));
    SolL = Label(Panel6, QRect(0, 0, 105, 13), QStringLiteral("1 из 1"), Qt::AlignCenter);
    SolL->setFont(dialogs::UiFont(11, true));
    SetTextColor(SolL, kBlue);
    SolL->setToolTip(QStringLiteral("Решение"));
    Edit1Bt =
        new SpeedButton(SolP, 3, 42, ButtonPicture::None,
                        QStringLiteral("Перейти в режим редактирования, оставив фигурки на поле"));
    Edit1Bt->resize(102, 22);
    // The text is cut short to fit the 102 px button; the hint holds the full wording.
    Edit1Bt->setText(QStringLiteral("Ост. на  поле"));
    SetTextColor(Edit1Bt, kMaroon);
    SolP->hide();

    // Solve progress: time spent and dead ends on the left, time left and solutions found
    // right-aligned against the right edge; it starts hidden.
    ResP = Panel(Panel5, QRect(219, 37, 93, 25));
    // At y -2 the top two rows of the first line lie above ResP and are clipped.
    TimePastL = Label(ResP, QRect(11, -2, 70, 14), QStringLiteral("0"));
    TimePastL->setToolTip(QStringLiteral("Потрачено секунд на решение "));
    TimeRestL = RightLabel(ResP, 86, -2, 93);
    TimeRestL->setToolTip(QStringLiteral("Ожидается еще потратить времени на решение"));
    DeadL = Label(ResP, QRect(11, 14, 70, 14), QStringLiteral("0"));
    SetTextColor(DeadL, kBlue);
    DeadL->setToolTip(QStringLiteral("Тупиковых вариантов"));
    SolNumL = RightLabel(ResP, 85, 14, 93);
    SolNumL->setFont(dialogs::UiFont(11, true));
    SetTextColor(SolNumL, kBlue);
    SolNumL->setToolTip(QStringLiteral("Найдено решений"));
    // Raised above Panel1, which lies under it from x 219 to 312 at y 39 to 57.
    ResP->raise();
    ResP->hide();

    // Left of the result labels, in the space the editing buttons leave while browsing.
    SolveEndL = Label(Panel5, QRect(82, 39, 135, 18), {}, Qt::AlignRight | Qt::AlignVCenter);
    SetTextColor(SolveEndL, kBlue);
    SolveEndL->raise();
    SolveEndL->hide();

    // Raised last so it stays above ResP and SolP, which both reach into its rectangle.
    OnlySelCB = new QCheckBox(QStringLiteral("Показ только выделенных"), Panel5);
    OnlySelCB->setGeometry(226, 61, 163, 17);
    OnlySelCB->setToolTip(QStringLiteral(
        "На левой панели и в 3D показывать только выделенные фигурки (когда фигурки на поле)"));
    FitCheckBox(OnlySelCB);
    OnlySelCB->raise();

    // The right picture box takes the rest of Panel2 below the top row; ArrangePanels keeps it 6
    // px narrower and 3 px shorter than the space there.
    ImFSB = ScrollBox(Panel2, QRect(0, kTopPanelHeight, 426, 501));
    // The panel is 12 px wider than the 381 px picture inside it.
    ImFP = Panel(nullptr, QRect(0, 0, 393, 500));
    ImF = new PictureView(ImFP);
    ImF->SetPictureSize(QSize(381, 500));
    ImFSB->setWidget(ImFP);
}

void TPlenixForm::CreateColourPanel()
{
    // ColP gets its place only in ArrangePanels: the bottom 26 px across the full client width.
    ColP = Panel(ClientP);
    ChooseColBt = new SpeedButton(ColP, 8, 3, ButtonPicture::Palette,
                                  QStringLiteral("Выбор цвета для выделенных фигурок или поля"));
    // The strip runs from x 35 to 596, so the 50 px wide NormCol at 602 ends at 652, inside the
    // designed 698 px width.
    ImC = new PictureView(ColP);
    ImC->move(35, 3);
    ImC->SetPictureSize(QSize(561, 21));
    ImC->setToolTip(QStringLiteral("Изменить цвет выделенного - левой кнопкой. Выделить, "
                                   "обладающее цветом - правой кнопкой."));
    NormCol = new SpeedButton(ColP, 602, 3, ButtonPicture::None,
                              QStringLiteral("Присвоить фигуркам стандартные цвета"));
    NormCol->resize(50, 22);
    NormCol->setText(QStringLiteral("Подряд"));
}

void TPlenixForm::CreateActions()
{
    // Each action is added to the form itself, since a QAction only answers its shortcuts while
    // added to a widget.
    const auto action = [this](std::initializer_list<QKeySequence> keys) {
        auto *a = new QAction(this);
        // With two shortcuts the first one is the action's main shortcut; both trigger it.
        a->setShortcuts(QList<QKeySequence>(keys));
        // The actions answer in every window of the program, as long as no
        // modal dialog covers the main window.
        a->setShortcutContext(Qt::ApplicationShortcut);
        addAction(a);
        return a;
    };
    HelpA = action({QKeySequence(Qt::Key_F1)});
    SaveA = action({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_S)});
    OpenA = action({QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_O)});
    CloseWithoutSaveA = action({QKeySequence(Qt::SHIFT | Qt::Key_F11)});
    // Escape and the undo keys also pass through eventFilter, which keeps the number fields from
    // taking the undo and redo keys.
    CancelA = action({QKeySequence(Qt::Key_Escape)});
    UndoA = action({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    RedoA = action(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
}

void TPlenixForm::ConnectHandlers()
{
    // Im reports press, move and release, which lets a drag in the left picture be followed; the
    // other picture views report only presses.
    connect(Im, &PictureView::mouseDown, this, &TPlenixForm::ImMouseDown);
    connect(Im, &PictureView::mouseMove, this, &TPlenixForm::ImMouseMove);
    connect(Im, &PictureView::mouseUp, this, &TPlenixForm::ImMouseUp);
    // One handler for all three size fields. valueChanged also fires when code sets a value, not
    // only when the user types, so the handler runs for those changes as well.
    for (SpinEdit *spin : {XSE, YSE, ZSE})
        connect(spin, &QSpinBox::valueChanged, this, &TPlenixForm::XSEChange);
    // Six move buttons share one handler, so anything that tells the axis or direction apart
    // happens inside MoveX0BtClick.
    for (SpeedButton *move : {MoveX0Bt, MoveX1Bt, MoveY0Bt, MoveY2Bt, MoveZ0Bt, MoveZ1Bt})
        connect(move, &QToolButton::clicked, this, &TPlenixForm::MoveX0BtClick);
    connect(Move0Bt, &QToolButton::clicked, this, &TPlenixForm::Move0BtClick);
    connect(MoveAll0Bt, &QToolButton::clicked, this, &TPlenixForm::MoveAll0BtClick);
    connect(ClearBt, &QToolButton::clicked, this, &TPlenixForm::ClearBtClick);
    connect(PrarllepBt, &QToolButton::clicked, this, &TPlenixForm::PrarllepBtClick);
    connect(PrevLayerBt, &QToolButton::clicked, this, &TPlenixForm::PrevLayerBtClick);
    connect(NextLayerBt, &QToolButton::clicked, this, &TPlenixForm::NextLayerBtClick);

    connect(ImF, &PictureView::mouseDown, this, &TPlenixForm::ImFMouseDown);
    connect(PlusBt, &QToolButton::clicked, this, &TPlenixForm::PlusBtClick);
    connect(CopyBt, &QToolButton::clicked, this, &TPlenixForm::CopyBtClick);
    // Both copy buttons go to one handler; so do SaveBt, SaveAsBt and SaveA to SaveBtClick further
    // down.
    connect(Copy1Bt, &QToolButton::clicked, this, &TPlenixForm::CopyBtClick);
    connect(MinusBt, &QToolButton::clicked, this, &TPlenixForm::MinusBtClick);
    connect(FirstBt, &QToolButton::clicked, this, &TPlenixForm::FirstBtClick);
    connect(PrevBt, &QToolButton::clicked, this, &TPlenixForm::PrevBtClick);
    connect(NextBt, &QToolButton::clicked, this, &TPlenixForm::NextBtClick);
    connect(LastBt, &QToolButton::clicked, this, &TPlenixForm::LastBtClick);

    connect(ImC, &PictureView::mouseDown, this, &TPlenixForm::ImCMouseDown);
    connect(ChooseColBt, &QToolButton::clicked, this, &TPlenixForm::ChooseColBtClick);
    connect(NormCol, &QToolButton::clicked, this, &TPlenixForm::NormColClick);

    // clicked is only sent for the user's clicks, not for setChecked, so setting these boxes from
    // code does not run the handlers.
    connect(OnFieldCB, &QCheckBox::clicked, this, &TPlenixForm::OnFieldCBClick);
    connect(OnFieldL, &ClickLabel::clicked, this, &TPlenixForm::OnFieldLClick);
    connect(OnlySelCB, &QCheckBox::clicked, this, &TPlenixForm::OnlySelCBClick);
    connect(RotateCB, &QCheckBox::clicked, this, &TPlenixForm::RotateCBClick);
    connect(FlipCB, &QCheckBox::clicked, this, &TPlenixForm::FlipCBClick);

    connect(SolveBt, &QToolButton::clicked, this, &TPlenixForm::SolveBtClick);
    connect(FirstSolBt, &QToolButton::clicked, this, &TPlenixForm::FirstSolBtClick);
    connect(PrevSolBt, &QToolButton::clicked, this, &TPlenixForm::PrevSolBtClick);
    connect(NextSolBt, &QToolButton::clicked, this, &TPlenixForm::NextSolBtClick);
    connect(LastSolBt, &QToolButton::clicked, this, &TPlenixForm::LastSolBtClick);
    connect(Edit1Bt, &QToolButton::clicked, this, &TPlenixForm::Edit1BtClick);

    connect(OpenBt, &QToolButton::clicked, this, &TPlenixForm::OpenBtClick);
    connect(SaveBt, &QToolButton::clicked, this, &TPlenixForm::SaveBtClick);
    connect(SaveAsBt, &QToolButton::clicked, this, &TPlenixForm::SaveBtClick);
    connect(ClearAllBt, &QToolButton::clicked, this, &TPlenixForm::ClearAllBtClick);
    connect(HelpBt, &QToolButton::clicked, this, &TPlenixForm::HelpBtClick);
    connect(Is3DBt, &QToolButton::clicked, this, &TPlenixForm::Is3DBtClick);

    connect(HelpA, &QAction::triggered, this, &TPlenixForm::HelpAExecute);
    // The save and open shortcuts reuse the buttons' handlers, so a key and a click take the same
    // path.
    connect(SaveA, &QAction::triggered, this, &TPlenixForm::SaveBtClick);
    connect(OpenA, &QAction::triggered, this, &TPlenixForm::OpenBtClick);
    connect(CloseWithoutSaveA, &QAction::triggered, this, &TPlenixForm::CloseWithoutSaveAExecute);
    connect(CancelA, &QAction::triggered, this, &TPlenixForm::CancelAExecute);
    connect(UndoA, &QAction::triggered, this, &TPlenixForm::UndoAExecute);
    connect(RedoA, &QAction::triggered, this, &TPlenixForm::RedoAExecute);

    // The controller's signals drive the form's state: loading a task, the title, the start,
    // progress and end of a solve, the shown solution and whether continuing is possible.
    connect(&m_ctl, &MainController::mainStateChanged, this, &TPlenixForm::MainStateChanged);
    connect(&m_ctl, &MainController::taskLoaded, this, &TPlenixForm::TaskLoaded);
    connect(&m_ctl, &MainController::titleChanged, this, &TPlenixForm::UpdateTitle);
    connect(&m_ctl, &MainController::solveStarted, this, &TPlenixForm::SolveStarted);
    connect(&m_ctl, &MainController::progressShown, this, &TPlenixForm::ShowProgress);
    connect(&m_ctl, &MainController::solveEnded, this, &TPlenixForm::SolveEnded);
    connect(&m_ctl, &MainController::shownSolutionChanged, this,
            &TPlenixForm::ShownSolutionChanged);
    connect(&m_ctl, &MainController::continueChanged, this, &TPlenixForm::UpdateContinueA);

    // The list's scroll box reports its resizes (ImFSBResize); the solve button
    // its presses, so that a double click does not stop the solve it started.
    ImFSB->installEventFilter(this);
    SolveBt->installEventFilter(this);
    // The number fields leave the undo and redo keys to the task's history
    // instead of undoing their own typing.
    for (SpinEdit *spin : {XSE, YSE, ZSE}) {
        // Both the spin box and its inner line edit are filtered, as the line edit is the one
        // holding the keyboard focus and so the one that receives the shortcut override.
        spin->installEventFilter(this);
        if (auto *edit = spin->findChild<QLineEdit *>())
            edit->installEventFilter(this);
    }
}

// Lays out the panels from the current window size. Example with no menu bar, 698 by 619 and a 266
// px DPanel: bottom is 593, ColP sits at y 593, Panel3 is 504 high, ImSB 501, Panel2 432 wide and
// ImFSB 426 by 501, the sizes CreateControls used.
void TPlenixForm::ArrangePanels()
{
    // The menu bar adds its height above the designed client area, which keeps
    // its own sizes below it.
    const int top = MenuBarHeight();
    // With no menu bar the client area starts at y 0 and MainMenu is not touched.
    if (top > 0)
        MainMenu->setGeometry(0, 0, width(), top);
    // The max(0, ...) calls keep every height and width from going negative while the window is
    // smaller than its parts.
    ClientP->setGeometry(0, top, width(), std::max(0, height() - top));
    const int bottom = std::max(0, ClientP->height() - kColPHeight);
    ColP->setGeometry(0, bottom, ClientP->width(), kColPHeight);
    // DPanel's width comes from m_dPanelWidth, not from the window; Panel2 takes all the width
    // that is left.
    DPanel->setGeometry(0, 0, m_dPanelWidth, bottom);
    Panel2->setGeometry(m_dPanelWidth, 0, std::max(0, ClientP->width() - m_dPanelWidth), bottom);

    EditDP1->setGeometry(0, 0, m_dPanelWidth, kTopPanelHeight);
    EditDP->setGeometry(0, 0, m_dPanelWidth, kTopPanelHeight);
    Panel3->setGeometry(0, kTopPanelHeight, m_dPanelWidth, std::max(0, bottom - kTopPanelHeight));
    // ImSB keeps its distance to the bottom of Panel3 (anchored top and bottom).
    ImSB->setGeometry(8, 0, m_imSBWidth, std::max(0, Panel3->height() - 3));

    // When Panel2 is narrower than 432 px, Panel5 keeps its width and Panel2 clips its right end.
    Panel5->setGeometry(0, 0, std::max(Panel2->width(), kPanel5MinWidth), kTopPanelHeight);
    // ImFSB keeps its distances to all four sides of Panel2.
    ImFSB->setGeometry(0, kTopPanelHeight, std::max(0, Panel2->width() - 6),
                       std::max(0, bottom - kTopPanelHeight - 3));
    // The minimum size keeps the full top row and at least 200 px of Panel2 visible; with a 266 px
    // DPanel and no menu bar that is 698 by 226.
    setMinimumSize(m_dPanelWidth + kPanel5MinWidth, top + kPanel2MinHeight + kColPHeight);
}

bool TPlenixForm::eventFilter(QObject *watched, QEvent *event)
{
    // When ZoomWheel handles an event it is consumed and none of the checks below run for it.
    if (ZoomWheel(watched, event))
        return true;
    // The resize is only reported here and not consumed, so the scroll area still lays itself out
    // from it.
    if (watched == ImFSB && event->type() == QEvent::Resize)
        ImFSBResize(true);
    // A double click sends its own event type, so both are recorded; m_solvePress then holds the
    // time of the latest press or double click.
    if (watched == SolveBt &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        m_solvePress = static_cast<QMouseEvent *>(event)->timestamp();
    // This check runs for every watched object, not only the number fields, and only the undo and
    // redo shortcuts are let through; any other key goes on to the widget.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The key and its modifiers are turned into a sequence to compare with each shortcut of
        // the two actions.
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *a : {UndoA, RedoA}) {
            if (a->shortcuts().contains(pressed)) {
                // Not taken by the field: the shortcut goes to the action.
                event->ignore();
                // Returning true keeps the field from seeing the override at all, while the
                // ignored event tells Qt that no widget claims the key.
                return true;
            }
        }
    }
    // Everything not consumed above goes on to its target as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
