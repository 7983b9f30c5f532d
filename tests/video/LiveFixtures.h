// Test support of the live-view tests: a shown live-view panel in a host,
// panel-grid records, a capture of every log line, a clock the test moves,
// and checks over the test double's call log.
#pragma once

#include "tests/sdk/HeldRecord.h"

#include "sdk/deruvi/CZyTimeout.h"
#include "sdk/dodazid/IVMSDataPanelGrid.h"
#include "sdk/dodazid/VMSDebug.h"
#include "sdk/durodo/ZyPlayerTestDouble.h"
#include "video/VideoDisplayPanel.h"
#include "video/VideoGrid.h"
#include "video/VideoPanelLayout.h"

#include <QStringList>
#include <QWidget>

#include <atomic>
#include <mutex>
#include <string>

namespace LiveFixtures {

using TD = ZyPlayerTestDouble;

// A shown host with a live-view panel filling it, laid out as layout.
template <class Panel = DURID::VideoDisplayPanel>
struct LiveHost
{
    explicit LiveHost(unsigned int layout = DURID::PreviewGrid4, int count = 0, QSize size = QSize(640, 480))
    {
        widget.resize(size);
        panel = new Panel(&widget);
        widget.show();
        panel->SetGridLayout(*DURID::VideoPanelLayout::GetPredefinedLayout(layout), 1, count);
    }
    DURID::VideoGrid* cell(int index) { return panel->AllocIndexVideoGrid(index); }
    QWidget widget;
    Panel* panel;
};

// A record of a channel (one reference, given back by Held).
inline IVMSDataPanelGrid* makeRecord(const std::string& url, int stream = IVMSDataPanelGrid::StreamMain,
                                     const char* key = "", unsigned int group = 7, unsigned int channel = 3)
{
    IVMSDataPanelGrid* record = IVMSDataPanelGrid::CreateObject();
    record->SetStreamURL(url.c_str());
    record->SetStream(stream);
    record->SetAccessKey(key);
    record->m_nGroupID = group;
    record->SetChanID(channel);
    record->SetDevID(11);
    record->m_nChannel = 2;
    return record;
}

// Gives the cell a record and asks it to play it, as a panel's refresh does.
inline void playRecord(DURID::VideoGrid* cell, const std::string& url, int stream = IVMSDataPanelGrid::StreamMain,
                       const char* key = "")
{
    Held<IVMSDataPanelGrid> record(makeRecord(url, stream, key));
    cell->SetGridData(record.p);
    cell->OnRefresh(true);
}

// Every log line while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        m_previous = VMSDBG_SetSink([this](int, int, const char*, const char* text) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines << QString::fromUtf8(text);
        });
    }
    ~LogCapture() { VMSDBG_SetSink(m_previous); }
    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    VMSDBG_Sink m_previous;
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

// The time-outs' clock, moved by the test; back to the system's at the end.
// Make it before the cells whose time-outs it drives.
class TestClock
{
public:
    TestClock()
    {
        CZyTimeout::SetClock([this]() { return m_now.load(); });
    }
    ~TestClock() { CZyTimeout::SetClock(nullptr); }
    void advance(qint64 ms) { m_now += ms; }

private:
    std::atomic<qint64> m_now{1000000};
};

// The most handles of one window alive at once, from the call log.
inline int mostAlive(const TD& player, quintptr window)
{
    int alive = 0, most = 0;
    for (const TD::Record& record : player.Calls()) {
        if (record.window != window || record.result != 0)
            continue;
        if (record.call == TD::Create)
            most = qMax(most, ++alive);
        else if (record.call == TD::Delete)
            --alive;
    }
    return most;
}

// The calls of one kind made on handle.
inline int callsOn(const TD& player, TD::Call call, void* handle)
{
    int count = 0;
    for (const TD::Record& record : player.Calls(call))
        count += record.handle == handle;
    return count;
}

// The addresses opened, in order.
inline QStringList opened(const TD& player)
{
    QStringList addresses;
    for (const TD::Record& record : player.Calls(TD::Open))
        addresses << QString::fromStdString(record.address);
    return addresses;
}

} // namespace LiveFixtures
