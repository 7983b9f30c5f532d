// A combo box whose entries carry their text as tool tip when the text is
// wider than the box, and whose list entries follow the style sheet (a styled
// item delegate). Dialogs use it in place of QComboBox.
#pragma once

#include "foundation/BrennixExport.h"

#include <QComboBox>
#include <QPointer>

class QStyledItemDelegate;

class BRENNIX_EXPORT ComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    ~ComboBox() override;

    using QComboBox::addItem;
    using QComboBox::insertItem;

    // The tool tip is decided once, against the width the box has now.
    void addItem(const QString& text, const QVariant& data = QVariant());
    // Also stores data under role of the new entry.
    void addItem(const QString& text, const QVariant& data, int role);
    void insertItem(int index, const QString& text, const QVariant& data = QVariant());
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setEntryToolTip(int index, const QString& text, const QFontMetrics& metrics);

    int m_width;
    // Guarded: a client's setItemDelegate deletes the one installed before.
    QPointer<QStyledItemDelegate> m_delegate;
};
