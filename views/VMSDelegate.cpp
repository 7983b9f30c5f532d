/*
 * Paints action buttons and check boxes into the cells of an item view and turns mouse events on
 * them into signals. A repository function supplies the actions of a cell; DrawActionButtons lays
 * them out and stores their rectangles, which the click and tool tip paths compute again before
 * testing the pointer against them. Check states are read from and written to the model through
 * its check roles, and the last known state is remembered so that a change is reported once.
 * Painting and mouse handling both call WatchModel first, which drops the stored cells when the
 * model's layout changes.
 */
#include "views/VMSDelegate.h"

#include "foundation/Customization.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QTreeView>

namespace {

constexpr int kRowHeight = 48;
constexpr int kToolTipDelayMs = 100;
constexpr int kToolTipShownMs = 3000;
// Cells whose buttons and painted states are kept; past it the caches start
// again (visible cells are drawn anew at once).
constexpr int kCachedCells = 4096;

// Loaded on first use and not at program start, because a QPixmap needs a running GUI application.
const QPixmap& warningPixmap()
{
    static const QPixmap pixmap(QStringLiteral(":res/default/image/common/warn.png"));
    return pixmap;
}

} // namespace

VMSDelegate::VMSDelegate(QAbstractItemView* view, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_toolTipTimer(new QTimer(this))
{
    SetView(view);
    const DURID::Customization custom;
    m_canvas = custom.GetUxColor(QStringLiteral("UX_CanvasBackground"), Qt::black);
    m_canvasLight = custom.GetUxColor(QStringLiteral("UX_CanvasBackgroundLight"), Qt::black);
    m_toolTipTimer->setInterval(kToolTipDelayMs);
    connect(m_toolTipTimer, &QTimer::timeout, this, &VMSDelegate::OnToolTipDelayShow);
}

VMSDelegate::~VMSDelegate()
{
    // The connected functions use members of this class, which are destroyed before QObject's own
    // destructor would cut the connections.
    for (const QMetaObject::Connection& connection : m_watch)
        disconnect(connection);
}

void VMSDelegate::SetView(QAbstractItemView* view)
{
    m_view = view;
    if (view) {
        // Moves without a button pressed drive the tool tips.
        view->setAttribute(Qt::WA_MouseTracking);
        view->viewport()->setMouseTracking(true);
    }
}

// Follows whichever model is being painted or clicked, so changing the view's model needs no extra
// call. For the model already watched it returns at once, which keeps it cheap enough for each
// cell painted.
void VMSDelegate::WatchModel(const QAbstractItemModel* model) const
{
    if (model == m_watched)
        return;
    for (const QMetaObject::Connection& connection : m_watch)
        disconnect(connection);
    m_watch.clear();
    // Painting is const, but connecting and clearing the caches are not.
    auto* self = const_cast<VMSDelegate*>(this);
    self->forgetCells();
    m_watched = model;
    if (!model)
        return;
    const auto forget = [self]() { self->forgetCells(); };
    // Removed rows and resets can leave masks with invalid persistent indexes, so these two
    // signals also sweep the masks.
    const auto gone = [self]() {
        self->forgetCells();
        self->forgetGoneRows();
    };
    // dataChanged is left unconnected: the remembered check states must outlive a data change, or
    // NoteCheckStatePainted could not notice that a state differs.
    m_watch.push_back(connect(model, &QAbstractItemModel::layoutChanged, self, forget));
    m_watch.push_back(connect(model, &QAbstractItemModel::rowsInserted, self, forget));
    m_watch.push_back(connect(model, &QAbstractItemModel::rowsMoved, self, forget));
    m_watch.push_back(connect(model, &QAbstractItemModel::columnsInserted, self, forget));
    m_watch.push_back(connect(model, &QAbstractItemModel::columnsRemoved, self, forget));
    m_watch.push_back(connect(model, &QAbstractItemModel::rowsRemoved, self, gone));
    m_watch.push_back(connect(model, &QAbstractItemModel::modelReset, self, gone));
}

// Once rows or columns shift, stored rectangles and states may belong to other cells, so both
// caches start again and are refilled by the next paint.
void VMSDelegate::forgetCells()
{
    m_buttons.clear();
    m_painted.clear();
}

void VMSDelegate::forgetGoneRows()
{
    for (auto it = m_masks.begin(); it != m_masks.end();) {
        if (it.key().isValid())
            ++it;
        else
            it = m_masks.erase(it);
    }
}

QSize VMSDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), kRowHeight);
}

