/*
 * Gives two kinds of table column a spin box and leaves the rest to QItemDelegate. createEditor
 * chooses by the column's title and stores the choice as the editor's type; setModelData later
 * reads that type to pick the limits, without looking at the title again. The number goes into the
 * model first, and a message about a changed number is queued behind it.
 */
#include "widgets/TableWidgetItemDelegate.h"

#include "framework/notices/MessageBox.h"
#include "widgets/DropableTableWidget_p.h"
#include "widgets/SpinBoxHaveData.h"

#include <QPointer>
#include <QTableWidget>
#include <QTimer>

namespace {

const int kMinStay = 10;
const int kMaxStay = 43200;
const int kMinStream = 1;
const int kMaxStream = 2;

// The table an editor's parent (the viewport) belongs to.
QTableWidget* tableOf(QWidget* viewport)
{
    return viewport ? qobject_cast<QTableWidget*>(viewport->parentWidget()) : nullptr;
}

// Queued on the event loop with table as context, so the call is dropped if the table is destroyed
// before it runs.
void postMessage(QWidget* table, const QString& text)
{
    QTimer::singleShot(0, table, [table, text]() { DURID::MessageBox::Information(table, QString(), text); });
}

} // namespace

TableWidgetItemDelegate::TableWidgetItemDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

QWidget* TableWidgetItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    QTableWidget* table = tableOf(parent);
    if (!table)
        return nullptr;
    const int column = index.column();
    int type = -1;
    if (Brennix::isColumnTitled(table, column, Brennix::kStayTimeTitle))
        type = SpinBoxHaveData::StayTime;
    else if (Brennix::isColumnTitled(table, column, Brennix::kStreamTypeTitle))
        type = SpinBoxHaveData::StreamType;
    // Another column must not be clamped as a stay time.
    if (type < 0)
        return QItemDelegate::createEditor(parent, option, index);
    auto* editor = new SpinBoxHaveData(parent);
    editor->setType(type);
    // The box takes more than the cell keeps: a typed 5 must reach setModelData to become 10 and
    // be reported, and a range starting at 10 would prevent that.
    if (type == SpinBoxHaveData::StayTime)
        editor->setRange(0, 99999);
    else
        editor->setRange(0, 9);
    editor->setRow(index.row());
    editor->setColumn(column);
    return editor;
}

void TableWidgetItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* spin = qobject_cast<SpinBoxHaveData*>(editor);
    if (!spin) {
        QItemDelegate::setEditorData(editor, index);
        return;
    }
    bool ok = false;
    const int value = index.data(Qt::DisplayRole).toInt(&ok);
    // Text that is no number leaves the spin box at its own starting value.
    if (ok)
        spin->setValue(value);
}

void TableWidgetItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                           const QModelIndex& index) const
{
    auto* spin = qobject_cast<SpinBoxHaveData*>(editor);
    if (!spin) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Takes in text still being typed, so that value() below is up to date.
    spin->interpretText();
    const int typed = spin->value();
    int value = typed;
    const char* message = nullptr;
    if (spin->type() == SpinBoxHaveData::StayTime) {
        value = qBound(kMinStay, typed, kMaxStay);
        message = "K4719_StayTimeInfo";
    } else if (spin->type() == SpinBoxHaveData::StreamType) {
        value = qBound(kMinStream, typed, kMaxStream);
        message = "K4720_ChannelStreamInfo";
    }
    model->setData(index, value, Qt::EditRole);
    // message is set in here: a type without limits leaves value equal to typed.
    if (value != typed) {
        if (QTableWidget* table = tableOf(spin->parentWidget()))
            postMessage(table, QCoreApplication::translate("QObject", message));
    }
}
