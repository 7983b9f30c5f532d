/*
 * Fills a form from the session's first device, with fixed sample values for what is not read from
 * it, and on Apply writes the entries into a label. Nothing is sent to the device. The two
 * recording dates share one helper, which limits them to the last 90 days and gives them a
 * callback that tells, month by month, which days have recordings.
 */
#include "DemoDeviceSettingsPage.h"
#include "DemoHeading.h"

#include "DemoPages.h"

#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/IVMSDataDEV.h"
#include "sdk/dodazid/IVMSList.h"
#include "sdk/varevover/VaREvover.h"
#include "widgets/DateEdit.h"
#include "widgets/IPEditWidget.h"
#include "widgets/LineEditByLimit.h"
#include "widgets/LineEditIgnoreDrop.h"
#include "widgets/MyIpAddrEdit.h"
#include "widgets/ZyDateEdit.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The demo recorder keeps 90 days; it recorded nothing on Sundays nor on
// the 13th.
unsigned recordedDays(const void*, int year, int month)
{
    const QDate today = QDate::currentDate();
    // The same 90 days as the range in recordingDate(): if only one of them changes, days can be
    // picked that are never marked as recorded, or the reverse.
    const QDate first = today.addDays(-90);
    // One bit for each day, day 1 in bit 0 and day 31 in bit 30, so a month fits into 32 bits. If
    // only the 1st and the 3rd had recordings, the mask would be 5.
    unsigned mask = 0;
    const QDate start(year, month, 1);
    // An invalid year or month has 0 days, so the loop does not run and the mask stays 0. A month
    // wholly outside the range gives 0 too.
    for (int day = 1; day <= start.daysInMonth(); ++day) {
        const QDate date(year, month, day);
        if (date >= first && date <= today && date.dayOfWeek() != Qt::Sunday && day != 13)
            mask |= 1u << (day - 1);
    }
    return mask;
}

DURID::DateEdit* recordingDate(const QDate& date, QWidget* parent)
{
    auto* edit = new DURID::DateEdit(parent);
    // The range is set before the date, so the date is applied within the final limits. Both
    // callers pass dates inside it: today and seven days ago.
    edit->setDateRange(QDate::currentDate().addDays(-90), QDate::currentDate());
    edit->setDate(date);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setMinimumWidth(130);
    edit->SetDateValidator(nullptr, recordedDays);
    edit->SetValidatorEnabled(true);
    edit->SetSelectionMode(1);
    return edit;
}

} // namespace

DemoDeviceSettingsPage::DemoDeviceSettingsPage(void* server)
    : PageBase(DemoDeviceSettings)
{
    SetLabelText(QStringLiteral("Device settings"));
    const QIcon icon = VADEvuzore::getCommonIcon(QStringLiteral("chn_video"));
    SetIcon({{EmButtonNormal, icon}, {EmButtonCurrent, icon}, {EmButtonBindScreen, icon}});

    QString name;
    QString address;
    int port = 0;
    IVMSList* devices = IVMSList::CreateObject();
    // The conditions run in this order so that the count is read only after a successful call.
    // Without a session or a device, name and address stay empty and the port 0.
    if (server && ZyCGetVMSObjectList(server, VMS_TYPE_DEVICE, devices) == 0 && devices->GetCount() > 0) {
        // The cast rests on the list having been asked for devices only. The record is used just
        // until the list is released; its texts are copied into QStrings before that.
        auto* device = static_cast<IVMSDataDEV*>(devices->GetDataByIndex(0));
        name = QString::fromUtf8(device->GetName().GetText());
        address = QString::fromUtf8(device->GetAddress().GetText());
        port = device->GetPort();
    }
    devices->Release();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(demoHeading(QStringLiteral("Device settings"), this));

    auto* form = new QFormLayout;
    // Fields keep their own width instead of growing with the page, so the widths set below take
    // effect.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_name = new LineEditByLimit(this);
    m_name->setText(name);
    m_name->setCharLength(32);
    m_name->setMinimumWidth(220);
    form->addRow(QStringLiteral("Name (32 bytes)"), m_name);
    m_address = new DURID::IPEditWidget(this);
    m_address->setText(address);
    m_address->setFixedWidth(180);
    form->addRow(QStringLiteral("Address"), m_address);
    m_port = new LineEditByLimit(this);
    m_port->setText(QString::number(port));
    m_port->setRange(1, 65535);
    form->addRow(QStringLiteral("Port"), m_port);
    m_gateway = new MyIpAddrEdit(this);
    m_gateway->settext(QStringLiteral("192.0.2.1"));
    form->addRow(QStringLiteral("Gateway"), m_gateway);
    m_offset = new LineEditByLimit(this);
    m_offset->setText(QStringLiteral("60"));
    // From 12 hours behind to 14 hours ahead, in minutes: -12 x 60 = -720 and 14 x 60 = 840.
    m_offset->setRange(-720, 840);
    form->addRow(QStringLiteral("Clock offset (minutes)"), m_offset);
    // Kept in a local variable, unlike the other fields: apply() has no member through which to
    // read it.
    auto* password = new LineEditIgnoreDrop(this);
    password->setEchoMode(QLineEdit::Password);
    password->setMinimumWidth(220);
    form->addRow(QStringLiteral("Device password"), password);
    const QDate today = QDate::currentDate();
    m_from = recordingDate(today.addDays(-7), this);
    form->addRow(QStringLiteral("Recordings from"), m_from);
    m_to = recordingDate(today, this);
    form->addRow(QStringLiteral("Recordings to"), m_to);
    m_maintenance = new ZyDateEdit(this);
    m_maintenance->setDate(today.addMonths(6));
    m_maintenance->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_maintenance->setMinimumWidth(130);
    form->addRow(QStringLiteral("Next maintenance"), m_maintenance);
    layout->addLayout(form);

    auto* applyButton = new QPushButton(QStringLiteral("Apply"), this);
    applyButton->setObjectName(QStringLiteral("applyDeviceSettings"));
    applyButton->setFixedWidth(120);
    layout->addWidget(applyButton);
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    layout->addStretch();
    connect(applyButton, &QPushButton::clicked, this, &DemoDeviceSettingsPage::apply);
}

// What a client would send to the device; the password never shows.
void DemoDeviceSettingsPage::apply()
{
    // Each arg() call fills the lowest markers still open: the first takes %1 to %3, the second %4
    // and the last %5 to %9, so the order of the calls matters. The address value is written as
    // eight hexadecimal digits with leading zeros: 255 would read 000000ff.
    m_summary->setText(QStringLiteral("%1 at %2:%3 (0x%4), gateway %5, clock offset %6 min; recordings %7 to %8; "
                                      "maintenance %9.")
                           .arg(m_name->text(), m_address->text(), m_port->text())
                           .arg(m_address->value(), 8, 16, QLatin1Char('0'))
                           .arg(m_gateway->text(), m_offset->text(), m_from->date().toString(Qt::ISODate),
                                m_to->date().toString(Qt::ISODate), m_maintenance->date().toString(Qt::ISODate)));
}
