// A check box that fits its text: in full-text mode (the default) it widens
// itself to the text, otherwise it elides the text to its width. It never
// shows a tool tip, and refits on every resize.
#pragma once

#include "foundation/BrennixExport.h"

#include <QCheckBox>

class BRENNIX_EXPORT autoFitCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit autoFitCheckBox(QWidget* parent = nullptr, bool fulltext = true);

    QString text() const;
    // Stored only; applied at the next setText or resize.
    void SetFulltext(bool fulltext);

public slots:
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_fullText;
    bool m_fullTextMode;
};
