// The item delegate of the library's views: a strip of small action buttons
// in a cell (icons given per cell by a function of the client, each with its
// own enable bit, tool tip and action id), their clicks and delayed tool tips,
// the row check box (CheckStateRole) toggled by a click on its area or by
// dragging over rows, and rows 48 pixels high.
#pragma once

#include "foundation/BrennixExport.h"
#include "views/ItemRoles.h"

#include <QAbstractItemView>
#include <QColor>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>

#include <functional>
#include <list>
#include <vector>


// One action of a cell. The client owns the vectors; the delegate writes
// their enabled bit and load state.
struct ActionInfo
{
    enum Flag : quint32 {
        ActionEnabled = 4,
    };

    QString iconPath;
    QString iconPath2; // loaded with the first; not drawn by the library
    QString iconPath3; // loaded with the first; not drawn by the library
    QPixmap icon;
    QPixmap icon2;
    QPixmap icon3;
    quint64 clientData = 0; // for the client's own use; the library never reads it
    quint32 flags = 0;      // ActionEnabled, set from the cell's mask
    bool loaded = false;    // the pixmaps have been loaded once
    int id = -1;            // reported on a click; a negative id reports the position
    bool reload = false;    // load the pixmaps again on every use
    bool suppress = false;  // no buttons for the cell from this action on
    QString toolTip;
};

// A button as last drawn; rect in viewport coordinates.
struct ActionButton
{
    int position = 0; // index of its ActionInfo in the vector
    quint32 flags = 0;
    QRect rect;
    int id = -1;
    QString toolTip;
};

// Masks: SetActionButtonMask stores a mask for the row's cell that follows
// the row through sorts and moves and goes with the row. Bit k enables
// action k; a cell without a mask has every action enabled, and so does any
// action from the 33rd on.
//
// Geometry, relative to the cell's rectangle r: the drawn check box is 13 by
// 13 at (r.x() + 4, r.y() + r.height() / 2 - 6), the area a click toggles 21 by
// 21 at (r.x(), r.y() + r.height() / 2 - 10).
//
// GUI thread only.
class BRENNIX_EXPORT VMSDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using ActionRepository =
        std::function<std::vector<ActionInfo>*(QAbstractItemView*, const QStyleOptionViewItem&, const QModelIndex&)>;

    explicit VMSDelegate(QAbstractItemView* view, QObject* parent = nullptr);
    ~VMSDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    virtual bool IsActionButtonEnabled(const QModelIndex& index, int k);
    virtual bool IsActionButtonEnabled(const QStyleOptionViewItem& option, const QModelIndex& index);
    // The cell's actions with their pixmaps loaded; null without any.
    virtual std::vector<ActionInfo>* GetIndexAction(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Subclasses return true and fill role and colour to recolour a cell.
    virtual bool drawTextColor(const QModelIndex& index, QPalette::ColorRole& role, QColor& color) const;
    virtual void drawFocus(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect) const;

    void SetActionButtonRepo(ActionRepository repository);
    void SetActionButtonMask(const QModelIndex& index, unsigned int mask);
    void ClearActionButtonMask(const QModelIndex& index);
    void SetActionAlign(Qt::AlignmentFlag alignment);
    void SetCheckable(bool checkable);
    // Dragging with the left button checks or unchecks the rows passed over
    // (rows whose check box is disabled excepted).
    void SetRowMoveCheck(bool on);
    void SetView(QAbstractItemView* view);
    // Toggles the check box of the row's column 0 and tells of it.
    void SetCheckState(QAbstractItemModel* model, int row);

signals:
    void SignalActionTriggered(QAbstractItemView* view, QModelIndex index, int action);
    // Only when a row's check state really changed.
    void SignalItemCheckStateChange(QAbstractItemView* view, QModelIndex index);

public slots:
    void OnToolTipDelayShow();

protected:
    // Shows the tool tip of the enabled button at point (viewport
    // coordinates) at the global point. 0; -1 when there is none.
    int ShowActionTips(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& point,
                       const QPoint& globalPoint);
    // Reports the enabled button at point. 0; -1 when there is none.
    int TriggerAction(const QStyleOptionViewItem& option, const QModelIndex& index, const QPoint& point);
    virtual void AjustCursor(const QModelIndex& index, const QPoint& point);

    QRect CalculateActionIconRect(const QStyleOptionViewItem& option, int offset, int width, int height) const;
    // Lays out (and with draw set, paints) the cell's buttons; strip becomes
    // the area they take. False when the cell has none.
    bool DrawActionButtons(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                           QRect& strip, bool draw) const;
    const ActionButton* ActionButtonByPos(const QModelIndex& index, const QPoint& point, int& position) const;

    static QRect CheckBoxRect(const QRect& cell);
    static QRect CheckHitRect(const QRect& cell);
    // The row check box image of the default skin.
    static const QPixmap& CheckPixmap(bool checked, bool enabled);
    // Paints a column-0 cell with the row check box in front of its text.
    void PaintCheckCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                        bool checked, bool enabled) const;
    // Emits SignalItemCheckStateChange when the check state painted for the
    // index differs from the one painted before.
    void NoteCheckStatePainted(const QModelIndex& index, bool checked) const;
    QAbstractItemView* View() const { return m_view; }
    // The buttons' and painted states' caches follow this model.
    void WatchModel(const QAbstractItemModel* model) const;

    // The option with the index's text and font, text left and centred.
    QStyleOptionViewItem cellOption(const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    const ActionButton* buttonAt(const QStyleOptionViewItem& option, const QModelIndex& index,
                                 const QPoint& point) const;
    void forgetCells();
    void forgetGoneRows();
    static void loadPixmaps(ActionInfo& action);
    unsigned int maskOf(const QModelIndex& index) const;
    bool toggle(QAbstractItemModel* model, const QModelIndex& index);

    QPoint m_lastGlobalPos;
    QPointer<QAbstractItemView> m_view;
    ActionRepository m_repository;
    QHash<QPersistentModelIndex, unsigned int> m_masks;
    // Rebuilt on every drawing of a cell; dropped when rows move or go.
    mutable QHash<QModelIndex, std::list<ActionButton>> m_buttons;
    mutable QHash<QModelIndex, bool> m_painted;
    mutable QPointer<const QAbstractItemModel> m_watched;
    mutable std::vector<QMetaObject::Connection> m_watch;
    Qt::AlignmentFlag m_alignment = Qt::AlignLeft;
    int m_dragRow = -1;
    bool m_rowMoveCheck = false;
    bool m_checkable = true;
    QTimer* m_toolTipTimer;
    QPersistentModelIndex m_hoverIndex;
    QPoint m_hoverPoint;
    QStyleOptionViewItem m_hoverOption;
    // The installation's colours, read once.
    QColor m_canvas;
    QColor m_canvasLight;
};
