// An IPv4 address editor of four fixed 40 x 20 octet fields, with per-field
// ranges and the dotted text in its signals. text() keeps empty fields empty
// ("192.168..1"); isEmptyIPAddr() is true when any field is empty.
#pragma once

#include "foundation/BrennixExport.h"

#include <QString>
#include <QWidget>

class QLabel;
class MyIpPartLineEdit;

class BRENNIX_EXPORT MyIpAddrEdit : public QWidget
{
    Q_OBJECT
public:
    explicit MyIpAddrEdit(QWidget* parent = nullptr);

    // A whole dotted address fills the fields; any other text empties them.
    void settext(const QString& text);
    QString text() const;
    void clearAllIPLineEdit();
    bool isEmptyIPAddr() const;
    // part 1..4; other part numbers are ignored.
    void setIPPartRange(int part, int min, int max);
    // Styles the four fields, not the editor itself (hides QWidget's).
    void setStyleSheet(const QString& styleSheet);

signals:
    void textchanged(QString text);
    void textedited(QString text);

private slots:
    void textchangedslot(QString text);
    void texteditedslot(QString text);

private:
    MyIpPartLineEdit* m_parts[4] = {};
    QLabel* m_dots[3] = {};
};
