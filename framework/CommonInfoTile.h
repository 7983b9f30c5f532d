// A title-bar tile: a small tool button whose hover pop-up shows the machine
// load, the logged-in account or a list of menu entries. The main window's
// title bar holds a load tile and an account tile; the combined side bar
// uses list tiles, one per tool-box group.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/Orientation.h"

#include <QPointer>
#include <QToolButton>

class IVMSDataUSR;

namespace DURID {

class IconInfoWidget;
class MenuButton;
class TileWidget;

enum TileType : int {
    TileMachineLoad = 0, // CpuMemWidget
    TileAccount = 1,     // AccountInfoWidget
    TileEntryList = 2,   // IconInfoWidget
};

class BRENNIX_EXPORT CommonInfoTile : public QToolButton
{
    Q_OBJECT
public:
    explicit CommonInfoTile(QWidget* parent = nullptr);
    // Deletes the pop-up wherever it lives.
    ~CommonInfoTile() override;

    // Makes the pop-up of that type (hidden, without parent until the cursor
    // first enters the tile). Meant to be called once; a second call replaces
    // the pop-up.
    void SetType(DURID::TileType type);
    DURID::TileType GetType() const;
    // 1 right of the tile, 0 above, 3 left, anything else centred below.
    void SetOrientation(DURID::Orientation orientation);
    void SetIcon(const QIcon& icon);
    // 2: leaving the tile does not hide the pop-up; it hides when the cursor
    // leaves the tile and pop-up region. Call after SetType.
    void SetMode(int mode);
    // Account tiles only: the tile shows the user's name, the pop-up the account.
    void SetAccountInfo(IVMSDataUSR* user);

    // List tiles forward these to their pop-up; other tiles do nothing, and
    // the add functions return a button placed nowhere (the caller's).
    void SetEnable(int index, bool enable);
    void SetIconSubnum(int n);
    MenuButton* addmainitem(const QString& text);
    MenuButton* addsubitem(const QString& text);

    // The pop-up; null before SetType and after the pop-up was deleted by
    // someone else.
    TileWidget* popup() const;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // An account tile shows as much of the name as fits, elided at the end,
    // with the whole name as its tool tip only when it does not fit.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString shownName() const;
    void updateNameTip();
    // The main window the tile lies in, null when none.
    QWidget* GetMainWindow() const;
    QPoint popupPosition(QWidget* mainWindow) const;
    // The pop-up of a list tile, null for other tiles.
    IconInfoWidget* list() const;
    void hostPopup(QWidget* mainWindow);
    void releasePopup();

    DURID::Orientation m_orientation = OrientationBottom;
    QPointer<TileWidget> m_popup;
    DURID::TileType m_type = TileType(-1);
    int m_mode = 1;
    // The window the pop-up lives in; it hands the pop-up back when it goes.
    QPointer<QWidget> m_host;
    QMetaObject::Connection m_hostGone;
};

} // namespace DURID
