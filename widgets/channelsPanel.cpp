/*
 * Builds a grid of check buttons and holds the number of checked ones to an optional maximum.
 * Whether a button is enabled comes from two sources, the client's flag in m_clientEnabled and the
 * maximum, and applyEnableState joins them. While a maximum is set, a change of the checked count
 * ends in onBtnToggled, which asks limitReached and sets the enable states again. The toggled
 * signals are connected to it only for that time; showing, hiding and bulk checking call it
 * directly.
 */
#include "widgets/channelsPanel.h"

#include <QPushButton>

#include <climits>

namespace {
const int kPerRow = 16;
const int kPitch = 24;
const int kButtonSide = 22;
const int kOffset = 2;
} // namespace

channelsPanel::channelsPanel(QWidget* parent, unsigned count)
    : QWidget(parent)
    , m_count(count)
    , m_shownChannels(count)
    , m_clientEnabled(int(count), true)
{
    m_buttons.reserve(int(count));
    for (unsigned i = 0; i < count; ++i) {
        auto* button = new QPushButton(QString::number(i + 1), this);
        button->setCheckable(true);
        button->setMinimumSize(kButtonSide, kButtonSide);
        button->setMaximumSize(kButtonSide, kButtonSide);
        // For i = 17, labelled 18, this is column 1 of row 1: x = 26, y = 26.
        button->setGeometry(int(i % kPerRow) * kPitch + kOffset, int(i / kPerRow) * kPitch + kOffset, kButtonSide,
                            kButtonSide);
        // clicked, not toggled: checking from code is not reported as btnClicked().
        connect(button, &QPushButton::clicked, this, &channelsPanel::sendBtnClickedSignl);
        m_buttons.append(button);
    }
    setMinSize(int(count));
}

bool channelsPanel::validIndex(int index) const
{
    return index >= 0 && index < m_buttons.size();
}

void channelsPanel::setBtnCheck(int index, bool checked)
{
    if (!validIndex(index))
        return;
    if (checked && !m_buttons.at(index)->isChecked() && limitReached())
        return;
    m_buttons.at(index)->setChecked(checked);
}

bool channelsPanel::getBtnCheck(int index) const
{
    return validIndex(index) && m_buttons.at(index)->isChecked();
}

void channelsPanel::setBtnEnable(int index, bool enabled)
{
    if (!validIndex(index))
        return;
    m_clientEnabled[index] = enabled;
    applyEnableState(index, limitReached());
}

// The client's flag, which may be true while the maximum keeps the button disabled.
bool channelsPanel::getBtnEnable(int index) const
{
    return validIndex(index) && m_clientEnabled.at(index);
}

void channelsPanel::setBtnVisible(int index, bool visible)
{
    if (!validIndex(index))
        return;
    m_buttons.at(index)->setVisible(visible);
    // A shown or hidden checked button changes the count the maximum holds.
    onBtnToggled();
}

bool channelsPanel::isBtnVisible(int index) const
{
    return validIndex(index) && !m_buttons.at(index)->isHidden();
}

// Unchecking, or checking without a maximum, reaches hidden buttons too; with a maximum they are
// skipped. With a maximum of 4 and 2 checked, the next two shown, unchecked buttons are checked.
// m_bulk stops each toggle from running the rule over the whole panel.
void channelsPanel::setAllBtnsCheck(bool checked)
{
    m_bulk = true;
    if (!checked || m_maxChecked < 0) {
        for (QPushButton* button : qAsConst(m_buttons))
            button->setChecked(checked);
    } else {
        int count = getBtnCheckNum();
        for (QPushButton* button : qAsConst(m_buttons)) {
            if (count >= m_maxChecked)
                break;
            if (!button->isHidden() && !button->isChecked()) {
                button->setChecked(true);
                ++count;
            }
        }
    }
    m_bulk = false;
    onBtnToggled();
}

// isHidden() is the button's own state; isVisible() would be false for every button while the
// panel is hidden.
int channelsPanel::getBtnCheckNum() const
{
    int count = 0;
    for (const QPushButton* button : m_buttons) {
        if (!button->isHidden() && button->isChecked())
            ++count;
    }
    return count;
}

// Buttons checked beyond a new maximum stay checked: with 5 checked and a maximum of 3, those 5
// remain and the others are disabled until fewer than 3 are checked.
void channelsPanel::setMaxBtnCheckNum(int maximum)
{
    if (maximum >= 1 && unsigned(maximum) <= m_count) {
        m_maxChecked = maximum;
        DealWithBtnToggledConnectStatus(true, -1);
    } else {
        m_maxChecked = -1;
        DealWithBtnToggledConnectStatus(false, -1);
    }
    // Also after lifting the limit: the buttons it disabled come back.
    onBtnToggled();
}

void channelsPanel::setShowChannels(unsigned n)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setVisible(unsigned(i) < n);
    // Capped before the cast, since a larger unsigned would turn negative and count as no buttons.
    setMinSize(int(qMin(n, unsigned(INT_MAX))));
    m_shownChannels = n;
    onBtnToggled();
}

unsigned channelsPanel::getShowChannels() const
{
    return m_shownChannels;
}

void channelsPanel::sendBtnClickedSignl()
{
    emit btnClicked();
}

void channelsPanel::onBtnToggled()
{
    if (m_bulk)
        return;
    SetUncheckedBtnStatus(!IsExceedMaxBtnCheckNum());
}

// 20 shown buttons need 2 rows: 16 * 24 + 2 = 386 wide, 2 * 24 + 2 = 50 high.
void channelsPanel::setMinSize(int n)
{
    const int shown = qMax(0, qMin(int(m_count), n));
    const int rows = (shown + kPerRow - 1) / kPerRow;
    setMinimumSize(qMin(shown, kPerRow) * kPitch + kOffset, rows * kPitch + kOffset);
}

bool channelsPanel::IsExceedMaxBtnCheckNum()
{
    return limitReached();
}

bool channelsPanel::limitReached() const
{
    if (m_maxChecked < 0)
        return false;
    int count = 0;
    for (const QPushButton* button : m_buttons) {
        if (!button->isHidden() && button->isChecked() && ++count >= m_maxChecked)
            return true;
    }
    return false;
}

void channelsPanel::SetUncheckedBtnStatus(bool enabled)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        applyEnableState(i, !enabled);
}

// A checked button is not held by the maximum, or the user could not uncheck one to free a place.
void channelsPanel::applyEnableState(int index, bool limitHolds)
{
    QPushButton* button = m_buttons.at(index);
    button->setEnabled(m_clientEnabled.at(index) && (button->isChecked() || !limitHolds));
}

void channelsPanel::DealWithBtnToggledConnectStatus(QPushButton* button, bool connected)
{
    if (!button)
        return;
    // Unique, because setting a maximum twice connects again and would run onBtnToggled twice for
    // each toggle.
    if (connected)
        connect(button, &QPushButton::toggled, this, &channelsPanel::onBtnToggled, Qt::UniqueConnection);
    else
        disconnect(button, &QPushButton::toggled, this, &channelsPanel::onBtnToggled);
}

void channelsPanel::DealWithBtnToggledConnectStatus(bool connected, int index)
{
    if (index == -1) {
        for (QPushButton* button : qAsConst(m_buttons))
            DealWithBtnToggledConnectStatus(button, connected);
    } else if (validIndex(index)) {
        DealWithBtnToggledConnectStatus(m_buttons.at(index), connected);
    }
}
