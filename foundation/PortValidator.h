// Validator for a TCP/UDP port number, 1 to 65535, written as plain digits.
#pragma once

#include "foundation/BrennixExport.h"

#include <QIntValidator>

class BRENNIX_EXPORT PortValidator : public QIntValidator
{
    Q_OBJECT
public:
    explicit PortValidator(QObject* parent = nullptr);

    // Anything but the digits 0 to 9 is invalid: the base would read "6,553"
    // as 6553, and Persian digits pass isDigit() but read as 0.
    State validate(QString& input, int& pos) const override;
};
