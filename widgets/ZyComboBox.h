// A combo box whose change signals also carry the value before the change:
// the previous index with the new one, and the previous text with the new.
#pragma once

#include "foundation/BrennixExport.h"

#include <QComboBox>
#include <QString>

class BRENNIX_EXPORT ZyComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ZyComboBox(QWidget* parent = nullptr);

signals:
    void currentIndexChangedIncludeOldIndex(int nOldIndex, int nNewIndex);
    void currentTextChangedIncludeOldString(QString strOldText, QString strNewText);

private slots:
    void on_currentIndexChanged(int nNewIndex);
    void on_currentTextChanged(QString strNewString);

private:
    int m_previousIndex = -1;
    QString m_previousText;
};
