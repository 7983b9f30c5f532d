// The recording schedule of the site's first camera: a day editor for each
// weekday under a 24-hour ruler, draw and erase modes, a day copied to other
// days, and the saved week shown as day bars. The camera's schedule record
// is kept as "schedule-<camera id>.json" in the client's folder.
#pragma once

#include "framework/PageBase.h"

class CTimeLineShowWnd;
class CTimeLineWidget;
class CWeekCopyTo;
class IVMSDataSCH;
class QLabel;

class DemoSchedulePage : public DURID::PageBase
{
    Q_OBJECT
public:
    explicit DemoSchedulePage(void* server);
    ~DemoSchedulePage() override;

private:
    static constexpr unsigned Days = 7;

    // The editors show the record's week.
    void showRecord();
    // The editors' week into the record, and the record into its file.
    void save();
    void copyDay(unsigned day);
    void showSavedBars();

    QString m_file;
    QString m_camera;
    IVMSDataSCH* m_schedule = nullptr; // one reference, ours
    CTimeLineWidget* m_editors[Days] = {};
    CTimeLineShowWnd* m_bars[Days] = {};
    CWeekCopyTo* m_copyDialog = nullptr;
    QLabel* m_status = nullptr;
};
