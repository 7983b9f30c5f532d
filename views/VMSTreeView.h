// The base of the library's record trees (group and device trees) and of the
// client's own: a tree view over a standard item model whose items hold
// counted records, built through virtual item factories, with check boxes
// that follow each other, a click signal naming the clicked record, a text
// filter and lookups between items and records.
#pragma once

#include "views/DragableTreeView.h"

#include <QList>
#include <QString>

#include <functional>

class IVMSData;
class IVMSDataDEV;
class IVMSDataGRP;
class IVMSDataPanelVIEW;
class IVMSList;
class QAbstractItemModel;
class QIcon;
class QStandardItem;
class QStandardItemModel;
class VMSTreeItemIndex;

// Records: an item that stands for a record holds the record's pointer as a
// 64-bit integer under the record role (Qt::UserRole) and owns one reference
// to it. Removing an item (removeRow, deleteItem, clearModel, destroy,
// create, replace, setItemData) gives back the references of everything it
// removes, the item's descendants included, and nothing else. Record
// pointers in item data come only from the view's own items.
//
// Checks: a check state change, whether by a click, the Space key or a
// program, follows the same rules. A tri-state item (auto tri-state) that is
// checked or unchecked passes its state to every checkable descendant; any
// checkable item's ancestors then take the state of their children (partly
// checked when they differ). Items whose CheckEnabledRole is false keep
// their state: the user cannot toggle them and no propagation or bulk
// operation changes them. A change of many items reaches the model's
// observers as one ranged dataChanged per parent (and, from the standard
// item model, itemChanged per item of the range).
//
// The view's own item delegate is Qt's QStyledItemDelegate, which refuses
// toggles of items whose CheckEnabledRole is false.
//
// GUI thread only.
class BRENNIX_EXPORT VMSTreeView : public DragableTreeView
{
    Q_OBJECT
public:
    explicit VMSTreeView(QWidget* parent = nullptr);
    ~VMSTreeView() override;

    // Stores whether check boxes are shown; the state is for subclasses.
    virtual void SetCheckVisible(bool visible, Qt::CheckState state);
    virtual void SetAllItemCheckState(Qt::CheckState state);
    // Removes the top-level item of that record (same id and type).
    virtual void deleteItem(IVMSData* record);
    virtual QStandardItem* addItem(IVMSData* record);
    // Gives the item the record (with a reference; the old one is given
    // back); the text stays. false when either is null.
    virtual bool setItemData(QStandardItem* item, IVMSData* record);
    // Makes the view's model from the list; every tree supplies it.
    virtual QAbstractItemModel* createModel(IVMSList* list) = 0;
    // Gives back every item's record and deletes the model.
    virtual void destroy();
    // Gives back the record of the item and of its descendants.
    virtual void destroyItem(QStandardItem* item);
    virtual QStandardItem* createGroup(QStandardItem* parent, IVMSDataGRP* group);
    virtual QStandardItem* createDevice(QStandardItem* parent, IVMSDataDEV* device);
    virtual QStandardItem* createView(QStandardItem* parent, IVMSDataPanelVIEW* view);
    virtual int createFilter(QStandardItem* item, IVMSData* record);
    virtual int createVideoItem(QStandardItem* parent, IVMSData* record);
    virtual int createAlarmInItem(QStandardItem* parent, IVMSData* record);

public slots:
    virtual void onItemChanged(QStandardItem* item);
    // Runs the check rules from a clicked item and emits itemClicked.
    virtual void onItemClicked(QModelIndex index);

signals:
    // A click on a checkable item of a group or device (type 0, the record's
    // id, 0) or of a group's video channel (type 1, its group's id, its id),
    // with the item's check state.
    void itemClicked(int type, uint groupId, uint chnId, int state);

public:
    // Builds the model anew from the list (the old one goes first).
    void create(IVMSList* list);
    void setItemType(int type);
    void setCheckable(bool checkable);
    void setDefaultCheckState(Qt::CheckState state);
    // The record subclasses leave out (a reference is held); null for none.
    void setExcludeItem(IVMSData* record);
    bool isModelNull() const;
    // Empties the model, giving back every item's record.
    void clearModel();

