#include "widgets/ZyComboBox.h"

ZyComboBox::ZyComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ZyComboBox::on_currentIndexChanged);
    connect(this, &QComboBox::currentTextChanged, this, &ZyComboBox::on_currentTextChanged);
}

void ZyComboBox::on_currentIndexChanged(int nNewIndex)
{
    emit currentIndexChangedIncludeOldIndex(m_previousIndex, nNewIndex);
    // The text is left to the text signal, which Qt emits after this one:
    // storing it here would hand that signal the new text as the old.
    m_previousIndex = nNewIndex;
}

void ZyComboBox::on_currentTextChanged(QString strNewString)
{
    emit currentTextChangedIncludeOldString(m_previousText, strNewString);
    // The index is left to the index signal too: an editable box changes its
    // text first, and storing the index here would hand that signal the new
    // index as the old.
    m_previousText = strNewString;
}
