// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/sample_chooser.h"

#include "support/paths.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/ui_font.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dialogs {
namespace {

using model::SampleEntry;
using model::SampleFamily;
using model::SampleResult;
using model::SampleSpeed;

// Stored on column 0 of every row. Task rows hold their index into m_entries, and group titles
// hold -1, which SelectedEntry maps to no entry.
constexpr int kEntryRole = Qt::UserRole; // index into the catalogue, -1 for a group

// 1 клетка, 2 клетки, 5 клеток.
std::string CellsWord(int n)
{
    // Russian plural by the last two digits: 1, 21 and 101 give "клетка"; 2, 22 and 104 give
    // "клетки"; 5, 11, 12 and 14 give "клеток".
    const int last = n % 10, lastTwo = n % 100;
    if (last == 1 && lastTwo != 11)
        return "клетка";
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return "клетки";
    return "клеток";
}

std::string TurnsText(const SampleEntry &e)
{
    // Rotation 0 means no turning at all. Any other value on a 3-D field (sizeZ > 1) allows
    // turning. On a flat field, 2 allows turning and flipping, and any other value allows turning
    // only.
    if (e.rotation == 0)
        return "фигурки не поворачиваются";
    if (e.sizeZ > 1 || e.rotation == 2)
        return e.sizeZ > 1 ? "фигурки можно поворачивать"
                           : "фигурки можно поворачивать и переворачивать";
    return "фигурки можно поворачивать, но не переворачивать";
}

QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

std::string SampleFieldText(const SampleEntry &e)
{
    // For example, sizes 6, 10 and 1 with 60 cells give "6×10, 60 клеток", and sizes 3, 4 and 5
    // give "3×4×5, 60 клеток"; a height of 1 is left out.
    std::string box = std::to_string(e.sizeX) + "×" + std::to_string(e.sizeY);
    if (e.sizeZ > 1)
        box += "×" + std::to_string(e.sizeZ);
    return box + ", " + std::to_string(e.cells) + " " + CellsWord(e.cells);
}

std::string SampleSolutionsText(const SampleEntry &e)
{
    // Limit shows its count as a lower bound, while Exists has no count and shows "≥ 1". A value
    // outside the enum gives an empty string.
    switch (e.result) {
    case SampleResult::Exact:
        return std::to_string(e.solutions);
    case SampleResult::Limit:
        return "≥ " + std::to_string(e.solutions);
    case SampleResult::Refused:
        return "нет";
    case SampleResult::Exists:
        return "≥ 1";
    }
    return {};
}

std::string SampleDifficultyText(const SampleEntry &e)
{
    // Refused and Exists have fixed texts whatever the speed; only Exact and Limit depend on it.
    if (e.result == SampleResult::Refused)
        return "сразу видно";
    if (e.result == SampleResult::Exists)
        return "первое сразу, все — часы";
    const bool limit = e.result == SampleResult::Limit;
    switch (e.speed) {
    case SampleSpeed::Instant:
        return limit ? "до предела — меньше секунды" : "меньше секунды";
    case SampleSpeed::Seconds:
        return limit ? "до предела — секунды" : "несколько секунд";
    case SampleSpeed::Minute:
        return limit ? "до предела — около минуты" : "около минуты";
    }
    return {};
}

std::string SampleFamilyTitle(SampleFamily family)
{
    switch (family) {
    case SampleFamily::Flat:
        return "Плоские задачи";
    case SampleFamily::Space:
        return "Задачи в пространстве";
    case SampleFamily::OverLimit:
        return "Решений больше предела (10000)";
    }
    return {};
}

std::string SampleDetailsText(const SampleEntry &e)
{
    // Three lines for the info label: the description, then the field, figure count and turning
    // rule, then one sentence on the result.
    std::string text = e.descriptionRu + ".\nПоле " + SampleFieldText(e) +
                       "; фигурок: " + std::to_string(e.figures) + "; " + TurnsText(e) + ".\n";
    switch (e.result) {
    case SampleResult::Exact:
        text += "Решений: " + std::to_string(e.solutions) + ".";
        break;
    case SampleResult::Limit:
        text += "Решений больше " + std::to_string(e.solutions) +
                ": поиск остановится, когда найдёт столько.";
        break;
    case SampleResult::Refused:
        text += "Решений нет: проверка условий сразу скажет почему.";
        break;
    case SampleResult::Exists:
        text += "Решения есть: первое находится сразу, перебор всех занял бы многие часы.";
        break;
    }
    return text;
}

TSampleChooser::TSampleChooser(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Примеры задач"));
    setFont(UiFont(13));
    // Wide enough for every column on a large screen, never larger than the
    // screen with a window frame around it.
    const QRect available = (parent ? parent->screen() : screen())->availableGeometry();
    // The size is 1180×600, shrunk to the available area less 40×60. A 1024×600 area gives
    // 984×540, while a 1920×1040 area leaves 1180×600 unchanged.
    resize(QSize(1180, 600).boundedTo(available.size() - QSize(40, 60)));

    ListTV = new QTreeWidget(this);
    ListTV->setColumnCount(ColumnCount);
    ListTV->setHeaderLabels({QStringLiteral("Задача"), QStringLiteral("Описание"),
                             QStringLiteral("Поле"), QStringLiteral("Фигурок"),
                             QStringLiteral("Решений"), QStringLiteral("Сложность")});
    ListTV->setRootIsDecorated(false);
    ListTV->setUniformRowHeights(true);
    ListTV->setAllColumnsShowFocus(true);
    ListTV->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every column but the description fits its texts; the description takes the rest.
    QHeaderView *header = ListTV->header();
    header->setStretchLastSection(false);
    for (int col = 0; col < ColumnCount; ++col)
        header->setSectionResizeMode(col, col == DescriptionCol ? QHeaderView::Stretch
                                                                : QHeaderView::ResizeToContents);

    InfoL = new QLabel(this);
    InfoL->setWordWrap(true);
    // Room for the three lines of SampleDetailsText, so the label does not change height as the
    // selection moves.
    InfoL->setMinimumHeight(3 * fontMetrics().lineSpacing() + 8);
    InfoL->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *buttons = new QDialogButtonBox(this);
    OpenBt = buttons->addButton(QStringLiteral("Открыть"), QDialogButtonBox::AcceptRole);
    CancelBt = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    OpenBt->setDefault(true);
    // Open stays disabled until ShowSelection finds a task selected.
    OpenBt->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListTV, 1);
    layout->addWidget(InfoL);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ListTV, &QTreeWidget::itemSelectionChanged, this, &TSampleChooser::ShowSelection);
    connect(ListTV, &QTreeWidget::currentItemChanged, this, &TSampleChooser::PassOverTitle);
    // Activating a group title, by Enter or a double click, does nothing, because it has no entry.
    connect(ListTV, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *, int) {
        if (SelectedEntry())
            accept();
    });
}