void VMSDelegate::SetActionButtonRepo(ActionRepository repository)
{
    m_repository = std::move(repository);
}

void VMSDelegate::SetActionButtonMask(const QModelIndex& index, unsigned int mask)
{
    // Keyed by a persistent index, so the mask follows its row when the model sorts or inserts
    // rows.
    if (index.isValid())
        m_masks.insert(QPersistentModelIndex(index), mask);
}

void VMSDelegate::ClearActionButtonMask(const QModelIndex& index)
{
    m_masks.remove(QPersistentModelIndex(index));
}

void VMSDelegate::SetActionAlign(Qt::AlignmentFlag alignment)
{
    m_alignment = alignment;
}

void VMSDelegate::SetCheckable(bool checkable)
{
    m_checkable = checkable;
}

void VMSDelegate::SetRowMoveCheck(bool on)
{
    m_rowMoveCheck = on;
}

unsigned int VMSDelegate::maskOf(const QModelIndex& index) const
{
    const auto it = m_masks.constFind(QPersistentModelIndex(index));
    // A cell without a mask of its own has all bits set, which enables all its buttons.
    return it == m_masks.constEnd() ? ~0u : it.value();
}

bool VMSDelegate::IsActionButtonEnabled(const QModelIndex& index, int k)
{
    // A shift by 32 or more is undefined for a 32-bit mask, so buttons past the mask count as
    // enabled.
    if (k < 0 || k >= 32)
        return true;
    // Bit k belongs to button k: with mask 5 (binary 101), buttons 0 and 2 are enabled and button
    // 1 is not.
    return (maskOf(index) >> k) & 1u;
}

// Unlike the overload above, this asks whether the repository returns an action list for the cell
// at all; without a repository the answer is true.
bool VMSDelegate::IsActionButtonEnabled(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    return !m_repository || m_repository(m_view, option, index) != nullptr;
}

void VMSDelegate::loadPixmaps(ActionInfo& action)
{
    if (action.loaded && !action.reload)
        return;
    action.loaded = true;
    const auto load = [&action](QPixmap& pixmap, const QString& path) {
        // A pixmap that is already set is kept and its path ignored, unless a reload is asked for.
        if ((pixmap.isNull() && !path.isEmpty()) || action.reload)
            pixmap = QPixmap(path);
    };
    load(action.icon, action.iconPath);
    load(action.icon2, action.iconPath2);
    load(action.icon3, action.iconPath3);
}

// The list stays the repository's; its actions are changed in place, here by loading the pixmaps
// and later by setting their enabled flag. Null means that the cell has no buttons.
std::vector<ActionInfo>* VMSDelegate::GetIndexAction(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!m_repository)
        return nullptr;
    std::vector<ActionInfo>* actions = m_repository(m_view, option, index);
    if (!actions)
        return nullptr;
    for (ActionInfo& action : *actions)
        loadPixmaps(action);
    return actions;
}

// Hook for a text colour: returning true makes paint use the role and colour filled in. Tree views
// do not ask it.
bool VMSDelegate::drawTextColor(const QModelIndex&, QPalette::ColorRole&, QColor&) const
{
    return false;
}

void VMSDelegate::drawFocus(QPainter* painter, const QStyleOptionViewItem& option, const QRect&) const
{
    // A pen of width 0 is cosmetic: it stays one pixel wide at any scale of the painter.
    if (option.state & QStyle::State_HasFocus)
        painter->setPen(QPen(Qt::white, 0));
}

// offset is the width of the strip laid out so far, so buttons grow away from the text when left
// aligned and inwards from the right edge otherwise. With the right edge at 199 and an icon 20
// wide, the first button starts at 199 - 0 - 20 - 1 = 178.
QRect VMSDelegate::CalculateActionIconRect(const QStyleOptionViewItem& option, int offset, int width, int height) const
{
    const QRect& r = option.rect;
    const int x = m_alignment == Qt::AlignLeft
                      ? r.left() + 1 + option.fontMetrics.horizontalAdvance(option.text) + offset
                      : r.right() - offset - width - 1;
    return QRect(x, r.center().y() - height / 2, width, height);
}

