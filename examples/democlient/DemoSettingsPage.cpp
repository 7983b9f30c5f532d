/*
 * Shows the client's options in a form and moves them between the widgets and the shared
 * configuration holder. showRecords() fills the form from the holder, and save() goes the other
 * way, then has each record written. Changes come back through an observer attached for the page's
 * lifetime, whose callback queues showRecords() on the page's own thread. A refill replaces
 * whatever was typed but not saved.
 */
#include "DemoSettingsPage.h"
#include "DemoHeading.h"

#include "DemoPages.h"

#include "foundation/VADEvuzore.h"
#include "foundation/ZyCConfiguration.h"
#include "framework/notices/NotifierManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Grid sizes the live view offers; kept as text in the common record.
const int kLayouts[] = {1, 4, 9, 16};

} // namespace

DemoSettingsPage::DemoSettingsPage()
    : PageBase(DemoSettings)
    , m_observer(this, &DemoSettingsPage::onConfigChanged)
{
    SetLabelText(QStringLiteral("Settings"));
    const QIcon icon = VADEvuzore::getCommonIcon(QStringLiteral("info"));
    SetIcon({{EmButtonNormal, icon}, {EmButtonCurrent, icon}, {EmButtonBindScreen, icon}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(demoHeading(QStringLiteral("Settings of this client"), this));
    auto* where = new QLabel(QStringLiteral("Kept in %1").arg(VADEvuzore::GetPageConfigPath()), this);
    where->setWordWrap(true);
    layout->addWidget(where);

    auto* form = new QFormLayout;
    m_layout = new QComboBox(this);
    // The cell count travels as item data, so lookups and saving do not depend on the caption.
    for (const int cells : kLayouts)
        m_layout->addItem(QStringLiteral("%1 cells").arg(cells), cells);
    form->addRow(QStringLiteral("Live-view layout"), m_layout);
    m_snapshots = new QLineEdit(this);
    form->addRow(QStringLiteral("Snapshot folder"), m_snapshots);
    m_recordings = new QLineEdit(this);
    form->addRow(QStringLiteral("Recording folder"), m_recordings);
    m_format = new QComboBox(this);
    // An item's position equals its stored value here; showRecords() selects by position while
    // save() reads the data, so the two must stay in step.
    m_format->addItem(QStringLiteral("JPEG"), 0);
    m_format->addItem(QStringLiteral("Bitmap"), 1);
    form->addRow(QStringLiteral("Snapshot format"), m_format);
    m_restore = new QCheckBox(QStringLiteral("Open the last pages again at start"), this);
    form->addRow(QString(), m_restore);
    layout->addLayout(form);

    m_address = new QLabel(this);
    m_address->setWordWrap(true);
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_address);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("saveSettings"));
    connect(save, &QPushButton::clicked, this, &DemoSettingsPage::save);
    auto* reload = new QPushButton(QStringLiteral("Read the file again"), this);
    connect(reload, &QPushButton::clicked, this, &DemoSettingsPage::reload);
    buttons->addWidget(save);
    buttons->addWidget(reload);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();

    // Attached last, when all the widgets that showRecords() touches exist.
    ZyCConfiguration::GetZyCConfig()->Attach(&m_observer);
    showRecords();
}

// The holder outlives the page, so the observer must be taken off before it is destroyed with the
// other members.
DemoSettingsPage::~DemoSettingsPage()
{
    ZyCConfiguration::GetZyCConfig()->Detach(&m_observer);
}

int DemoSettingsPage::onConfigChanged(void* context, CZyObject*, unsigned, void*, void*)
{
    auto* page = static_cast<DemoSettingsPage*>(context);
    // Queuing matters on the GUI thread as well: a direct refill during save() could put old
    // folder names back into fields it has not read yet. Qt drops the queued call if the page is
    // destroyed first.
    QMetaObject::invokeMethod(page, [page]() { page->showRecords(); }, Qt::QueuedConnection);
    return 0;
}

void DemoSettingsPage::showRecords()
{
    ZyCConfiguration* config = ZyCConfiguration::GetZyCConfig();
    const int cells = QString::fromStdString(config->GetCommonOption().previews).toInt();
    const int index = m_layout->findData(cells);
    // Text that is not a number converts to 0, which no item carries, so it falls back to position
    // 1, the 4-cell layout. "9" is found at position 2.
    m_layout->setCurrentIndex(index < 0 ? 1 : index);
    m_snapshots->setText(config->GetFileOption().imgpath);
    m_recordings->setText(config->GetFileOption().videopath);
    // Any format other than 0 is shown as Bitmap.
    m_format->setCurrentIndex(config->GetVideoOption().picfmt == 0 ? 0 : 1);
    m_restore->setChecked(config->GetCommonOption().restorelast);
    m_address->setText(QStringLiteral("A snapshot of the first camera goes to: %1")
                           .arg(VADEvuzore::getSaveUrl(false, 1, 0)));
}

void DemoSettingsPage::save()
{
    ZyCConfiguration* config = ZyCConfiguration::GetZyCConfig();
    // Each record is copied, changed and set back whole, so options without a field on this page
    // keep their values.
    ZyC::CommonOption common = config->GetCommonOption();
    common.previews = QByteArray::number(m_layout->currentData().toInt()).toStdString();
    common.restorelast = m_restore->isChecked();
    config->SetCommonOption(common);
    ZyC::FileSaveOption files = config->GetFileOption();
    files.imgpath = m_snapshots->text().trimmed();
    files.videopath = m_recordings->text().trimmed();
    config->SetFileOption(files);
    ZyC::VideoOption video = config->GetVideoOption();
    video.picfmt = m_format->currentData().toInt();
    config->SetVideoOption(video);

    // Save() returns 0 on success. The chain stops at the first record that fails, and one notice
    // reports on all three.
    const bool saved = config->GetCommonOption().Save() == 0 && config->GetFileOption().Save() == 0
        && config->GetVideoOption().Save() == 0;
    DURID::NotifierManager::instance()->notify(
        QStringLiteral("Settings"),
        saved ? QStringLiteral("Saved.") : QStringLiteral("The settings could not be written."),
        saved ? DURID::NotifyInformation : DURID::NotifyFailure, QString());
}

// Nothing is refilled here; the form follows when the holder notifies the observer.
void DemoSettingsPage::reload()
{
    ZyCConfiguration::GetZyCConfig()->Syncronize();
}
