/*
 * Builds an address editor from four octet fields and keeps no address of its own: text() joins
 * what the fields show at the time of the call. A change in one field passes through a private
 * slot, which sends the whole joined text on. A change made by code gives textchanged() alone;
 * typing gives textedited() as well.
 */
#include "widgets/MyIpAddrEdit.h"

#include "widgets/MyIpPartLineEdit.h"

#include <QLabel>
#include <QRegularExpression>

MyIpAddrEdit::MyIpAddrEdit(QWidget* parent)
    : QWidget(parent)
{
    for (int i = 0; i < 4; ++i) {
        m_parts[i] = new MyIpPartLineEdit(this);
        m_parts[i]->setGeometry(40 * i, 0, 40, 20);
    }
    for (int i = 0; i < 3; ++i) {
        m_dots[i] = new QLabel(QStringLiteral(" ."), this);
        m_dots[i]->setAlignment(Qt::AlignCenter);
        // The first dot covers x 37 to 42, across the border of two fields at 40. Made after the
        // fields, it is stacked above them.
        m_dots[i]->setGeometry(37 + 40 * i, 1, 6, 18);
    }
    for (int i = 0; i < 3; ++i) {
        QWidget::setTabOrder(m_parts[i], m_parts[i + 1]);
        // The last field gets no successor, so a full stop typed there moves nowhere.
        m_parts[i]->set_nexttab_edit(m_parts[i + 1]);
    }
    for (MyIpPartLineEdit* part : m_parts) {
        connect(part, &QLineEdit::textChanged, this, &MyIpAddrEdit::textchangedslot);
        connect(part, &QLineEdit::textEdited, this, &MyIpAddrEdit::texteditedslot);
    }
    // No layout: the fields sit at fixed places, and a layout holding the
    // editor still gives it room for all four.
    setMinimumSize(160, 20);
}

void MyIpAddrEdit::settext(const QString& text)
{
    static const QRegularExpression address(
        QStringLiteral("^((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)$"));
    const bool valid = address.match(text).hasMatch();
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        m_parts[i]->setText(valid ? parts.at(i) : QString());
}

QString MyIpAddrEdit::text() const
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(m_parts[0]->text(), m_parts[1]->text(), m_parts[2]->text(), m_parts[3]->text());
}

void MyIpAddrEdit::clearAllIPLineEdit()
{
    for (MyIpPartLineEdit* part : m_parts)
        part->clear();
}

bool MyIpAddrEdit::isEmptyIPAddr() const
{
    for (const MyIpPartLineEdit* part : m_parts) {
        if (part->text().isEmpty())
            return true;
    }
    return false;
}

void MyIpAddrEdit::setIPPartRange(int part, int min, int max)
{
    if (part >= 1 && part <= 4)
        m_parts[part - 1]->setEditRange(min, max);
}

void MyIpAddrEdit::setStyleSheet(const QString& styleSheet)
{
    for (MyIpPartLineEdit* part : m_parts)
        part->setStyleSheet(styleSheet);
}

void MyIpAddrEdit::textchangedslot(QString)
{
    emit textchanged(text());
}

void MyIpAddrEdit::texteditedslot(QString)
{
    emit textedited(text());
}