// Lays out the buttons of a cell, stores them in m_buttons for the hit test and returns the area
// they cover in strip. With draw false it just measures, so the painter may be null. False means
// that there is nothing to show, and strip is then not to be used.
bool VMSDelegate::DrawActionButtons(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                    QRect& strip, bool draw) const
{
    // Emptied before the reference into the cache is taken below, which clearing would leave
    // dangling.
    if (m_buttons.size() > kCachedCells)
        m_buttons.clear();
    std::vector<ActionInfo>* actions = GetIndexAction(option, index);
    if (!actions)
        return false;
    strip = QRect();
    std::list<ActionButton>& buttons = m_buttons[index];
    buttons.clear();
    const unsigned int mask = maskOf(index);
    const bool leftAligned = m_alignment == Qt::AlignLeft;
    for (size_t k = 0; k < actions->size(); ++k) {
        ActionInfo& action = (*actions)[k];
        // One suppressed action takes away the buttons of the whole cell, including their stored
        // rectangles, so no click can hit them.
        if (action.suppress) {
            m_buttons.remove(index);
            return false;
        }
        loadPixmaps(action);
        const bool enabled = k >= 32 || ((mask >> k) & 1u);
        // The flag is copied into the stored button below, where ActionButtonByPos reads it to
        // pass over disabled buttons.
        action.flags = enabled ? (action.flags | ActionInfo::ActionEnabled) : (action.flags & ~quint32(ActionInfo::ActionEnabled));
        const QPixmap& pixmap = action.icon.isNull() ? warningPixmap() : action.icon;
        // An action without an icon still gets a visible 20 by 20 button with the warning picture.
        const QSize size = action.icon.isNull() ? QSize(20, 20) : action.icon.size();
        const QRect rect = CalculateActionIconRect(option, strip.width(), size.width(), size.height());
        strip = strip.isEmpty() ? rect : strip.united(rect);
        if (draw && painter) {
            if (enabled) {
                painter->drawPixmap(rect, pixmap);
            } else {
                // The disabled look is derived from the normal icon by the style, so no separate
                // picture is needed.
                QStyle* style = option.widget ? option.widget->style() : QApplication::style();
                QStyleOption styleOption;
                styleOption.initFrom(option.widget ? option.widget : m_view.data());
                painter->drawPixmap(rect, style->generatedIconPixmap(QIcon::Disabled, pixmap, &styleOption));
            }
        }
        ActionButton button;
        button.position = int(k);
        button.flags = action.flags;
        button.rect = rect;
        button.id = action.id;
        button.toolTip = action.toolTip;
        buttons.push_back(button);
        // Widens the strip by a gap of 2 pixels, which becomes part of the next offset. After a
        // right-aligned button at 178 to 197 the strip is 22 wide, so the next one of width 20
        // starts at 199 - 22 - 20 - 1 = 156 and ends at 175.
        if (leftAligned)
            strip.setRight(strip.right() + 2);
        else
            strip.setLeft(strip.left() - 2);
    }
    // Stretched to the full height of the cell, so that filling the strip leaves no uncovered
    // bands above or below the icons.
    strip.setTop(option.rect.top());
    strip.setBottom(option.rect.bottom());
    if (leftAligned)
        strip.setLeft(strip.left() - 2);
    else
        strip.setRight(strip.right() + 2);
    return true;
}

// position counts the buttons passed over; without a hit it ends at the number of buttons. A
// disabled button is treated as if nothing were there.
const ActionButton* VMSDelegate::ActionButtonByPos(const QModelIndex& index, const QPoint& point, int& position) const
{
    position = 0;
    const auto it = m_buttons.constFind(index);
    if (it == m_buttons.constEnd())
        return nullptr;
    for (const ActionButton& button : it.value()) {
        if (button.rect.contains(point) && (button.flags & ActionInfo::ActionEnabled))
            return &button;
        ++position;
    }
    return nullptr;
}

QStyleOptionViewItem VMSDelegate::cellOption(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    // Fills in the text and font of the cell, which left-aligned buttons are placed by. Painting
    // and hit testing share this option so that both arrive at the same rectangles.
    initStyleOption(&copy, index);
    copy.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    return copy;
}

// The pointer returned leads into m_buttons and holds until the cell is laid out again or the
// cache is cleared.
const ActionButton* VMSDelegate::buttonAt(const QStyleOptionViewItem& option, const QModelIndex& index,
                                          const QPoint& point) const
{
    // Laid out again for the cell as it is now, not as it was last drawn.
    QRect strip;
    DrawActionButtons(nullptr, cellOption(option, index), index, strip, false);
    int position = 0;
    return ActionButtonByPos(index, point, position);
}

