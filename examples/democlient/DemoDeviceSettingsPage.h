// Settings of the site's first device, the way a client's configuration form
// is built: limited line edits for name, port and time offset, both IPv4
// editors, a password field that takes no drops, and date edits whose
// calendar offers only the days that hold recordings.
#pragma once

#include "framework/PageBase.h"

class LineEditByLimit;
class MyIpAddrEdit;
class QLabel;
class ZyDateEdit;

namespace DURID {
class DateEdit;
class IPEditWidget;
}

class DemoDeviceSettingsPage : public DURID::PageBase
{
    Q_OBJECT
public:
    explicit DemoDeviceSettingsPage(void* server);

private:
    void apply();

    LineEditByLimit* m_name = nullptr;
    DURID::IPEditWidget* m_address = nullptr;
    LineEditByLimit* m_port = nullptr;
    MyIpAddrEdit* m_gateway = nullptr;
    LineEditByLimit* m_offset = nullptr;
    DURID::DateEdit* m_from = nullptr;
    DURID::DateEdit* m_to = nullptr;
    ZyDateEdit* m_maintenance = nullptr;
    QLabel* m_summary = nullptr;
};
