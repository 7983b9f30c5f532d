// The demo's notices: a corner notice (success and failure), a toast beside a
// field and the corner pop-up, fed from a worker thread as a client would.
#pragma once

#include <QWidget>

class QLineEdit;

class NoticesDemo : public QWidget
{
    Q_OBJECT
public:
    explicit NoticesDemo(QWidget* parent = nullptr);

private:
    QLineEdit* m_field;
};