int VMSDelegate::TriggerAction(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& point)
{
    const ActionButton* button = buttonAt(option, index, point);
    if (!button)
        return -1;
    // An id of 0 or more is reported as it is; a negative one is replaced by the place in the
    // list, so a third button with id -1 reports 2.
    emit SignalActionTriggered(m_view, index, button->id >= 0 ? button->id : button->position);
    return 0;
}

int VMSDelegate::ShowActionTips(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& point,
                                const QPoint& globalPoint)
{
    const ActionButton* button = buttonAt(option, index, point);
    if (!button)
        return -1;
    // Uses the screen position for the tip, while the hit test above needs the position in the
    // view.
    QToolTip::showText(globalPoint, button->toolTip, m_view ? m_view->viewport() : nullptr, QRect(), kToolTipShownMs);
    return 0;
}

void VMSDelegate::OnToolTipDelayShow()
{
    // One look per rest of the pointer: with no button under it the timer
    // stops instead of polling on.
    m_toolTipTimer->stop();
    if (!m_hoverIndex.isValid())
        return;
    ShowActionTips(m_hoverOption, m_hoverIndex, m_hoverPoint, m_lastGlobalPos);
}

void VMSDelegate::AjustCursor(const QModelIndex&, const QPoint&)
{
}

void VMSDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    WatchModel(index.model());
    QStyleOptionViewItem copy = cellOption(option, index);
    // Tree views reserve room for the buttons beside the text; other views draw the whole cell and
    // put the buttons on top of it.
    if (qobject_cast<QTreeView*>(m_view.data())) {
        QRect strip;
        // The first pass measures the strip, since its background must be filled before the icons
        // are drawn by the second.
        if (DrawActionButtons(painter, copy, index, strip, false)) {
            painter->fillRect(strip, (option.state & QStyle::State_Selected) ? m_canvasLight : m_canvas);
            DrawActionButtons(painter, copy, index, strip, true);
            // The item is painted into the remaining width, so that its text and selection do not
            // run over the buttons.
            copy.rect.setRight(copy.rect.right() - strip.width());
        }
        QStyledItemDelegate::paint(painter, copy, index);
        return;
    }
    QPalette::ColorRole role = QPalette::Text;
    QColor colour;
    if (drawTextColor(index, role, colour)) {
        // The style picks the colour group from the state of the view, so the colour is set for
        // all three.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            copy.palette.setColor(group, role, colour);
    }
    QStyledItemDelegate::paint(painter, copy, index);
    QRect strip;
    DrawActionButtons(painter, copy, index, strip, true);
}

QRect VMSDelegate::CheckBoxRect(const QRect& cell)
{
    return QRect(cell.x() + 4, cell.y() + cell.height() / 2 - 6, 13, 13);
}

// Larger than the painted box by 4 pixels on each side, which makes it easier to hit. In a cell at
// 0, 0 of height 48 the box starts at 4, 18 with size 13 and this area at 0, 14 with size 21.
QRect VMSDelegate::CheckHitRect(const QRect& cell)
{
    return QRect(cell.x(), cell.y() + cell.height() / 2 - 10, 21, 21);
}

const QPixmap& VMSDelegate::CheckPixmap(bool checked, bool enabled)
{
    static const QPixmap pixmaps[4] = {
        QPixmap(QStringLiteral(":res/default/image/icons/tri_normal_disable.png")),
        QPixmap(QStringLiteral(":res/default/image/icons/tri_select_disable.png")),
        QPixmap(QStringLiteral(":res/default/image/icons/tri_normal.png")),
        QPixmap(QStringLiteral(":res/default/image/icons/tri_select.png")),
    };
    // Enabled adds 2 and checked adds 1: enabled but unchecked is picture 2, disabled but checked
    // is picture 1.
    return pixmaps[(enabled ? 2 : 0) + (checked ? 1 : 0)];
}

void VMSDelegate::PaintCheckCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                 bool checked, bool enabled) const
{
    QStyleOptionViewItem copy(option);
    initStyleOption(&copy, index);
    if (!(copy.features & QStyleOptionViewItem::HasDecoration)) {
        // An empty decoration of the box's size: the style puts the text
        // after it, where it does not run under the box.
        static const QIcon placeholder = []() {
            QPixmap empty(13, 13);
            empty.fill(Qt::transparent);
            return QIcon(empty);
        }();
        copy.features |= QStyleOptionViewItem::HasDecoration;
        copy.icon = placeholder;
        copy.decorationSize = QSize(13, 13);
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &copy, painter, widget);
    // Drawn after the item, as the style would otherwise paint its background over the box.
    painter->drawPixmap(CheckBoxRect(option.rect), CheckPixmap(checked, enabled));
}

