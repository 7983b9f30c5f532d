#include "foundation/PortValidator.h"

#include <QLocale>

PortValidator::PortValidator(QObject* parent)
    : QIntValidator(1, 65535, parent)
{
    // fixup() formats through the locale; keep it from adding separators.
    QLocale plain = locale();
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(plain);
}

QValidator::State PortValidator::validate(QString& input, int& pos) const
{
    for (const QChar c : qAsConst(input))
        if (!c.isDigit())
            return Invalid;
    return QIntValidator::validate(input, pos);
}
