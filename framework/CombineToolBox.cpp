/*
 * Builds both views of the side bar once and then shows one at a time. AddItem grows them in step,
 * a group in m_toolBox and a tile in m_tiles, so that one index addresses both. OnToggle picks the
 * other view by m_iconized, and showView, reached through ShowNormal and Iconize, swaps the frames
 * and updates the flag. SetEnable passes a change to both views, while SetCurrentTab reaches the
 * tool box alone.
 */
#include "framework/CombineToolBox.h"

#include "framework/CommonInfoTile.h"
#include "framework/ToolBox.h"
#include "framework/ToolBoxWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QStyle>
#include <QToolButton>
#include <QVariant>
#include <QVBoxLayout>

namespace {

constexpr int kNormalWidth = 200;
constexpr int kIconWidth = 40;
// Pop-up mode in which the pop-up stays open while the cursor moves from
// the tile into it.
constexpr int kReachableMode = 2;

} // namespace

CombineToolBox::CombineToolBox(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(QStringLiteral("combinetoolbox"));
    // The order matters: InitUI creates the frames and the toggle that the following lines use.
    // ShowNormal then sets the width and the toggle's style property for the open view.
    InitUI();
    m_iconBox->hide();
    ShowNormal();
    connect(m_toggle, &QToolButton::clicked, this, &CombineToolBox::OnToggle);
}

void CombineToolBox::InitUI()
{
    auto* wrapper = new QFrame(this);
    wrapper->setContentsMargins(0, 0, 0, 0);
    auto* wrapperLayout = new QVBoxLayout(wrapper);
    wrapperLayout->setObjectName(QStringLiteral("vlaywrapper"));
    wrapperLayout->setContentsMargins(0, 0, 0, 0);
    wrapperLayout->setSpacing(0);

    auto* toggleLayout = new QHBoxLayout;
    toggleLayout->setObjectName(QStringLiteral("hlaytoggle"));
    m_toggle = new QToolButton(wrapper);
    m_toggle->setObjectName(QStringLiteral("toolboxtoggle"));
    m_toggle->setFixedSize(30, 30);
    toggleLayout->addWidget(m_toggle);
    // Takes the spare width, so the toggle stays at the left edge. Its preferred 40 pixels and the
    // button's 30 make the row wider than the folded bar.
    toggleLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_sider = new QFrame(wrapper);
    m_sider->setObjectName(QStringLiteral("frmSider"));
    m_sider->setFrameShape(QFrame::NoFrame);
    m_sider->setFrameShadow(QFrame::Sunken);
    m_sider->setContentsMargins(0, 0, 0, 0);
    m_sider->setStyleSheet(QStringLiteral("border:5px white solid"));
    m_sider->setFixedWidth(kNormalWidth);
    auto* siderLayout = new QVBoxLayout(m_sider);
    siderLayout->setObjectName(QStringLiteral("vlayToolboxout"));
    siderLayout->setSpacing(0);
    siderLayout->setContentsMargins(0, 0, 0, 0);
    m_toolBox = new DURID::ToolBox(m_sider);
    m_toolBox->setObjectName(QStringLiteral("tbSider"));
    siderLayout->addWidget(m_toolBox);

    m_iconBox = new QFrame(wrapper);
    m_iconBox->setObjectName(QStringLiteral("frmIcon"));
    m_iconBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_iconBox->setFrameShape(QFrame::StyledPanel);
    m_iconBox->setFrameShadow(QFrame::Plain);
    m_iconBox->setFixedWidth(kIconWidth);

    auto* sidesLayout = new QHBoxLayout;
    sidesLayout->setObjectName(QStringLiteral("hlayLeftRight"));
    // Both frames share one row, and since showView hides one of them, the visible one gets the
    // space.
    sidesLayout->addWidget(m_sider);
    sidesLayout->addWidget(m_iconBox);

    wrapperLayout->addLayout(toggleLayout);
    wrapperLayout->addLayout(sidesLayout);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(wrapper);
}

