// The demo's layout editor page: the library's editor panel over a plain
// split or a saved layout. Drag over cells and merge them (right-click for
// the editor's menu), then save the layout under a name. Saved layouts are
// panel-layout records kept in "PageConfig.ini"; the live view's layout menu
// offers them.
#pragma once

#include "framework/PageBase.h"
#include "video/VideoPanelLayout.h"

#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QMenu;

namespace DURID {
class VideoEditPanel;
}

class DemoLayoutEditor : public DURID::PageBase
{
    Q_OBJECT
public:
    DemoLayoutEditor();

    struct SavedLayout
    {
        QString name;
        DURID::VideoPanelLayout layout;
    };
    // The layouts saved so far, in the order they were first saved. Entries
    // that are not a sound layout are left out.
    static QList<SavedLayout> savedLayouts();
    // Keeps layout under name, in place of one of the same name; false when
    // the file could not be written or the list is full.
    static bool saveLayout(const QString& name, const DURID::VideoPanelLayout& layout);
    // Adds the saved layouts to the end of menu, read again each time the
    // menu opens; choosing one calls chosen with it.
    static void offerSavedLayouts(QMenu* menu, std::function<void(const DURID::VideoPanelLayout&)> chosen);

private:
    void fillStarts();
    void startFrom(int index);
    void save();

    DURID::VideoEditPanel* m_panel = nullptr;
    QComboBox* m_start = nullptr;
    QLabel* m_status = nullptr;
};
