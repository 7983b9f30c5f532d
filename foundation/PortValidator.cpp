#include "foundation/PortValidator.h"

#include <QLocale>

PortValidator::PortValidator(QObject* parent)
    : QIntValidator(1, 65535, parent)
{
    // Ports are read back with the C locale's plain digits: validate and fix
    // up with them too, without group separators, whatever the client's
    // locale writes numbers with.
    QLocale plain = QLocale::c();
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(plain);
}

QValidator::State PortValidator::validate(QString& input, int& pos) const
{
    for (const QChar c : qAsConst(input))
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Invalid;
    return QIntValidator::validate(input, pos);
}
