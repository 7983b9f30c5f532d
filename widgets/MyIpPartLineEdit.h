// One octet field of MyIpAddrEdit: at most three digits, 0..255. A full stop,
// or a digit typed into a full field, moves on to the next field (the digit
// goes there); no key moves back.
#pragma once

#include "foundation/BrennixExport.h"
#include "widgets/LineEditByLimit.h"

class BRENNIX_EXPORT MyIpPartLineEdit : public LineEditByLimit
{
    Q_OBJECT
public:
    explicit MyIpPartLineEdit(QWidget* parent = nullptr);

    void set_nexttab_edit(MyIpPartLineEdit* next);
    // Keeps a copy of the range and applies it with setRange.
    void setEditRange(int min, int max);
    // Hands the event to this field's own key handling.
    void sendKeyPressEvent(QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private slots:
    void text_edited(QString text);

private:
    MyIpPartLineEdit* m_next = nullptr;
    int m_rangeMin = 0;
    int m_rangeMax = 0;
};
