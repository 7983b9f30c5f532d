// The demo's window. It grows with the library: for now a themed window that
// shows what the foundation offers.
#pragma once

#include <QWidget>

class DemoWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DemoWindow(QWidget* parent = nullptr);
};
