/*
 * Edits one camera's weekly recording times as seven one-minute timelines and keeps them in a JSON
 * file. The constructor finds the camera, builds the widgets and fills the schedule record from
 * the file or from a built-in week; the record then feeds both the editors and the bars below
 * them. Strokes in an editor stay there until save() gathers all seven days into the record and
 * writes it. copyDay() works from editor to editor through a temporary record, so a copy waits for
 * save(). Days count from 0 for Sunday; record times are seconds from midnight.
 */
#include "DemoSchedulePage.h"
#include "DemoHeading.h"

#include "DemoPages.h"

#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/IVMSDataCHN.h"
#include "sdk/dodazid/IVMSDataSCH.h"
#include "sdk/dodazid/IVMSList.h"
#include "sdk/varevover/VaREvover.h"
#include "widgets/CTimeLineScale.h"
#include "widgets/CTimeLineShowWnd.h"
#include "widgets/CTimeLineWidget.h"
#include "widgets/CWeekCopyTo.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

const char* const dayKeys[7] = {"K3748_Sunday",   "K3749_Monday", "K3750_Tuesday", "K3751_Wednesday",
                                "K3752_Thursday", "K3753_Friday", "K3754_Saturday"};

// The key is translated at each call, and Qt hands back the key itself when no translation is
// loaded. The index is not checked, so day must be below 7.
QString dayName(unsigned day)
{
    return QCoreApplication::translate("QObject", dayKeys[day]);
}

// The week a camera starts with: working days 07:00 to 19:00, Saturday
// morning, no Sunday.
void defaultWeek(IVMSDataSCH* schedule)
{
    // The last argument is a length, not an end: 7 * 3600 with 12 * 3600 ends at 19:00.
    for (unsigned day = 1; day <= 5; ++day)
        schedule->Add(day, 7 * 3600, 12 * 3600);
    schedule->Add(6, 9 * 3600, 4 * 3600);
}

// The day's segments into an editor that already holds nothing.
void loadDay(CTimeLineWidget* editor, const IVMSDataSCH& schedule, unsigned day)
{
    for (const IVMSDataSCH::Segment& segment : schedule.GetSegments(day)) {
        // The editor takes whole minutes with both ends included. The start rounds down and the
        // end rounds up, so a partly covered minute is marked whole: 07:00 for 12 hours gives
        // 25200 / 60 = 420 and (68400 + 59) / 60 - 1 = 1139, which leaves 19:00 itself free.
        const unsigned first = segment.start / 60;
        const unsigned last = (segment.start + segment.duration + 59) / 60 - 1;
        editor->SetTimeColorList(first, last, true);
    }
    editor->Draw();
}

} // namespace

DemoSchedulePage::DemoSchedulePage(void* server)
    : PageBase(DemoSchedule)
    , m_schedule(IVMSDataSCH::CreateObject())
{
    SetLabelText(QStringLiteral("Recording schedule"));
    const QIcon icon = VADEvuzore::getCommonIcon(QStringLiteral("info"));
    SetIcon({{EmButtonNormal, icon}, {EmButtonCurrent, icon}, {EmButtonBindScreen, icon}});

    // The first camera of the site's first device.
    unsigned cameraId = 0;
    IVMSList* devices = IVMSList::CreateObject();
    IVMSList* channels = IVMSList::CreateObject();
    // Each step relies on the one before it, so the chain stops at a null server, a failed query
    // (non-zero) or an empty list. The camera id then stays 0 and the name empty.
    if (server && ZyCGetVMSObjectList(server, VMS_TYPE_DEVICE, devices) == 0 && devices->GetCount() > 0
        && ZyCGetVideoChnList(server, devices->GetDataByIndex(0)->GetID(), channels) == 0
        && channels->GetCount() > 0) {
        IVMSData* channel = channels->GetDataByIndex(0);
        cameraId = channel->GetID();
        m_camera = QString::fromUtf8(channel->GetName().GetText());
    }
    // The lists go only after the id and name were read from the channel, which came out of one of
    // them.
    channels->Release();
    devices->Release();
    m_schedule->SetID(cameraId);
    m_schedule->SetName(m_camera.toUtf8().constData());
    // The path is made absolute here, so a later change of the working directory does not move the
    // file.
    m_file = QDir::current().filePath(QStringLiteral("schedule-%1.json").arg(cameraId));

    auto* layout = new QVBoxLayout(this);
    const QString camera = m_camera.isEmpty() ? QStringLiteral("no camera") : m_camera;
    layout->addWidget(demoHeading(QStringLiteral("Recording schedule of %1").arg(camera), this));

    auto* tools = new QHBoxLayout;
    auto* drawMode = new QRadioButton(QStringLiteral("Draw"), this);
    auto* eraseMode = new QRadioButton(QStringLiteral("Erase"), this);
    drawMode->setChecked(true);
    auto* modes = new QButtonGroup(this);
    modes->addButton(drawMode);
    modes->addButton(eraseMode);
    auto* saveButton = new QPushButton(QCoreApplication::translate("QObject", "K0009_Save"), this);
    saveButton->setObjectName(QStringLiteral("saveSchedule"));
    tools->addWidget(drawMode);
    tools->addWidget(eraseMode);
    tools->addStretch();
    tools->addWidget(saveButton);
    layout->addLayout(tools);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    auto* scale = new CTimeLineScale(this);
    scale->setFixedHeight(26);
    grid->addWidget(scale, 0, 1);
    // Row 0 holds the ruler, rows 1 to 7 the editors, row 8 the caption and rows 9 to 15 the bars.
    // Column 1 alone stretches, which keeps the ruler, editors and bars aligned.
    for (unsigned day = 0; day < Days; ++day) {
        const int row = int(day) + 1;
        grid->addWidget(new QLabel(dayName(day), this), row, 0);
        auto* editor = new CTimeLineWidget(this);
        editor->setObjectName(QStringLiteral("scheduleDay%1").arg(day));
        editor->setFixedHeight(26);
        editor->SetTimeRecord(true);
        editor->InitUI();
        m_editors[day] = editor;
        grid->addWidget(editor, row, 1);
        auto* copy = new QPushButton(QCoreApplication::translate("QObject", "K0640_CopyTo"), this);
        copy->setObjectName(QStringLiteral("copyDay%1").arg(day));
        connect(copy, &QPushButton::clicked, this, [this, day]() { copyDay(day); });
        grid->addWidget(copy, row, 2);
    }
    grid->setColumnStretch(1, 1);
    // The saved week under the editors, in the same columns.
    auto* savedCaption = new QLabel(QStringLiteral("Saved schedule"), this);
    grid->addWidget(savedCaption, int(Days) + 1, 1);
    for (unsigned day = 0; day < Days; ++day) {
        const int row = int(Days + 2 + day);
        grid->addWidget(new QLabel(dayName(day), this), row, 0);
        m_bars[day] = new CTimeLineShowWnd(this);
        m_bars[day]->setFixedHeight(24);
        grid->addWidget(m_bars[day], row, 1);
    }
    layout->addLayout(grid);
    m_status = new QLabel(this);
    layout->addWidget(m_status);
    layout->addStretch();

    // The two modes exclude each other, so this one signal covers both: it brings true for Erase
    // and false when Draw is picked again.
    connect(eraseMode, &QRadioButton::toggled, this, [this](bool erase) {
        for (CTimeLineWidget* editor : m_editors)
            editor->SetErase(erase);
    });
    connect(saveButton, &QPushButton::clicked, this, &DemoSchedulePage::save);

    // A file that is absent or does not parse leads to the default week, which reaches the disk
    // only through save().
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly) || !m_schedule->LoadJsonString(file.readAll().toStdString()))
        defaultWeek(m_schedule);
    showRecord();
    showSavedBars();
}

