/*
 * Lets the user merge the cells of a grid and keeps the result under a name in the page settings
 * file. The editor panel does the drawing and merging; the page feeds it a starting layout and
 * stores what it gives back. Layouts travel as JSON text, and both directions pass through one
 * panel-layout record. No list of saved layouts is held in memory: the start box, the save step
 * and the live view's menu each read the file again, so all of them see the latest save.
 */
#include "DemoLayoutEditor.h"

#include "DemoPages.h"

#include "foundation/IniSettings.h"
#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/IVMSDataPanelLayout.h"
#include "video/AddLayout.h"
#include "video/VideoEditPanel.h"
#include "video/VideoPanelGrid.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kGroup[] = "DemoLayouts";
// Holds for reading as well as saving: a larger count in the file is cut to this.
const int kMostLayouts = 32;
// Plain splits to start from: columns (and rows) of the base.
const int kSplits[] = {2, 3, 4, 5, 6, 8};

// Numbers start at 0, so the first layout is under "DemoLayouts/layout0" and the count beside it
// under "DemoLayouts/count".
QString layoutKey(int index)
{
    return QStringLiteral("%1/layout%2").arg(QLatin1String(kGroup)).arg(index);
}

QString countKey()
{
    return QStringLiteral("%1/count").arg(QLatin1String(kGroup));
}

// One layout as the JSON text of a panel-layout record; its name is the record's.
QString toText(const QString& name, const DURID::VideoPanelLayout& layout, unsigned int id)
{
    IVMSDataPanelLayout* record = IVMSDataPanelLayout::CreateObject();
    layout.CopyTo(record);
    record->SetName(name.toUtf8().constData());
    record->SetLayoutID(id);
    const QString text = QString::fromStdString(record->ToJsonString());
    record->Release();
    return text;
}

// The name is filled in even when the result is false, so saved may be used only after true. A
// record without a name is refused, as the name is how a layout is found again.
bool fromText(const QString& text, DemoLayoutEditor::SavedLayout* saved)
{
    IVMSDataPanelLayout* record = IVMSDataPanelLayout::CreateObject();
    // CopyFrom refuses a record that does not cover its base exactly.
    const bool read = record->LoadJsonString(text.toStdString()) && saved->layout.CopyFrom(record);
    saved->name = QString::fromUtf8(record->GetName().GetText());
    record->Release();
    return read && !saved->name.isEmpty();
}

// The plain cells of the demo's editor, coloured like the live view's.
class EditCellPanel : public DURID::VideoEditPanel
{
public:
    using VideoEditPanel::VideoEditPanel;
    // The grid is a child of the panel and is deleted with it.
    DURID::VideoPanelGrid* CreateGrid() override
    {
        auto* grid = new DURID::VideoPanelGrid(this);
        grid->SetPanelBackGround(QColor(24, 28, 36));
        grid->SetSplitterColor(QColor(64, 68, 78));
        return grid;
    }
};

} // namespace

DemoLayoutEditor::DemoLayoutEditor()
    : PageBase(DemoLayoutEditorPage)
{
    SetLabelText(QStringLiteral("Layout editor"));
    const QIcon icon = VADEvuzore::getCommonIcon(QStringLiteral("chn_video"));
    SetIcon({{EmButtonNormal, icon}, {EmButtonCurrent, icon}, {EmButtonBindScreen, icon}});

    m_start = new QComboBox(this);
    m_start->setObjectName(QStringLiteral("layoutStart"));
    m_start->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* merge = new QPushButton(QStringLiteral("Merge selection"), this);
    auto* restore = new QPushButton(QStringLiteral("Restore"), this);
    auto* save = new QPushButton(QStringLiteral("Save as..."), this);
    save->setObjectName(QStringLiteral("saveLayout"));
    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Start from"), this));
    bar->addWidget(m_start);
    bar->addWidget(merge);
    bar->addWidget(restore);
    bar->addWidget(save);
    bar->addStretch();
    // The panel fills the widget it is made in: give it one of its own.
    auto* area = new QWidget(this);
    m_panel = new EditCellPanel(area);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(area, 1);
    layout->addWidget(m_status);

    connect(merge, &QPushButton::clicked, m_panel, &DURID::VideoEditPanel::OnGridMerge);
    connect(restore, &QPushButton::clicked, m_panel, &DURID::VideoEditPanel::OnRestore);
    // The button only asks the panel to save; the page's own save() runs when the panel answers
    // with SignalSaveLayout, so a save begun inside the panel takes the same way.
    connect(save, &QPushButton::clicked, m_panel, &DURID::VideoEditPanel::OnSave);
    connect(m_panel, &DURID::VideoEditPanel::SignalSaveLayout, this, &DemoLayoutEditor::save);
    fillStarts();
    // The activated signal comes only from the user's choice, not from setCurrentIndex. That is
    // why the first layout is started by hand below, and why save() can select its new entry
    // without resetting the grid.
    connect(m_start, QOverload<int>::of(&QComboBox::activated), this, &DemoLayoutEditor::startFrom);
    m_start->setCurrentIndex(m_start->findData(4));
    startFrom(m_start->currentIndex());
}

