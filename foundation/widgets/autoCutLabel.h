// A label that either elides its text to its width or breaks it into lines
// of equal length; it reports the height the broken text needs and leaves the
// sizing to its caller (it does not refit on resize).
#pragma once

#include "foundation/BrennixExport.h"

#include <QLabel>

class BRENNIX_EXPORT autoCutLabel : public QLabel
{
    Q_OBJECT
public:
    explicit autoCutLabel(QWidget* parent = nullptr);

    // Same as setElidedText.
    void setText(const QString& text);
    QString text() const;
    int lenght() const;

    // Stores the text and shows it elided to the width (no tool tip).
    void setElidedText(QString text);
    // Breaks the stored text with line feeds into as many pieces as the
    // width needs (at least one character each, equal counts of characters,
    // never between the two halves of a surrogate pair) and updates
    // textNeedHeight.
    void setAutoCutText();
    // Line height + 4 per piece; the font's line height until the first
    // setAutoCutText.
    int textNeedHeight();

private:
    QString m_fullText;
    int m_needHeight = 0;
};
