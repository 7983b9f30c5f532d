// A panel of numbered, checkable channel buttons (1 to count, 16 to a row on
// a 24-pixel pitch) from which the user picks channels, optionally at most a
// number of them. Clicks of the buttons are reported as btnClicked().
//
// Indices outside 0..count - 1 are ignored (getters answer false). While a
// maximum is set and reached, the unchecked buttons are disabled; the
// client's own enable state (setBtnEnable) is kept apart and comes back when
// the limit no longer holds them.
#pragma once

#include "foundation/BrennixExport.h"

#include <QList>
#include <QVector>
#include <QWidget>

class QPushButton;

class BRENNIX_EXPORT channelsPanel : public QWidget
{
    Q_OBJECT
public:
    channelsPanel(QWidget* parent, unsigned count);

    // Checking is refused while the maximum is reached.
    void setBtnCheck(int index, bool checked);
    bool getBtnCheck(int index) const;
    // The client's own state; a button is clickable while it is enabled here
    // and the maximum does not hold it.
    void setBtnEnable(int index, bool enabled);
    bool getBtnEnable(int index) const;
    void setBtnVisible(int index, bool visible);
    // Whether the button is shown in the panel, even while the panel is hidden.
    bool isBtnVisible(int index) const;
    // With a maximum, checks shown buttons in order until it is reached.
    void setAllBtnsCheck(bool checked);
    // The shown buttons that are checked; the maximum counts the same.
    int getBtnCheckNum() const;
    // 1..count sets the maximum; any other value lifts it.
    void setMaxBtnCheckNum(int maximum);
    // Shows buttons 0..n - 1 and hides the rest.
    void setShowChannels(unsigned n);
    unsigned getShowChannels() const;

signals:
    void btnClicked();

public slots:
    void sendBtnClickedSignl();
    // Applies the maximum to the unchecked buttons.
    void onBtnToggled();

private:
    void setMinSize(int n);
    bool IsExceedMaxBtnCheckNum();
    void SetUncheckedBtnStatus(bool enabled);
    void DealWithBtnToggledConnectStatus(QPushButton* button, bool connected);
    void DealWithBtnToggledConnectStatus(bool connected, int index);

    bool validIndex(int index) const;
    bool limitReached() const;
    void applyEnableState(int index, bool limitHolds);

    unsigned m_count = 0;
    QList<QPushButton*> m_buttons;
    unsigned m_shownChannels = 0;
    int m_maxChecked = -1;
    QVector<bool> m_clientEnabled;
    // Set while setAllBtnsCheck toggles many buttons: the rule runs once after.
    bool m_bulk = false;
};
