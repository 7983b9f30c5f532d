// A tool button that elides its text to its width with the full text as tool
// tip, and refits on every resize.
#pragma once

#include "foundation/BrennixExport.h"

#include <QToolButton>

class BRENNIX_EXPORT autoFitToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit autoFitToolButton(QWidget* parent = nullptr);

    QString text() const;

public slots:
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_fullText;
};
