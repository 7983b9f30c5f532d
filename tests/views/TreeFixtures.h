// Shared fixtures of the tree view tests: group, channel and device records,
// and the points a user clicks on an item.
#pragma once

#include "support/BrennixTest.h"

#include "sdk/dodazid/DODAzid.h"
#include "sdk/varevover/VaREvover.h"
#include "sdk/varevover/ZyCSiteFile.h"
#include "sdk/varevover/ZyCTestHook.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

namespace TreeFixtures {

// A group "name" (id) with video channels id*100+1.. and alarm inputs
// id*100+51.., named "<name> cam <n>" and "<name> door <n>".
inline IVMSDataGRP* group(unsigned int id, const QByteArray& name, int videos, int alarms)
{
    IVMSDataGRP* made = IVMSDataGRP::CreateObject();
    made->SetID(id);
    made->SetName(name.constData());
    for (int i = 1; i <= videos + alarms; ++i) {
        const bool video = i <= videos;
        IVMSDataGRPItem* item = video ? static_cast<IVMSDataGRPItem*>(IVMSDataGRPVideoItem::CreateObject())
                                      : static_cast<IVMSDataGRPItem*>(IVMSDataGRPAlarmInItem::CreateObject());
        const int n = video ? i : i - videos;
        item->SetID(id * 100 + (video ? 0 : 50) + n);
        item->SetName((name + (video ? " cam " : " door ") + QByteArray::number(n)).constData());
        made->AddItem(item);
        item->Release();
    }
    return made;
}

inline IVMSData* record(unsigned int type, unsigned int id, const QByteArray& name)
{
    IVMSData* made = IVMSData::CreateByType(type);
    made->SetID(id);
    made->SetName(name.constData());
    return made;
}

// A list of the records; gives back the caller's references to them.
inline IVMSList* listOf(std::initializer_list<IVMSData*> records)
{
    IVMSList* list = IVMSList::CreateObject();
    for (IVMSData* held : records) {
        list->Add(held);
        held->Release();
    }
    return list;
}

// Opens a session of the client library on a site file of these members
// (the server and a user are added); 0 on success.
inline int openSiteSession(QJsonObject members, void** session)
{
    members.insert(QStringLiteral("server"), QJsonObject{{"host", "127.0.0.1"}, {"port", 9000}});
    members.insert(QStringLiteral("users"), QJsonArray{QJsonObject{{"id", 1}, {"name", "admin"}, {"accountType", 2}}});
    ZyCSiteFile file;
    file.SetDocument(members);
    const QString path = BrennixTest::workingFolder() + QStringLiteral("/site.json");
    if (!file.Save(path) || ZyCSetSiteFile(path.toLocal8Bit().constData()) != 0)
        return -1;
    ZyCTestHook::SetResult(QStringLiteral("ZyCCreateServer"), 0, 1);
    return ZyCCreateServer(session, "http://127.0.0.1:9000/longpolling", "admin", "x", 0);
}

// Where the item's check box is drawn.
inline QPoint checkBoxAt(QTreeView& view, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.rect = view.visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.widget = &view;
    return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view).center();
}

inline QPoint textAt(QTreeView& view, const QModelIndex& index)
{
    const QRect rect = view.visualRect(index);
    return QPoint(rect.left() + rect.width() / 2, rect.center().y());
}

// A mouse move over the viewport with exactly these buttons held.
inline void moveMouse(QTreeView& view, const QPoint& at, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, at, view.viewport()->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
}

inline void pressMouse(QTreeView& view, const QPoint& at, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
}

inline void releaseMouse(QTreeView& view, const QPoint& at, Qt::MouseButton button)
{
    QMouseEvent release(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &release);
}

} // namespace TreeFixtures