DURID::CommonInfoTile* CombineToolBox::addTile(const QString& icon)
{
    // The layout is made with the first tile. It starts with two spacers, a fixed gap of 6 pixels
    // on top and a stretching one below, and the tiles go between them, which keeps the column
    // packed at the top.
    if (!m_iconLayout) {
        m_iconLayout = new QVBoxLayout(m_iconBox);
        m_iconLayout->setSpacing(14);
        m_iconLayout->setContentsMargins(0, 0, 0, 0);
        m_iconLayout->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed));
        m_iconLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    }
    auto* tile = new DURID::CommonInfoTile(m_iconBox);
    // The type comes before the mode, because SetType creates the pop-up on which SetMode turns on
    // mouse tracking.
    tile->SetType(DURID::TileEntryList);
    tile->setIconSize(QSize(30, 30));
    tile->SetIcon(QIcon(icon));
    tile->SetOrientation(DURID::OrientationRight);
    // Both kinds of group: with a pop-up that closes as the cursor leaves
    // the tile, the collapsed bar's entries could never be reached.
    tile->SetMode(kReachableMode);
    // Index 0 is the top gap, so the first tile goes to 1 and the third, with two tiles present,
    // to 3. The stretching spacer stays last. The tile is appended to the list only afterwards, as
    // the position counts the tiles before it.
    m_iconLayout->insertWidget(m_tiles.size() + 1, tile);
    m_tiles.append(tile);
    return tile;
}

DURID::ToolBoxWidget* CombineToolBox::AddItem(const QString& icon, const QString& text)
{
    // Every group needs its tile, in the same order; a group without one would shift the indexes
    // of all later groups against m_tiles.
    addTile(icon);
    return m_toolBox->AddTab(icon, text);
}

DURID::ToolBoxWidget* CombineToolBox::AddItem(QWidget* client, const QString& icon, const QString&,
                                              const QString& text)
{
    DURID::ToolBoxWidget* group = m_toolBox->AddTab(icon, text);
    group->addWidget(client);
    addTile(icon);
    return group;
}

void CombineToolBox::SetIconized(bool iconized)
{
    // OnToggle decides by this flag. After a write of true in the open view, the next toggle
    // therefore calls ShowNormal and the bar stays open.
    m_iconized = iconized;
}

bool CombineToolBox::IsIconized() const
{
    return m_iconized;
}

DURID::ToolBox* CombineToolBox::GetToolBox() const
{
    // A group added directly to the returned tool box gets no tile here; use AddItem to keep the
    // two views paired.
    return m_toolBox;
}

QFrame* CombineToolBox::GetIconBox() const
{
    return m_iconBox;
}

DURID::CommonInfoTile* CombineToolBox::GetIconBtn(int index) const
{
    return index >= 0 && index < m_tiles.size() ? m_tiles.at(index) : nullptr;
}

void CombineToolBox::showView(bool iconized)
{
    // Out first: showing a frame lays the window out at once, and with both
    // frames shown it would grow to hold them.
    QWidget* going = iconized ? static_cast<QWidget*>(m_sider) : m_iconBox;
    QWidget* coming = iconized ? static_cast<QWidget*>(m_iconBox) : m_sider;
    going->hide();
    coming->show();
    m_iconized = iconized;
    m_toggle->setProperty("vmsiconized", iconized);
    // A style sheet rule that depends on a property is not evaluated again when the property
    // changes. Removing and reapplying the style makes the toggle take its new look.
    m_toggle->style()->unpolish(m_toggle);
    m_toggle->style()->polish(m_toggle);
    m_toggle->update();
    // Fixed, not only resized: in a page's layout the toggle row alone
    // would widen the folded bar to 70 pixels.
    setFixedWidth(iconized ? kIconWidth : kNormalWidth);
}

void CombineToolBox::ShowNormal()
{
    showView(false);
}

void CombineToolBox::Iconize()
{
    showView(true);
}

void CombineToolBox::OnToggle()
{
    if (m_iconized)
        ShowNormal();
    else
        Iconize();
}

void CombineToolBox::SetCurrentTab(int tabindex, int subindex)
{
    m_toolBox->SetCurrentIndex(tabindex, subindex);
}

void CombineToolBox::SetEnable(int tabindex, int subindex, bool enable)
{
    // The tool box would take an unknown group for group 0 while the tiles
    // have none: both views keep to the same groups.
    DURID::CommonInfoTile* tile = GetIconBtn(tabindex);
    // Both sides are checked before either is changed, so the two views cannot end up with
    // different states for one group.
    if (!tile || !m_toolBox->GetTab(tabindex))
        return;
    m_toolBox->SetEnable(tabindex, subindex, enable);
    tile->SetEnable(subindex, enable);
}
