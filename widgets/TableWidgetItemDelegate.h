// The editor of a DropableTableWidget's stay-time and stream-type columns: a
// spin box whose value is kept within 10..43200 seconds or 1..2, with a
// message when it had to be changed. Other columns get the plain editor.
#pragma once

#include "foundation/BrennixExport.h"

#include <QItemDelegate>

class BRENNIX_EXPORT TableWidgetItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit TableWidgetItemDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Writes the clamped value; the message follows once the edit is over,
    // so no modal loop runs inside the commit.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void createEditSignal(int nWndNo, int row);
};
