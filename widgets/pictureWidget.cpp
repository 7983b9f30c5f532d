/*
 * Shows one picture with an optional caption, check box and buttons, and reports deletion and
 * check changes with the id from setPicId. Three pixmaps are kept apart: the one last given to
 * setPixmap, the default, and m_shown, the one on the label. The setters and clearPixmap go
 * through showPixmap, which keeps m_shown and the label in step. The corner delete button comes up
 * when the pointer enters, if deleteBtn has enabled it, and goes when the pointer leaves.
 */
#include "widgets/pictureWidget.h"

#include "foundation/VADEvuzore.h"

#include "ui_pictureWidget.h"

#include <QPushButton>

namespace {
const int kDeleteSide = 13;
}

pictureWidget::pictureWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::pictureWidget)
{
    m_ui->setupUi(this);
    // Caption, check box and the two tool buttons start hidden; setInfo, select, modify and
    // deleteBtnBottom bring them out.
    m_ui->labelInfo->hide();
    m_ui->labelInfo->setWordWrap(true);
    m_ui->checkBox->hide();
    m_ui->toolButton_modify->hide();
    m_ui->toolButton_deletebottom->hide();
    setMouseTracking(true);

    m_deleteBtn = new QPushButton(this);
    m_deleteBtn->setObjectName(QStringLiteral("m_deleteBtn"));
    const QString image = VADEvuzore::GetStyleFolder() + QStringLiteral("image/btn_close_over.png");
    m_deleteBtn->setStyleSheet(QStringLiteral("QPushButton { border-image: url(%1); background: transparent; border: none; }"
                                              "QPushButton:hover { border-image: url(%1); background: transparent; border: none; }")
                                   .arg(image));
    m_deleteBtn->setFixedSize(kDeleteSide, kDeleteSide);
    placeDeleteButton();
    connect(m_deleteBtn, &QPushButton::clicked, this, &pictureWidget::deleteBtn_clicked);
    m_deleteBtn->hide();
}

pictureWidget::~pictureWidget() = default;

void pictureWidget::setPixmap(const QPixmap& pixmap)
{
    m_current = pixmap;
    showPixmap(pixmap);
}

QPixmap pictureWidget::getPixmap() const
{
    return m_current;
}

// Shown at once, even over a picture from setPixmap, which getPixmap still returns.
void pictureWidget::setDefaultPixmap(const QPixmap& pixmap)
{
    m_default = pixmap;
    showPixmap(pixmap);
}

void pictureWidget::clearPixmap()
{
    showPixmap(m_default);
}

void pictureWidget::setInfo(const QString& text)
{
    m_info = text;
    m_ui->labelInfo->setText(text);
    m_ui->labelInfo->show();
}

QString pictureWidget::getInfo() const
{
    return m_info;
}

void pictureWidget::setPicId(int id)
{
    m_picId = id;
}

int pictureWidget::getPicId() const
{
    return m_picId;
}

// The pointer is only stored and handed back; the widget does not delete it.
void pictureWidget::setData(void* data)
{
    m_data = data;
}

void* pictureWidget::getData() const
{
    return m_data;
}

// Enabling shows nothing yet: the button comes up with the next enterEvent.
void pictureWidget::deleteBtn(bool enabled)
{
    m_deleteEnabled = enabled;
    if (!enabled)
        m_deleteBtn->hide();
}

void pictureWidget::deleteBtnBottom(bool visible)
{
    m_ui->toolButton_deletebottom->setVisible(visible);
}

void pictureWidget::modify(bool visible)
{
    m_ui->toolButton_modify->setVisible(visible);
}

void pictureWidget::select(bool visible)
{
    m_ui->checkBox->setChecked(false);
    if (visible)
        m_ui->checkBox->show();
}

void pictureWidget::setChecked(bool checked)
{
    m_ui->checkBox->setChecked(checked);
}

void pictureWidget::setCheckState(bool checked)
{
    m_ui->checkBox->setChecked(checked);
    m_ui->checkBox->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

Qt::CheckState pictureWidget::getcheckboxstate() const
{
    return m_ui->checkBox->checkState();
}

void pictureWidget::deleteBtn_clicked()
{
    emit deletePic(m_picId);
}

// The receiver gets the address of m_shown, so it is valid only while this widget lives, and the
// picture behind it changes with the next showPixmap.
void pictureWidget::on_checkBox_stateChanged(int arg1)
{
    emit checkState(m_picId, arg1, &m_shown, this);
}

void pictureWidget::enterEvent(QEvent* event)
{
    if (m_deleteEnabled) {
        // The tile may have been resized since the last time.
        placeDeleteButton();
        m_deleteBtn->show();
        m_deleteBtn->raise();
    }
    QWidget::enterEvent(event);
}

// Moving onto the delete button, a child, is no leave in Qt, so it stays up to be clicked.
void pictureWidget::leaveEvent(QEvent* event)
{
    m_deleteBtn->hide();
    QWidget::leaveEvent(event);
}

void pictureWidget::showPixmap(const QPixmap& pixmap)
{
    m_shown = pixmap;
    m_ui->labelPic->setPixmap(pixmap);
}

// In a widget 100 pixels wide the 13-pixel button goes to x = 87, flush with the top right corner.
void pictureWidget::placeDeleteButton()
{
    m_deleteBtn->move(width() - kDeleteSide, 0);
}
