// What the table tests share: a channel table whose cells come from the
// records' names ("name|address|size|tag": column 0 the name, 1 the id, 2 the
// address, 5 the size, user data the tag; "-" for a cell without a value),
// and a list of such records with ids from 1.
#pragma once

#include "sdk/dodazid/IVMSDataCHN.h"
#include "sdk/dodazid/IVMSList.h"
#include "views/VMSTableDataModel.h"

#include <QStringList>

#include <vector>

namespace TableFixtures {

class ChannelTable : public VMSTableDataModel
{
public:
    using VMSTableDataModel::VMSTableDataModel;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 6; }
    std::set<int> searched;
    int filterColumns(std::set<int>& columns) const override
    {
        columns = searched;
        return 0;
    }

protected:
    static QString part(IVMSData* record, int n)
    {
        return QString::fromUtf8(record->GetName().GetText()).section(QLatin1Char('|'), n, n);
    }
    static QVariant cell(const QString& text) { return text == QLatin1String("-") ? QVariant() : QVariant(text); }
    QVariant SplitDisplayColumn(IVMSData* record, int column) const override
    {
        switch (column) {
        case 0:
            return cell(part(record, 0));
        case 1:
            return record->GetID();
        case 2:
            return cell(part(record, 1));
        case 5:
            return cell(part(record, 2));
        default:
            return QString();
        }
    }
    QVariant GetUserData(const QModelIndex& index) const override
    {
        IVMSData* record = GetRowData(index.row());
        return record ? QVariant(part(record, 3)) : QVariant();
    }
};

inline IVMSDataCHN* channel(unsigned int id, const QString& spec)
{
    IVMSDataCHN* record = IVMSDataCHN::CreateObject();
    record->SetID(id);
    record->SetName(spec.toUtf8().constData());
    return record;
}

// A list of records with ids 1, 2, ... (the caller releases the list).
inline IVMSList* channels(const QStringList& specs)
{
    IVMSList* list = IVMSList::CreateObject();
    unsigned int id = 1;
    for (const QString& spec : specs) {
        IVMSDataCHN* record = channel(id++, spec);
        list->Add(record);
        record->Release();
    }
    return list;
}

// n records "cam<i>" with ids 1 .. n.
inline IVMSList* numbered(int count)
{
    QStringList specs;
    for (int i = 1; i <= count; ++i)
        specs << QStringLiteral("cam%1").arg(i, 3, 10, QLatin1Char('0'));
    return channels(specs);
}

// The ids shown in view order.
inline std::vector<unsigned int> ids(const QAbstractItemModel& model)
{
    std::vector<unsigned int> result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.push_back(model.index(row, 1).data().toUInt());
    return result;
}

// The checked rows' ids in view order.
inline std::vector<unsigned int> checkedIds(const QAbstractItemModel& model)
{
    std::vector<unsigned int> result;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, 0).data(CheckStateRole).toBool())
            result.push_back(model.index(row, 1).data().toUInt());
    }
    return result;
}

} // namespace TableFixtures

Q_DECLARE_METATYPE(std::vector<unsigned int>)
Q_DECLARE_METATYPE(std::set<int>)
Q_DECLARE_METATYPE(std::vector<int>)
