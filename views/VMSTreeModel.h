// A one-column item model over a hierarchy of record-library nodes: groups,
// video channels, alarm inputs, views and map nodes with their names and
// state icons. The client builds the hierarchy, hands its root to the model
// and changes it through the model's node operations, which tell the views.
#pragma once

#include "foundation/BrennixExport.h"

#include "sdk/dodazid/IVMSDataHIR.h"

#include <QAbstractItemModel>

Q_DECLARE_METATYPE(IVMSDataHIR*)

// Indexes: column 0; an index's internal pointer is its node. With the root
// shown the one top-level row is the root itself; otherwise the top-level
// rows are the root's children.
//
// Ownership: the model holds one reference to its root; the hierarchy holds
// its nodes and the nodes their records. A node enters the model only while
// it is in no other hierarchy, so no node has two parents.
//
// Nodes travel in a QVariant only as a typed pointer (NodeVariant); the
// model never takes an integer for a node: setData under Qt::UserRole and
// the QVariant AppendNode refuse anything else.
//
// GUI thread only.
class BRENNIX_EXPORT VMSTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit VMSTreeModel(QObject* parent = nullptr);
    ~VMSTreeModel() override;

    using QObject::parent;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Qt::UserRole: the node's record as a 64-bit integer (0 for none);
    // Qt::ToolTipRole: the node's name; every other role: TranslateRoleData.
    QVariant data(const QModelIndex& index, int role) const override;
    // Qt::ToolTipRole renames the node (no change notice). Qt::UserRole with
    // a NodeVariant puts that node in the index's place: the node must be in
    // no hierarchy and must not hold the index's node. Every other role,
    // Qt::EditRole included, is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The child of parent's node (the root for an invalid parent) holding that
    // record / being that node; invalid when there is none.
    virtual QModelIndex index(IVMSData* record, const QModelIndex& parent = QModelIndex()) const;
    virtual QModelIndex index(IVMSDataHIR* node, const QModelIndex& parent = QModelIndex()) const;
    // The record of the index's node, null for none.
    virtual IVMSData* data(const QModelIndex& index) const;
    // Gives every node below the root that holds old the record newRecord
    // (the model is reset). false without a root or a record.
    virtual bool ReplaceNode(IVMSData* old, IVMSData* newRecord, const QModelIndex& parent = QModelIndex());
    // Merges newNode's subtree into old, a child of parent or the root: old
    // takes newNode's record, the first children are merged pairwise, extra
    // children of newNode move to the end of old and extra children of old
    // go. false when newNode lies in the model's hierarchy.
    virtual bool ReplaceNode(IVMSDataHIR* old, IVMSDataHIR* newNode, const QModelIndex& parent = QModelIndex());
    // Appends a new node holding record / the node itself / the node of a
    // NodeVariant to parent's node (the root for an invalid parent); its
    // index, invalid when refused (no root, a node already in a hierarchy,
    // a node that would hold itself).
    virtual QModelIndex AppendNode(const QModelIndex& parent, IVMSData* record);
    virtual QModelIndex AppendNode(const QModelIndex& parent, IVMSDataHIR* node);
    virtual QModelIndex AppendNode(const QModelIndex& parent, const QVariant& node);
    // Removes the child of parent holding that record / that node; false
    // when there is none.
    virtual bool RemoveNode(IVMSData* record, const QModelIndex& parent = QModelIndex());
    virtual bool RemoveNode(IVMSDataHIR* node, const QModelIndex& parent = QModelIndex());
    // Removes the index's node; an invalid index removes every node under
    // the root. false for the root row and for indexes without a node.
    virtual bool RemoveNode(const QModelIndex& index);

    // The root; create makes one when there is none.
    IVMSDataHIR* GetRoot(bool create);
    // Makes node the root (the model takes a reference and is reset).
    QModelIndex SetRoot(IVMSDataHIR* node, bool showRoot);
    void Clear();
    // The node of an index of a VMSTreeModel, null for any other index.
    static IVMSDataHIR* NodeByIndex(const QModelIndex& index);
    // A node as a QVariant for setData and AppendNode.
    static QVariant NodeVariant(IVMSDataHIR* node);

protected:
    // Display text and icon of a node; a node without a record shows its
    // own text as display text.
    virtual QVariant TranslateRoleData(IVMSDataHIR* node, int role) const;

private:
    IVMSDataHIR* nodeOf(const QModelIndex& index) const;
    // The index that stands for node (the root row, or invalid for a hidden
    // root).
    QModelIndex indexOf(IVMSDataHIR* node) const;
    bool inHierarchy(const IVMSDataHIR* node) const;
    bool replaceAt(const QModelIndex& index, IVMSDataHIR* old, IVMSDataHIR* replacement);

    IVMSDataHIR* m_root = nullptr;
    bool m_showRoot = true;
};
