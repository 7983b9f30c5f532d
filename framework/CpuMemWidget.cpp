/*
 * Shows CPU, memory and network load as three percentage bars, read from the shared
 * MachineLoadSampler. The CPU and memory timers are started by showEvent and stopped by hideEvent,
 * while the network timer runs from construction on. timerEvent tells them apart by id and calls
 * the matching refresh, which showEvent also calls directly.
 */
#include "framework/CpuMemWidget.h"

#include "foundation/VADEvuzore.h"
#include "framework/MachineLoadSampler.h"

#include <QProgressBar>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace DURID {

namespace {

QProgressBar* makeBar(QWidget* parent, const char* name, const QString& format)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setFixedHeight(20);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(true);
    // The bar replaces %p with its percentage. As the range is 0 to 100, a value of 37 reads as
    // 37%.
    bar->setFormat(format);
    return bar;
}

} // namespace

CpuMemWidget::CpuMemWidget(QWidget* parent)
    : TileWidget(parent)
{
    InitCavas();
    // Three bars of 20 pixels, two gaps of 6 and margins of 9 above and below need 90 of the 110
    // pixels.
    resize(200, 110);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    setContentsMargins(9, 9, 9, 9);
    m_cpu = makeBar(this, "prgCpu", QStringLiteral("CPU:%p%"));
    m_memory = makeBar(this, "prgMem", QStringLiteral("MEM:%p%"));
    m_network = makeBar(this, "prgNet", QStringLiteral("Network:%p%"));
    layout->addWidget(m_cpu);
    layout->addWidget(m_memory);
    layout->addWidget(m_network);
    m_networkTimer = startTimer(NetworkPeriodMs, Qt::CoarseTimer);
}

void CpuMemWidget::InitCavas()
{
    setObjectName(QStringLiteral("wgtcpumem"));
    VADEvuzore::setAppStyle(this);
}

void CpuMemWidget::Draw()
{
    InitCavas();
}

void CpuMemWidget::showEvent(QShowEvent* event)
{
    TileWidget::showEvent(event);
    // A negative id means stopped. The test keeps a repeated show from starting a second timer
    // whose id would be lost.
    if (m_cpuTimer < 0)
        m_cpuTimer = startTimer(CpuMemoryPeriodMs, Qt::CoarseTimer);
    if (m_memoryTimer < 0)
        m_memoryTimer = startTimer(CpuMemoryPeriodMs, Qt::CoarseTimer);
    // Reads at once, or the bars would show old values until the first tick.
    RefreshCpuLoad();
    RefreshRamInfo();
    RefreshNetwork();
}

void CpuMemWidget::hideEvent(QHideEvent* event)
{
    if (m_cpuTimer >= 0)
        killTimer(m_cpuTimer);
    if (m_memoryTimer >= 0)
        killTimer(m_memoryTimer);
    // The ids are reset so that the next show starts new timers and a reused id is not mistaken
    // for one of these.
    m_cpuTimer = -1;
    m_memoryTimer = -1;
    TileWidget::hideEvent(event);
}

void CpuMemWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_memoryTimer)
        RefreshRamInfo();
    else if (event->timerId() == m_cpuTimer)
        RefreshCpuLoad();
    else if (event->timerId() == m_networkTimer)
        RefreshNetwork();
    else
        TileWidget::timerEvent(event);
}

void CpuMemWidget::RefreshCpuLoad()
{
    int percent = 0;
    // When the sampler has no reading, the bar keeps its last value instead of dropping to 0. The
    // other two refreshes work the same way.
    if (MachineLoadSampler::instance()->cpuLoad(&percent))
        m_cpu->setValue(percent);
}

void CpuMemWidget::RefreshRamInfo()
{
    int percent = 0;
    if (MachineLoadSampler::instance()->memoryLoad(&percent))
        m_memory->setValue(percent);
}

void CpuMemWidget::RefreshNetwork()
{
    int percent = 0;
    if (MachineLoadSampler::instance()->networkLoad(&percent))
        m_network->setValue(percent);
}

} // namespace DURID
