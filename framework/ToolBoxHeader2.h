// The header of a tool-box group: a painted entry (bold, level 0) that shows
// at its right whether the group is open (the group icon) or closed (the
// expand-group icon) once the group has items. The skin replaces the icons
// through the six "Grp..." properties.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/ToolBoxNavigator2.h"

#include <QPixmap>
#include <QPointer>
#include <QString>

namespace DURID {

class ToolBoxWidget;

class BRENNIX_EXPORT ToolBoxHeader2 : public ToolBoxNavigator2
{
    Q_OBJECT
    // Writing one loads that image; reading gives the file last written.
    Q_PROPERTY(QString GrpIconNoraml READ GetGrpIconNormal WRITE SetGrpIconNormal)
    Q_PROPERTY(QString GrpIconHover READ GetGrpIconHover WRITE SetGrpIconHover)
    Q_PROPERTY(QString GrpIconPressed READ GetGrpIconPressed WRITE SetGrpIconPressed)
    Q_PROPERTY(QString GrpExpIconNoraml READ GetExpGrpIconNormal WRITE SetExpGrpIconNormal)
    Q_PROPERTY(QString GrpExpIconHover READ GetExpGrpIconHover WRITE SetExpGrpIconHover)
    Q_PROPERTY(QString GrpExpIconPressed READ GetExpGrpIconPressed WRITE SetExpGrpIconPressed)
public:
    explicit ToolBoxHeader2(QWidget* parent = nullptr);

    // A negative count counts as 0; a group without items is never expanded.
    void SetGroupInfo(int count, bool expanded);
    bool IsExpanded() const;
    int GetItemCount() const;
    void SetGroup(DURID::ToolBoxWidget* group);
    DURID::ToolBoxWidget* GetGroup() const;

    void SetGrpIconNormal(const QString& file);
    void SetGrpIconHover(const QString& file);
    void SetGrpIconPressed(const QString& file);
    void SetExpGrpIconNormal(const QString& file);
    void SetExpGrpIconHover(const QString& file);
    void SetExpGrpIconPressed(const QString& file);
    QString GetGrpIconNormal() const;
    QString GetGrpIconHover() const;
    QString GetGrpIconPressed() const;
    QString GetExpGrpIconNormal() const;
    QString GetExpGrpIconHover() const;
    QString GetExpGrpIconPressed() const;

    // Does nothing: the group decides.
    void SetExpand(bool expand);
    // The width of the state icons: the pixmap's, or for a null one that of
    // the first group icon there is.
    void UpdateIconSize(const QPixmap& pixmap);
    int GetIconWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum IconRole { Normal, Hover, Pressed, Spare, IconRoles };
    void setGroupIcon(int role, const QString& file);
    void setExpandIcon(int role, const QString& file);

    bool m_expanded = false;
    QPointer<DURID::ToolBoxWidget> m_group;
    int m_count = 0;
    // Drawn while the group is open / closed; only Normal is drawn.
    QPixmap m_groupIcons[IconRoles];
    QPixmap m_expandIcons[IconRoles];
    QString m_groupFiles[IconRoles];
    QString m_expandFiles[IconRoles];
    int m_iconWidth = 0;
};

} // namespace DURID