DemoSchedulePage::~DemoSchedulePage()
{
    m_schedule->Release();
}

void DemoSchedulePage::showRecord()
{
    for (unsigned day = 0; day < Days; ++day) {
        // loadDay() only adds segments, so the old ones must be wiped first.
        m_editors[day]->DrawAll(false);
        loadDay(m_editors[day], *m_schedule, day);
    }
}

void DemoSchedulePage::save()
{
    for (unsigned day = 0; day < Days; ++day)
        m_editors[day]->GetSchTimeList(day, *m_schedule);
    // QSaveFile writes to a temporary file and replaces the real one in commit(), so a failed or
    // short write leaves the previous schedule on disk.
    QSaveFile file(m_file);
    const std::string text = m_schedule->ToJsonString();
    const qint64 size = qint64(text.size());
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(text.data(), size) == size && file.commit();
    m_status->setText(saved ? QStringLiteral("Saved to the schedule of %1.").arg(m_camera)
                            : QStringLiteral("The schedule could not be saved to %1.")
                                  .arg(QDir::toNativeSeparators(m_file)));
    showSavedBars();
}

void DemoSchedulePage::copyDay(unsigned day)
{
    // Built at the first copy and reused afterwards; the page owns it as its parent.
    if (!m_copyDialog)
        m_copyDialog = new CWeekCopyTo(this);
    m_copyDialog->SetWeekSelection(day);
    m_copyDialog->ShowUI();
    if (m_copyDialog->exec(DURID::ShowApplicationModal) != 1)
        return;
    // Bit n stands for day n: 0x22 selects Monday (1) and Friday (5).
    const unsigned targets = m_copyDialog->GetWeekCopyto();
    // The source day is read from its editor, so unsaved strokes are copied too. Because it is
    // held apart, the source day may itself be a target and still be refilled after its wipe.
    IVMSDataSCH* copied = IVMSDataSCH::CreateObject();
    m_editors[day]->GetSchTimeList(day, *copied);
    for (unsigned target = 0; target < Days; ++target) {
        if (!(targets & (1u << target)))
            continue;
        m_editors[target]->DrawAll(false);
        loadDay(m_editors[target], *copied, day);
    }
    copied->Release();
    m_status->setText(QStringLiteral("%1 copied; save to keep it.").arg(dayName(day)));
}

// Each saved day as a bar of two-minute cells with its hours recorded.
void DemoSchedulePage::showSavedBars()
{
    const QColor recorded(142, 212, 99);
    for (unsigned day = 0; day < Days; ++day) {
        CTimeLineShowWnd* bar = m_bars[day];
        bar->CleanAllSpace();
        for (const IVMSDataSCH::Segment& segment : m_schedule->GetSegments(day))
            bar->InsertDrawSpace(segment.start / 120, (segment.start + segment.duration + 119) / 120, recorded);
        // The result is used as a count of two-minute cells, whatever the method's name suggests:
        // 360 cells make 720 minutes, shown as "12 h 0 min".
        const int minutes = bar->GetColorPercent(recorded) * 2;
        bar->SetMiddleText(QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60), QColor(21, 22, 26));
        bar->Draw();
    }
}