bool TSampleChooser::LoadFolder(const std::string &dir)
{
    // The list is cleared first, so a failed read leaves it empty. m_dir is kept for SelectedPath.
    ListTV->clear();
    m_dir = dir;
    std::string error;
    if (!model::ReadSampleIndex(dir + support::PathSeparator() + model::kSampleIndexName,
                                &m_entries, &error)) {
        // Clearing the entries, then calling ShowSelection, disables Open and empties the info
        // label.
        m_entries.clear();
        ShowSelection();
        return false;
    }
    // Groups appear in this fixed order, and each family gets a title even when no entry belongs
    // to it.
    for (const SampleFamily family :
         {SampleFamily::Flat, SampleFamily::Space, SampleFamily::OverLimit}) {
        auto *group = new QTreeWidgetItem(ListTV, {Q(SampleFamilyTitle(family))});
        group->setData(0, kEntryRole, -1);
        group->setFirstColumnSpanned(true);
        // Titles are enabled but not selectable. They can still become current through keys or
        // clicks, which PassOverTitle handles.
        group->setFlags(Qt::ItemIsEnabled);
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        // The catalogue is scanned once per family, so entries keep their catalogue order within
        // each group.
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const SampleEntry &e = m_entries[i];
            if (model::FamilyOf(e) != family)
                continue;
            auto *item =
                new QTreeWidgetItem(group, {Q(e.nameRu), Q(e.descriptionRu), Q(SampleFieldText(e)),
                                            QString::number(e.figures), Q(SampleSolutionsText(e)),
                                            Q(SampleDifficultyText(e))});
            item->setData(0, kEntryRole, static_cast<int>(i));
            item->setToolTip(DescriptionCol, Q(e.descriptionRu));
            for (const int col : {FiguresCol, SolutionsCol})
                item->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        }
        group->setExpanded(true);
    }
    ShowSelection();
    return true;
}

