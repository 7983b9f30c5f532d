// What the drop table and its editor delegate share: the drag format and
// the header texts that mark the two edited columns.
#pragma once

#include <QCoreApplication>
#include <QTableWidget>

namespace Brennix {

inline const char kDeviceItemFormat[] = "VEV-DeviceItemType";
// Translation keys of the headers of the stay-time and stream-type columns.
inline const char kStayTimeTitle[] = "K4701_PTZ.StayTime(s)";
inline const char kStreamTypeTitle[] = "K4702_StreamType";

// Whether the header of column reads the translation of key; false without
// a header item.
inline bool isColumnTitled(const QTableWidget* table, int column, const char* key)
{
    const QTableWidgetItem* header = table ? table->horizontalHeaderItem(column) : nullptr;
    return header && header->text() == QCoreApplication::translate("QObject", key);
}

} // namespace Brennix
