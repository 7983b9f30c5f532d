// The horizontal navigation tile: a 30-pixel icon left of a one-line caption
// of at most 160 pixels; a longer caption is elided and shown whole as the
// tile's tool tip. A left click emits clicked() with the tile's id.
#pragma once

#include "foundation/BrennixExport.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>

class QLabel;

class BRENNIX_EXPORT NavigationButtonH : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QFont titleFont READ titleFont WRITE setTitleFont)
    Q_PROPERTY(QFont textFont READ textFont WRITE setTextFont)
    Q_PROPERTY(int titleSize READ titleSize WRITE setTitleSize)
public:
    explicit NavigationButtonH(QWidget* parent = nullptr);

    void setIcon(const QPixmap& pixmap);
    // Measured in the tile's font.
    void setMainText(const QString& text);
    void setButtonID(int id);
    int getButtonID() const;

    // Kept for style sheets; the labels do not use them.
    void setTitleFont(const QFont& font);
    QFont titleFont() const;
    void setTextFont(const QFont& font);
    QFont textFont() const;
    // Always 0; setting does nothing.
    int titleSize() const;
    void setTitleSize(int size);
    // Does nothing: the caption is set with setMainText.
    void setText(const QString& text);

    void onClickedBtn();

    // The extent of the icon and caption.
    QSize sizeHint() const override;

signals:
    void clicked(int id);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap m_icon;
    QFont m_titleFont;
    QFont m_textFont;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    int m_id = -1;
};