// The item data tells the two kinds apart: a plain split carries its columns, a positive number,
// and saved layout i carries -1 - i, so the first is -1 and the second -2.
void DemoLayoutEditor::fillStarts()
{
    m_start->clear();
    for (const int columns : kSplits)
        m_start->addItem(QStringLiteral("%1 x %1 cells").arg(columns), columns);
    const QList<SavedLayout> saved = savedLayouts();
    for (int i = 0; i < saved.size(); ++i)
        m_start->addItem(QStringLiteral("Saved: %1").arg(saved.at(i).name), -1 - i);
}

void DemoLayoutEditor::startFrom(int index)
{
    const int data = m_start->itemData(index).toInt();
    DURID::VideoPanelLayout layout;
    if (data > 0) {
        layout.SetBases(data, data, true);
    } else {
        // Turns the item data back into a list position: -2 gives 1, the second layout. The file
        // is read anew and may hold fewer layouts than when the box was filled, in which case the
        // grid stays as it is.
        const QList<SavedLayout> saved = savedLayouts();
        if (-1 - data >= saved.size())
            return;
        layout = saved.at(-1 - data).layout;
    }
    m_panel->SetGridLayout(layout, 1, 0);
    m_status->setText(QStringLiteral("Drag over cells to select them, then merge them (right-click for the "
                                     "menu). Save gives the layout a name for the live view's layout menu."));
}

void DemoLayoutEditor::save()
{
    AddLayout dialog(this);
    dialog.SetTitle(QStringLiteral("New layout"));
    // Any other result means the dialog was left without a name, and neither the file nor the grid
    // is touched.
    if (dialog.exec(DURID::ShowApplicationModal) != 1)
        return;
    const QString name = dialog.getName();
    if (!saveLayout(name, m_panel->GetGridLayout())) {
        m_status->setText(QStringLiteral("The layout could not be saved."));
        return;
    }
    // The box is rebuilt, which loses its selection, so the saved entry is then looked up by its
    // text.
    fillStarts();
    m_start->setCurrentIndex(m_start->findText(QStringLiteral("Saved: %1").arg(name)));
    m_status->setText(QStringLiteral("Saved \"%1\" (%2 cells); the live view's layout menu offers it.")
                          .arg(name)
                          .arg(m_panel->GetGridLayout().GetGridCount()));
}

// Unreadable entries are passed over, so a position in the result need not be the number in the
// key: if layout1 of three is unreadable, layout2 comes back at position 1.
QList<DemoLayoutEditor::SavedLayout> DemoLayoutEditor::savedLayouts()
{
    IniSettings settings(VADEvuzore::GetPageConfigPath());
    // A damaged or negative count becomes 0 and an oversized one 32, which bounds the loop
    // whatever the file says.
    const int count = qBound(0, settings.value(countKey(), 0).toInt(), kMostLayouts);
    QList<SavedLayout> layouts;
    for (int i = 0; i < count; ++i) {
        SavedLayout saved;
        if (fromText(settings.text(layoutKey(i)), &saved))
            layouts.append(saved);
    }
    return layouts;
}

// Reads the whole list, changes or adds one layout and writes everything back. Names are compared
// exactly, so "Door" and "door" are two layouts.
bool DemoLayoutEditor::saveLayout(const QString& name, const DURID::VideoPanelLayout& layout)
{
    if (name.isEmpty() || layout.CheckCover() != DURID::LayoutSound)
        return false;
    QList<SavedLayout> layouts = savedLayouts();
    int index = 0;
    while (index < layouts.size() && layouts.at(index).name != name)
        ++index;
    // The index gets this far only when the list is full and the name is new; a full list still
    // takes a replacement.
    if (index == kMostLayouts)
        return false;
    if (index == layouts.size())
        layouts.append({name, layout});
    else
        layouts[index].layout = layout;
    IniSettings settings(VADEvuzore::GetPageConfigPath());
    // The group is cleared first so that no old key outlives the new numbering, which again runs
    // from 0 without gaps.
    bool written = settings.remove(QLatin1String(kGroup));
    for (int i = 0; i < layouts.size(); ++i)
        written =
            settings.setValue(layoutKey(i), toText(layouts.at(i).name, layouts.at(i).layout, 1000u + i)) && written;
    return settings.setValue(countKey(), layouts.size()) && written;
}

// Call it once the menu's other entries are in place: saved layouts are appended on opening, so an
// entry added later would sit between the separator and them.
void DemoLayoutEditor::offerSavedLayouts(QMenu* menu, std::function<void(const DURID::VideoPanelLayout&)> chosen)
{
    // The saved layouts' actions are children of holder, made anew each time.
    auto* holder = new QObject(menu);
    QAction* separator = menu->addSeparator();
    separator->setVisible(false);
    QObject::connect(menu, &QMenu::aboutToShow, holder, [menu, holder, separator, chosen]() {
        // Deleting an action also takes it off the menu, so last time's entries do not pile up.
        // The separator belongs to the menu and not to holder, and so survives.
        qDeleteAll(holder->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly));
        const QList<SavedLayout> layouts = savedLayouts();
        separator->setVisible(!layouts.isEmpty());
        for (const SavedLayout& saved : layouts) {
            auto* action =
                new QAction(QStringLiteral("%1 (%2 cells)").arg(saved.name).arg(saved.layout.GetGridCount()), holder);
            // Copied for the action, as the list it comes from is gone by the time the user
            // chooses.
            const DURID::VideoPanelLayout layout = saved.layout;
            QObject::connect(action, &QAction::triggered, holder, [chosen, layout]() { chosen(layout); });
            menu->addAction(action);
        }
    });
}
