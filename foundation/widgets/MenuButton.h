// One entry of a title-bar menu: a tool button that remembers the tab and
// sub-entry it stands for and reports both when clicked.
#pragma once

#include "foundation/BrennixExport.h"

#include <QToolButton>

namespace DURID {

class BRENNIX_EXPORT MenuButton : public QToolButton
{
    Q_OBJECT
public:
    explicit MenuButton(QWidget* parent = nullptr);

    void SetTabIndex(int index);
    void SetSubIndex(int index);
    int GetSubIndex() const;

signals:
    // Hides QAbstractButton::clicked(bool), which still fires as well.
    void clicked(int tabIndex, int subIndex);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void OnClick();

private:
    int m_tabIndex = -1;
    int m_subIndex = -1;
};

} // namespace DURID