// Only task rows are searched, and the first one whose file name matches exactly is made current
// and scrolled into view.
bool TSampleChooser::SelectFile(const std::string &file)
{
    for (int g = 0; g < ListTV->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = ListTV->topLevelItem(g);
        for (int k = 0; k < group->childCount(); ++k) {
            QTreeWidgetItem *item = group->child(k);
            const int i = item->data(0, kEntryRole).toInt();
            if (m_entries[static_cast<std::size_t>(i)].file == file) {
                // In single selection mode, making the item current also selects it, which runs
                // ShowSelection.
                ListTV->setCurrentItem(item);
                ListTV->scrollToItem(item);
                return true;
            }
        }
    }
    return false;
}

const model::SampleEntry *TSampleChooser::SelectedEntry() const
{
    const QList<QTreeWidgetItem *> selected = ListTV->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    const int i = selected.front()->data(0, kEntryRole).toInt();
    return i >= 0 ? &m_entries[static_cast<std::size_t>(i)] : nullptr;
}

std::string TSampleChooser::SelectedPath() const
{
    const SampleEntry *e = SelectedEntry();
    return e ? m_dir + support::PathSeparator() + e->file : std::string();
}

void TSampleChooser::PassOverTitle(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    // Nothing is done unless current is a group title with tasks: a task has a parent, and an
    // empty group has nothing to move to.
    if (!current || current->parent() || current->childCount() == 0)
        return; // a task, or nothing
    // A group's title is no task: go on to the next task in the direction of
    // travel, once the key or click that got here has been handled.
    const int group = ListTV->indexOfTopLevelItem(current);
    // previousGroup is the group of the previous task, or the previous title itself.
    QTreeWidgetItem *previousGroup = previous && previous->parent() ? previous->parent() : previous;
    // Coming from below: from a task of this group or from a later group.
    const bool up = previousGroup && (previousGroup == current ||
                                      ListTV->indexOfTopLevelItem(previousGroup) > group);
    // Deferred by a zero-delay timer. The group is captured by index and checked again, so nothing
    // happens if the view has moved elsewhere or the list has been rebuilt.
    QTimer::singleShot(0, this, [this, group, up] {
        QTreeWidgetItem *title = ListTV->topLevelItem(group);
        if (!title || ListTV->currentItem() != title)
            return;
        QTreeWidgetItem *above = group > 0 ? ListTV->topLevelItem(group - 1) : nullptr;
        if (up && above && above->childCount() > 0)
            ListTV->setCurrentItem(above->child(above->childCount() - 1));
        else
            ListTV->setCurrentItem(title->child(0));
    });
}

void TSampleChooser::ShowSelection()
{
    const SampleEntry *e = SelectedEntry();
    // Called on every selection change and after each load, so the Open button and the info text
    // always match SelectedEntry.
    OpenBt->setEnabled(e != nullptr);
    InfoL->setText(e ? Q(SampleDetailsText(*e)) : QString());
}

std::optional<std::string> ChooseSample(QWidget *parent, Messages &messages, const std::string &dir,
                                        const std::string &current)
{
    TSampleChooser chooser(parent);
    if (!chooser.LoadFolder(dir)) {
        // The error's text names the missing index file: under dir, or under "examples" when dir
        // is empty.
        messages.Show(dialogs::MessageIcon::Error, dialogs::MessageButtons::Ok, kNoSamples,
                      (dir.empty() ? std::string("examples") : dir) + support::PathSeparator() +
                          model::kSampleIndexName);
        return std::nullopt;
    }
    // The current sample is preselected. Otherwise the first task of the first group is made
    // current; if that group is empty, nothing is selected and Open stays disabled.
    if (!chooser.SelectFile(current)) {
        QTreeWidgetItem *first = chooser.ListTV->topLevelItem(0);
        if (first && first->childCount() > 0)
            chooser.ListTV->setCurrentItem(first->child(0));
    }
    // A path is returned only when the dialog is accepted with a task selected.
    if (chooser.exec() != QDialog::Accepted || chooser.SelectedPath().empty())
        return std::nullopt;
    return chooser.SelectedPath();
}

} // namespace dialogs