void VMSDelegate::NoteCheckStatePainted(const QModelIndex& index, bool checked) const
{
    if (m_painted.size() > kCachedCells)
        m_painted.clear();
    const auto it = m_painted.find(index);
    // The first sight of a cell just records its state; a signal is sent when a later paint finds
    // a different one.
    if (it == m_painted.end()) {
        m_painted.insert(index, checked);
        return;
    }
    if (it.value() == checked)
        return;
    // Stored before the signal, so that a repaint caused by a slot does not report the same change
    // again.
    it.value() = checked;
    emit const_cast<VMSDelegate*>(this)->SignalItemCheckStateChange(m_view, index);
}

bool VMSDelegate::toggle(QAbstractItemModel* model, const QModelIndex& index)
{
    const bool checked = index.data(CheckStateRole).toBool();
    // Read back after writing, because a model may accept the call and keep its old value; just a
    // real change is reported.
    if (!model->setData(index, !checked, CheckStateRole) || index.data(CheckStateRole).toBool() == checked)
        return false;
    m_painted.insert(index, !checked); // told here, not again at the next paint
    emit SignalItemCheckStateChange(m_view, index);
    return true;
}

// Flips the state of the row's first column, whatever it was, so a second call restores it. The
// enabled flag is not asked here.
void VMSDelegate::SetCheckState(QAbstractItemModel* model, int row)
{
    if (!model)
        return;
    const QModelIndex index = model->index(row, 0);
    if (index.isValid())
        toggle(model, index);
}

// Mouse events are handled here in a fixed order: action button, tool tip, drag over rows, check
// box. They do not reach the base class, whose own check handling would work with Qt's standard
// role.
bool VMSDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                              const QModelIndex& index)
{
    WatchModel(model);
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                       || type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick;
    if (!mouse || !index.isValid())
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* mouseEvent = static_cast<QMouseEvent*>(event);
    const QPoint pos = mouseEvent->pos();
    const bool left = mouseEvent->button() == Qt::LeftButton;

    if (type == QEvent::MouseButtonRelease && left)
        TriggerAction(option, index, pos);

    if (type == QEvent::MouseMove) {
        const QPoint global = mouseEvent->globalPos();
        // Moves of up to 10 pixels, measured as horizontal plus vertical distance, are ignored: 6
        // and 4 do nothing, 6 and 5 start a new wait.
        if ((global - m_lastGlobalPos).manhattanLength() > 10) {
            m_hoverIndex = index;
            m_hoverOption = option;
            m_lastGlobalPos = global;
            m_hoverPoint = pos;
            // Starting a running timer restarts it, so a pointer that keeps moving far enough puts
            // the tip off until it slows down.
            m_toolTipTimer->start(kToolTipDelayMs);
        }
    }

    if (m_rowMoveCheck) {
        if (type == QEvent::MouseButtonPress && left) {
            m_dragRow = index.row();
        } else if (type == QEvent::MouseMove && mouseEvent->buttons() == Qt::LeftButton && m_dragRow >= 0
                   && index.row() != m_dragRow) {
            const int step = index.row() > m_dragRow ? 1 : -1;
            // Toggles the rows that the pointer has left, up to but not including the current one.
            // Pressing on row 2 and moving to row 5 toggles 2, 3 and 4; going on to row 6 then
            // toggles 5. This also covers rows skipped by a fast move.
            for (int row = m_dragRow; row != index.row(); row += step) {
                const QModelIndex rowIndex = model->index(row, 0, index.parent());
                if (rowIndex.data(CheckEnabledRole).toBool())
                    toggle(model, rowIndex);
            }
            m_dragRow = index.row();
        }
    }

    if (m_checkable && type == QEvent::MouseButtonRelease && left && CheckHitRect(option.rect).contains(pos)) {
        // A click on a disabled box is reported as handled and changes nothing.
        if (!index.data(CheckEnabledRole).toBool())
            return true;
        toggle(model, index);
    }

    // A double click on the box itself is reported as handled; a release or a double click
    // elsewhere is left to the view.
    if ((type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) && left)
        return type == QEvent::MouseButtonDblClick && CheckBoxRect(option.rect).contains(pos);
    return false;
}
