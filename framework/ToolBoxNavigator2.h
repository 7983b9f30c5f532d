// One painted entry of a tool box: its text (bold for a group header), an
// optional icon at the left and, while selected, a coloured bar and
// background. It is bound to the client widget that the tool box hands on
// when the entry is selected. The skin sets the colours through the
// properties "NavColorSelected" and "NavBgColorSelected".
#pragma once

#include "foundation/BrennixExport.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace DURID {

class BRENNIX_EXPORT ToolBoxNavigator2 : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor NavColorSelected READ GetColorSelected WRITE SetColorSelected)
    Q_PROPERTY(QColor NavBgColorSelected READ GetBgColorSelected WRITE SetBgColorSelected)
    // Writing loads the image file; reading gives the file last written.
    Q_PROPERTY(QString NavIcon READ GetIconFile WRITE SetIcon)
public:
    // 45 pixels high.
    explicit ToolBoxNavigator2(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString GetText() const;
    void SetIcon(const QString& file);
    QString GetIconFile() const;
    void SetColorSelected(const QColor& colour);
    QColor GetColorSelected() const;
    void SetBgColorSelected(const QColor& colour);
    QColor GetBgColorSelected() const;

    void Select();
    void Deselect();
    bool IsSelected() const;

    void BindClient(QWidget* client);
    QWidget* GetBindingClient() const;

    // 1 an item, 0 a group header (bold, another indent).
    void SetNavType(int level);
    int GetNavType() const;
    // Exactly Qt::AlignLeft puts the text at the left behind an indent;
    // anything else centres it.
    void SetTextAlignment(Qt::Alignment alignment);
    Qt::Alignment GetTextAlignment() const;

signals:
    // A mouse button released over the entry.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_alignment = Qt::AlignCenter;
    QColor m_colorSelected = QColor(255, 0, 0);
    QColor m_bgColorSelected = QColor(0, 255, 0);
    int m_level = 1;
    QPixmap m_icon;
    QString m_iconFile;
    QPointer<QWidget> m_client;
    QString m_text;
    bool m_selected = false;
    // The tool tip this entry set for its elided text, cleared once it fits.
    QString m_elisionTip;
};

} // namespace DURID
