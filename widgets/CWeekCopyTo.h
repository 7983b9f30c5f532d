// The dialog that picks the weekdays one day's schedule is copied to. Set the
// day being copied, ShowUI(), exec(); after a confirm GetWeekCopyto() holds
// bit d for each chosen day d (0 Sunday .. 6 Saturday), never the source day.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/FrameLessDialog.h"

class QCheckBox;

namespace Ui {
class m_weekcopyto;
}

class BRENNIX_EXPORT CWeekCopyTo : public DURID::FrameLessDialog
{
    Q_OBJECT
public:
    explicit CWeekCopyTo(QWidget* parent = nullptr);
    ~CWeekCopyTo() override;

    // 0 Sunday, 1 Monday .. 6 Saturday.
    void SetWeekSelection(unsigned day);
    // Starts a fresh choice: only the source day checked, no mask yet.
    void ShowUI();
    unsigned GetWeekCopyto() const;
    void initUI();
    void onSave();
    void OnConfirm() override;

signals:
    // Declared for clients that relay the mask; the dialog does not emit it.
    void onWeedCopyto(uint weekcopyto);

private slots:
    void onSelectAll();

private:
    // The box of day d (0 Sunday .. 6 Saturday), null for another d.
    QCheckBox* dayBox(unsigned day) const;
    void followDayBoxes();

    Ui::m_weekcopyto* m_ui;
    unsigned m_sourceDay = 0;
    unsigned m_copyMask = 0;
};
