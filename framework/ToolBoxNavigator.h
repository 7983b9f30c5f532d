// A push-button entry for tool boxes the client builds itself: one button
// "toolboxnavigatorbutton" that the skin draws, selected through the
// properties "vmstype" ("item" or "tab") and "vmsselected". The library's
// own tool box uses the painted entries (ToolBoxNavigator2) instead.
#pragma once

#include "foundation/BrennixExport.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace DURID {

class BRENNIX_EXPORT ToolBoxNavigator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool vmsselected READ IsSelected WRITE SetSelected)
    Q_PROPERTY(QString vmstype READ GetNavType WRITE SetNavType)
public:
    explicit ToolBoxNavigator(QWidget* parent = nullptr);

    // Set "vmsselected" and re-apply the style sheet, so the look follows.
    void Select();
    void Deselect();
    // Store the property only.
    void SetSelected(bool selected);
    bool IsSelected() const;
    void SetNavType(const QString& type);
    QString GetNavType() const;

    void SetText(const QString& text);
    QString GetText() const;
    void BindClient(QWidget* client);
    QWidget* GetBindingClient() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    QHBoxLayout* buttonLayout() const;
    QPushButton* mainButton() const;

private:
    void repolish();

    QHBoxLayout* m_layout = nullptr;
    QPushButton* m_button = nullptr;
    bool m_selected = false;
    QString m_type = QStringLiteral("item");
    QPointer<QWidget> m_client;
};

} // namespace DURID
