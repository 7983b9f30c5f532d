/*
 * Three digit patterns cover the range: 249 and 255 match, 256 does not.
 */
#include "foundation/IPAddressValidator.h"

#include <QRegularExpression>

IPAddressValidator::IPAddressValidator(QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(QStringLiteral("(2[0-5]{2}|2[0-4][0-9]|1?[0-9]{1,2})")), parent)
{
}
