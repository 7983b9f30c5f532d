// Validator for one decimal octet of an IPv4 address (0 to 255, two-digit
// forms with a leading zero allowed), for the four fields of address edits.
#pragma once

#include "foundation/BrennixExport.h"

#include <QRegularExpressionValidator>

class BRENNIX_EXPORT IPAddressValidator : public QRegularExpressionValidator
{
    Q_OBJECT
public:
    explicit IPAddressValidator(QObject* parent = nullptr);
};
