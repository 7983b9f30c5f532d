// The tree of the system's device groups with their video channels and
// alarm inputs (or two folders per group): shows play status on channel
// items and is the drag source of groups, channels and views for the video
// panels. The client sets the flags, then calls create with group records.
#pragma once

#include "views/PreviewDragDropMSg.h"
#include "views/VMSTreeView.h"

#include <QIcon>

#include <functional>

// Item type bits (setItemType): 4 a video folder per group, 8 an alarm-input
// folder per group (folder mode: 16 and 32 are then not used), 16 the
// group's video channels, 32 its alarm inputs. Visible kinds (setVisible):
// 16 video-channel rows shown, 32 alarm-input rows shown.
//
// Channels and alarm inputs are found by group and id through an index, so
// a lookup or a play-status update costs the same at any size of site.
class BRENNIX_EXPORT GroupTreeView : public VMSTreeView
{
    Q_OBJECT
public:
    // What getItemType reports.
    enum ItemKind {
        KindNone = 0,
        KindGroup = 1,
        KindVideoFolder = 2,
        KindAlarmInFolder = 3,
        KindVideo = 4,
        KindAlarmIn = 5,
    };
    // The role a folder item keeps its kind (2 or 3) under.
    static constexpr int ItemKindRole = Qt::UserRole + 1100;

    explicit GroupTreeView(QWidget* parent = nullptr);
    ~GroupTreeView() override;

    // A group (source 0), a group's video channel (1) or a view (5); any
    // other record gives an invalid message, and no record none.
    PreviewDragDropMSg* GenerateDragMessage(const QModelIndex& index) override;
    void SetCheckVisible(bool visible, Qt::CheckState state) override;
    // Every group with children and their checkable members get the state;
    // itemClicked goes out for each group afterwards.
    void SetAllItemCheckState(Qt::CheckState state) override;
    using VMSTreeView::deleteItem;
    // Removes the group item of that record (by id and type) with its members.
    void deleteItem(IVMSData* record) override;
    QStandardItem* addItem(IVMSData* record) override;
    // A group record only: false for anything else, and nothing changes.
    bool setItemData(QStandardItem* item, IVMSData* record) override;
    QAbstractItemModel* createModel(IVMSList* list) override;
    QStandardItem* createGroup(QStandardItem* parent, IVMSDataGRP* group) override;
    int createFilter(QStandardItem* item, IVMSData* record) override;
    int createVideoItem(QStandardItem* parent, IVMSData* record) override;
    int createAlarmInItem(QStandardItem* parent, IVMSData* record) override;
    // A hook for subclasses; does nothing here.
    virtual void Filtering(std::function<bool(QStandardItem*)>& filter, bool on);

    // The video channel or alarm input of that id in that group.
    QStandardItem* getItemByObjId(uint groupId, uint chnId);
    int getItemType(const QModelIndex& index);
    // Sets a member's state (its group follows); no signal.
    void setItemCheckState(uint groupId, uint chnId, Qt::CheckState state);
    // 1 playing, 0 not; other values change nothing.
    void setItemPlayStatus(uint groupId, uint chnId, int status);
    void setDragGroupEnabled(bool enabled);
    using QWidget::setVisible;
    // The visible kinds; only with a model (without one nothing is stored).
    void setVisible(int mask);
    IVMSData* GetItemBindingData(const QModelIndex& index);

protected:
    QStandardItem* getChnItem(QStandardItem* parent, uint id);
    QStandardItem* insertChnItem(QStandardItem* parent, IVMSData* member, int kind);
    void loadChnItems(QStandardItem* item, IVMSData* group);
    // Gives back the records of the item's descendants; the items stay, so
    // the caller removes them next.
    void destroySubItem(QStandardItem* item);

private:
    bool folderMode() const { return m_itemType & (4 | 8); }
    bool kindShown(unsigned int recordType) const;
    void showMembers(QStandardItem* group);
    int createMembers(QStandardItem* parent, IVMSData* record, unsigned int type, int kind);
    void loadIcons();

    QIcon m_groupIcon;
    QIcon m_videoIcon;
    QIcon m_videoPlayIcon;
    QIcon m_alarmInIcon;
};
