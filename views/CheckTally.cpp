/*
 * Mirrors one flag byte per top-level row and keeps three running sums of them, which state()
 * reads without asking the model. Changed, inserted and removed rows adjust the sums by what they
 * add or take away; moves, layout and column changes and resets start again from rebuild(). The
 * stored byte is what is later subtracted, so m_rows and the sums must change together.
 */
#include "views/CheckTally_p.h"

#include <algorithm>

CheckTally::CheckTally(int column, Reader read, QVector<int> roles, QObject* parent)
    : QObject(parent)
    , m_column(column)
    , m_read(std::move(read))
    , m_roles(std::move(roles))
{
}

void CheckTally::setModel(QAbstractItemModel* model)
{
    // Without this, signals of the old model would still change sums that now describe the new
    // one.
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_model = model;
    if (model) {
        m_connections = {
            connect(model, &QAbstractItemModel::dataChanged, this, &CheckTally::dataChanged),
            connect(model, &QAbstractItemModel::rowsInserted, this, &CheckTally::rowsInserted),
            connect(model, &QAbstractItemModel::rowsRemoved, this, &CheckTally::rowsRemoved),
            connect(model, &QAbstractItemModel::rowsMoved, this, &CheckTally::rebuild),
            connect(model, &QAbstractItemModel::layoutChanged, this, &CheckTally::rebuild),
            connect(model, &QAbstractItemModel::modelReset, this, &CheckTally::rebuild),
            connect(model, &QAbstractItemModel::columnsInserted, this, &CheckTally::rebuild),
            connect(model, &QAbstractItemModel::columnsRemoved, this, &CheckTally::rebuild),
        };
    }
    rebuild();
}

Qt::CheckState CheckTally::state() const
{
    // With 5 rows, 3 of them counted and all 3 checked, the result is Checked, whatever the other
    // 2 hold.
    const int total = m_counted > 0 ? m_counted : rows();
    const int checked = m_counted > 0 ? m_countedChecked : m_checked;
    if (checked == 0 || total == 0)
        return Qt::Unchecked;
    return checked == total ? Qt::Checked : Qt::PartiallyChecked;
}

quint8 CheckTally::read(int row) const
{
    return m_read(m_model->index(row, m_column));
}

void CheckTally::add(quint8 flags, int sign)
{
    if (flags & Checked)
        m_checked += sign;
    if (flags & Counted)
        m_counted += sign;
    if ((flags & Checked) && (flags & Counted))
        m_countedChecked += sign;
}

void CheckTally::rebuild()
{
    m_rows.clear();
    m_checked = m_counted = m_countedChecked = 0;
    const int count = m_model ? m_model->rowCount() : 0;
    m_rows.reserve(size_t(count));
    for (int row = 0; row < count; ++row) {
        m_rows.push_back(read(row));
        add(m_rows.back(), 1);
    }
    emit changed();
}

void CheckTally::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles)
{
    if (topLeft.parent().isValid() || topLeft.column() > m_column || bottomRight.column() < m_column)
        return;
    if (!roles.isEmpty() && std::none_of(roles.begin(), roles.end(), [this](int role) { return m_roles.contains(role); }))
        return;
    bool any = false;
    const int last = std::min(bottomRight.row(), rows() - 1);
    for (int row = std::max(0, topLeft.row()); row <= last; ++row) {
        const quint8 now = read(row);
        quint8& was = m_rows[size_t(row)];
        if (now != was) {
            // Going from 3 (checked and counted) to 2 (counted) lowers m_checked and
            // m_countedChecked by 1 and leaves m_counted where it was.
            add(was, -1);
            add(now, 1);
            was = now;
            any = true;
        }
    }
    if (any)
        emit changed();
}

void CheckTally::rowsInserted(const QModelIndex& parent, int first, int last)
{
    // first equal to rows() appends; a larger one would put the insert position past the end of
    // m_rows.
    if (parent.isValid() || first > rows())
        return;
    std::vector<quint8> added;
    for (int row = first; row <= last; ++row) {
        added.push_back(read(row));
        add(added.back(), 1);
    }
    m_rows.insert(m_rows.begin() + first, added.begin(), added.end());
    emit changed();
}

void CheckTally::rowsRemoved(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid() || last >= rows())
        return;
    // The model has already dropped these rows when rowsRemoved arrives, so their flags can come
    // only from m_rows.
    for (int row = first; row <= last; ++row)
        add(m_rows[size_t(row)], -1);
    // The end of erase is exclusive: first 2 and last 4 take out rows 2, 3 and 4.
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
    emit changed();
}
