/*
 * Adds tool tips to entries too wide for the box and manages the lifetime of its own item
 * delegate. Added and inserted entries are measured against m_width, which resizeEvent keeps
 * current. Entries already present are not measured again after a resize.
 */
#include "foundation/widgets/ComboBox.h"

#include "foundation/widgets/WidgetStyling_p.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QStyledItemDelegate>

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_width(width())
    , m_delegate(new QStyledItemDelegate(this))
{
    setItemDelegate(m_delegate);
}

ComboBox::~ComboBox()
{
    // Null when the delegate has already been deleted elsewhere, which prevents a second delete.
    if (m_delegate) {
        // Take it out of the view first so the view never holds a freed delegate.
        if (view()->itemDelegate() == m_delegate)
            view()->setItemDelegate(nullptr);
        delete m_delegate;
    }
}

void ComboBox::addItem(const QString& text, const QVariant& data)
{
    QComboBox::addItem(text, data);
    setEntryToolTip(count() - 1, text, fontMetrics());
}

void ComboBox::addItem(const QString& text, const QVariant& data, int role)
{
    addItem(text, data);
    setItemData(count() - 1, data, role);
}

void ComboBox::insertItem(int index, const QString& text, const QVariant& data)
{
    // The base prepends for a negative index and appends past the end.
    const int position = qBound(0, index, count());
    QComboBox::insertItem(position, text, data);
    setEntryToolTip(position, text, view()->fontMetrics());
}

void ComboBox::clear()
{
    QComboBox::clear();
}

void ComboBox::paintEvent(QPaintEvent* event)
{
    // Drawn first so that the base class paints the box over it.
    Brennix::paintStyledBackground(this);
    QComboBox::paintEvent(event);
}

void ComboBox::resizeEvent(QResizeEvent* event)
{
    m_width = event->size().width();
    QComboBox::resizeEvent(event);
}

void ComboBox::setEntryToolTip(int index, const QString& text, const QFontMetrics& metrics)
{
    const bool fits = metrics.horizontalAdvance(text) <= m_width;
    // The empty string clears the tool tip.
    setItemData(index, fits ? QString() : text, Qt::ToolTipRole);
}
