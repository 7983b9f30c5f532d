// Keeps the number of checked, counted (enabled, or existing) and checked-
// and-counted rows of one column of a flat model as the model changes, so
// that a header check box follows its rows at O(1) per row change instead of
// counting them all. The table view and the item-widget tables use it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QAbstractItemModel>

#include <functional>
#include <vector>

class CheckTally : public QObject
{
    Q_OBJECT

public:
    enum Flag : quint8 {
        Checked = 1,
        Counted = 2,
    };
    // The flags of a cell of the column.
    using Reader = std::function<quint8(const QModelIndex&)>;

    // roles: the roles whose changes can change the flags.
    CheckTally(int column, Reader read, QVector<int> roles, QObject* parent = nullptr);

    void setModel(QAbstractItemModel* model);

    int rows() const { return int(m_rows.size()); }
    int checked() const { return m_checked; }
    int counted() const { return m_counted; }
    int countedChecked() const { return m_countedChecked; }
    // None, some or all: of the counted rows when there are any, else of all.
    Qt::CheckState state() const;

signals:
    void changed();

private:
    quint8 read(int row) const;
    void add(quint8 flags, int sign);
    void rebuild();
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void rowsInserted(const QModelIndex& parent, int first, int last);
    void rowsRemoved(const QModelIndex& parent, int first, int last);

    int m_column;
    Reader m_read;
    QVector<int> m_roles;
    QPointer<QAbstractItemModel> m_model;
    std::vector<QMetaObject::Connection> m_connections;
    std::vector<quint8> m_rows; // flags per row
    int m_checked = 0;
    int m_counted = 0;
    int m_countedChecked = 0;
};
