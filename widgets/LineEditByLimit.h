// A line edit of the configuration forms that holds either an integer kept
// inside a range (setRange) or a text of at most a number of UTF-8 bytes
// (setCharLength). The sliders and the IPv4 octet fields build on it.
#pragma once

#include "foundation/BrennixExport.h"

#include <QLineEdit>

class QValidator;

class BRENNIX_EXPORT LineEditByLimit : public QLineEdit
{
    Q_OBJECT
public:
    explicit LineEditByLimit(QWidget* parent = nullptr);

    // In force while min < max. Writes the current value clamped into the
    // range (an empty edit shows min) and admits digits only, with a leading
    // minus sign when min is negative. While the user types, a value above max
    // becomes max and an empty edit "0"; a value below min is raised to min
    // when the edit ends.
    void setRange(int min, int max);
    // In force while n > 0: user edits are cut to n UTF-8 bytes, before the
    // first whole character that does not fit; the edit also takes at most n
    // characters.
    void setCharLength(int n);
    // Admits hexadecimal digits; the range stays as it is.
    void setOnlyNumChar();

signals:
    // The end of an edit under a range, after the value was clamped.
    void editingFinishedEx();

protected slots:
    void textEditedSlot(QString text);
    void editingFinishedSlot();

private:
    bool hasRange() const { return m_min < m_max; }
    // Installs validator (a child of this edit); the old one goes when it was ours.
    void setOwnValidator(QValidator* validator);
    // Sets text only when it differs, with the caret at cursor.
    void replaceText(const QString& text, int cursor);

    int m_min = 0;
    int m_max = 0;
    int m_charLength = 0;
};
