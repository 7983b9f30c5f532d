// The demo's controls: a QR code of the client's connection details, a
// channel panel with a maximum, sliders bound to edits, and a camera tour the
// operator reorders by dragging its rows.
#pragma once

#include "framework/PageBase.h"

class QLabel;
class QStandardItemModel;
class channelsPanel;

class DemoControlsPage : public DURID::PageBase
{
    Q_OBJECT
public:
    explicit DemoControlsPage(void* server);

private:
    QWidget* makeConnectionCode();
    QWidget* makeChannelPanel(const QStringList& cameras);
    QWidget* makeTour(const QStringList& cameras);

    channelsPanel* m_channels = nullptr;
    QLabel* m_chosen = nullptr;
    QStandardItemModel* m_tour = nullptr;
    QLabel* m_moved = nullptr;
};
