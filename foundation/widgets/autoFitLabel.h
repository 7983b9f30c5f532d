// A label that elides its text to its width (on the right unless told
// otherwise) and offers the full text as tool tip; it refits on every resize.
#pragma once

#include "foundation/BrennixExport.h"

#include <QLabel>

class BRENNIX_EXPORT autoFitLabel : public QLabel
{
    Q_OBJECT
public:
    explicit autoFitLabel(QWidget* parent = nullptr);

    // The full text last given, not the shown one.
    QString text() const;
    int length() const;
    // Takes effect at the next setText or resize.
    void SetElidedMode(Qt::TextElideMode mode);

public slots:
    void setText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_fullText;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
};
