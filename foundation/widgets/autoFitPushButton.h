// A push button that fits its text: it elides the text to its width with the
// full text as tool tip, or, in full-text mode, widens itself to the text
// (with room for an icon in the with-icon mode). It refits on every resize
// and publishes its state as the "State" and "ViState" properties.
#pragma once

#include "foundation/BrennixExport.h"

#include <QPushButton>

class BRENNIX_EXPORT autoFitPushButton : public QPushButton
{
    Q_OBJECT
public:
    // Full-text mode wins over the with-icon mode.
    explicit autoFitPushButton(QWidget* parent = nullptr, bool fulltext = false, bool fulltextWithIcon = false);

    QString text() const;
    // Stored only; applied at the next setText or resize.
    void SetFulltext(bool fulltext);
    void SetFulltextWithIcon(bool fulltextWithIcon);

public slots:
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Styled();
    void UpdateProperty(const char* name, const char* value);
    void UpdateProperty(const char* name, int value);
    void UpdateProperty(const char* name, bool value);

    QString m_fullText;
    bool m_fullTextMode;
    bool m_fullTextWithIcon;
};
