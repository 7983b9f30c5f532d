// The machine-load pop-up of the title bar: processor, memory and network
// bars. Processor and memory are measured only while it is shown; the network
// bar follows the traffic for the pop-up's whole life. The figures come from
// the process-wide MachineLoadSampler.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/TileWidget.h"

class QProgressBar;

namespace DURID {

class BRENNIX_EXPORT CpuMemWidget : public TileWidget
{
    Q_OBJECT
public:
    static constexpr int CpuMemoryPeriodMs = 1000;
    static constexpr int NetworkPeriodMs = 1300;

    explicit CpuMemWidget(QWidget* parent = nullptr);

    void Draw() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void InitCavas();
    // A failed or empty measurement leaves the bar as it is.
    void RefreshCpuLoad();
    void RefreshRamInfo();
    void RefreshNetwork();

    QProgressBar* m_cpu = nullptr;
    QProgressBar* m_memory = nullptr;
    QProgressBar* m_network = nullptr;
    int m_cpuTimer = -1;
    int m_memoryTimer = -1;
    int m_networkTimer = -1;
};

} // namespace DURID