    IVMSData* getItemData(const QStandardItem* item) const;
    IVMSData* getItemData(const QModelIndex& index) const;
    IVMSData* getCurrentItemData() const;
    // The record of a top-level item (any column) with the id and type of
    // record; the last in row order when several have them.
    IVMSData* getSrcData(IVMSData* record) const;
    // The top-level item holding what getSrcData finds.
    QStandardItem* getItem(IVMSData* record) const;
    // The first top-level item whose text is exactly text.
    QStandardItem* getItem(QString& text) const;
    QModelIndex getModelIndex(QString& text) const;
    QStandardItem* getItem(int row, int column) const;
    QString getItemText(const QModelIndex& index) const;
    // Among the children of the current item's top-level item, the first whose
    // record has the type code.
    QStandardItem* getFirstItems(int type) const;

    void setItemText(const QModelIndex& index, QString& text);
    // Puts newRecord with text in the place of the top-level item holding old
    // itself; false when there is none or a record is null.
    bool replace(IVMSData* old, IVMSData* newRecord, QString& text);
    // Removes the item's row from its parent.
    void removeRow(const QModelIndex& index);
    // Shows the top-level rows whose text, or a direct child's, contains text
    // (case-sensitive), and hides the others; an empty text shows them all.
    void filterItem(const QString& text);
    // Adds the records of the checked or partly checked top-level items (when
    // parents) and of their checked, shown children. -1 without a model.
    int getCheckedItems(IVMSList* list, bool parents);
    // Adds the records of the checked children of the current top-level
    // item: -1 without a current record or when that item is unchecked or
    // childless, 0 otherwise.
    int getCurrentCheckedItems(IVMSList* list);
    // Does nothing: rows are removed through removeRow and deleteItem.
    void deleteItem(int row);
    void modifyItem(IVMSData* record);
    // Marks the first top-level item whose text contains text (any case)
    // with a red background.
    void macth(const QString& text);

    // Items are repainted, not searched for, when their data change.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Makes model the view's model; createModel calls it before building, so
    // rows can be hidden while they are added. The old selection model goes.
    void setTreeModel(QStandardItemModel* model);
    int recordRole() const { return userRole(); }
    // A new item for record (with a reference to it), text as text and tool
    // tip, and the icon.
    QStandardItem* newRecordItem(IVMSData* record, const QString& text, const QIcon& icon);
    // A built item's check box: with check boxes shown, checkable (and
    // tri-state when asked) by the checkable flag, in the default state.
    void giveCheckBox(QStandardItem* item, bool tristate);
    // Whether the user and bulk operations may change the item's check state.
    static bool isCheckEnabled(const QStandardItem* item);

    // Check state changes of many items: between beginItemBatch and
    // endItemBatch the model's signals are held and batchSet records what
    // changed; the end sends the notices, without check propagation.
    void beginItemBatch();
    void batchSet(QStandardItem* item, const QVariant& value, int role);
    void batchSetFlags(QStandardItem* item, Qt::ItemFlags flags);
    void endItemBatch();

    // The check rules from one item (inside a batch, or with a batch of its
    // own): a checked or unchecked tri-state item passes its state down, and
    // the item's ancestors take their children's state.
    void applyCheckRules(QStandardItem* item);

    // An id index of items: keyOf gives an item's key (false: not indexed);
    // items are indexed as they enter the model and dropped as they leave.
    void setItemKey(std::function<bool(const QStandardItem*, quint64*)> keyOf);
    QList<QStandardItem*> itemsByKey(quint64 key) const;

    QStandardItemModel* m_model = nullptr;
    int m_itemType = 0;
    int m_visibleKinds = -1;
    bool m_checkable = false;
    bool m_checkVisible = true;
    Qt::CheckState m_defaultCheckState = Qt::Unchecked;
    IVMSData* m_exclude = nullptr;

private:
    struct Batch;

    void onModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void pushDown(QStandardItem* item, Qt::CheckState state);
    void pushUp(QStandardItem* item);
    void emitClicked(QStandardItem* item);
    QStandardItem* topLevelHolding(const IVMSData* record) const;
    bool isShownInView(const QModelIndex& index) const;

    VMSTreeItemIndex* m_index;
    Batch* m_batch = nullptr;
    int m_batchDepth = 0;
    bool m_propagating = false;
};
