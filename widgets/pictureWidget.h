// A thumbnail tile of a picture list: the picture above an information line,
// an optional check box, and a small delete button in the top-right corner
// shown while the mouse is over the tile (once enabled with deleteBtn(true)).
#pragma once

#include "foundation/BrennixExport.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

class QPushButton;

namespace Ui {
class pictureWidget;
}

class BRENNIX_EXPORT pictureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit pictureWidget(QWidget* parent = nullptr);
    ~pictureWidget() override;

    // Shows the pixmap and keeps it as the current one.
    void setPixmap(const QPixmap& pixmap);
    QPixmap getPixmap() const;
    // Shows the pixmap and keeps it as the default.
    void setDefaultPixmap(const QPixmap& pixmap);
    // Shows the default pixmap again; the current one is kept.
    void clearPixmap();
    // The information line, shown from the first call on.
    void setInfo(const QString& text);
    QString getInfo() const;
    void setPicId(int id);
    int getPicId() const;
    // Opaque to the tile; the client keeps its ownership.
    void setData(void* data);
    void* getData() const;
    // Enables the delete button shown on hover.
    void deleteBtn(bool enabled);
    void deleteBtnBottom(bool visible);
    void modify(bool visible);
    // Unchecks the box, and shows it when visible (a shown box stays shown).
    void select(bool visible);
    void setChecked(bool checked);
    void setCheckState(bool checked);
    Qt::CheckState getcheckboxstate() const;

signals:
    // pixmap is the tile's copy of the picture it shows: valid while the tile
    // lives and shows it; copy it to keep it.
    void checkState(int picId, int state, QPixmap* pixmap, pictureWidget* widget);
    void deletePic(int index);

protected slots:
    void deleteBtn_clicked();

private slots:
    void on_checkBox_stateChanged(int arg1);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showPixmap(const QPixmap& pixmap);
    void placeDeleteButton();

    std::unique_ptr<Ui::pictureWidget> m_ui;
    QPushButton* m_deleteBtn = nullptr;
    int m_picId = 0;
    bool m_deleteEnabled = false;
    void* m_data = nullptr;
    QPixmap m_current;
    QPixmap m_default;
    QString m_info;
    QPixmap m_shown;
};
