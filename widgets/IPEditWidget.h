// An IPv4 address editor of four octet fields framed as one line edit, with
// the address also as a 32-bit number (first octet in bits 31..24). Device
// and server forms use it; a style sheet can select on the property
// "vmsfocused", true while the caret is in any field.
#pragma once

#include "foundation/BrennixExport.h"

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace DURID {

class BRENNIX_EXPORT IPEditWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool vmsfocused READ IsFocused WRITE SetFocused)
public:
    explicit IPEditWidget(QWidget* parent = nullptr);

    // Takes s only when it is a whole dotted address of parts 0..255 (leading
    // zeros up to three digits kept as written); anything else is ignored.
    void setText(const QString& s);
    // The four fields joined by dots, an empty field as "0".
    QString text() const;
    void setValue(const unsigned& v);
    // The address of text(); 0 when it is none.
    unsigned value() const;

    static QString IPV4IntegerToString(unsigned v);
    // Four parts split at "." (empty ones kept): the 32-bit value, an empty
    // or non-numeric part counting 0. A number outside 0..255, or another
    // count of parts, gives 0.
    static unsigned IPV4StringToInteger(const QString& s);

    bool IsFocused() const { return m_focused; }
    // The argument is ignored: the state is whether any field has focus.
    void SetFocused(int);

    QSize sizeHint() const override;

protected:
    void initEdit(QLineEdit* edit);
    bool isEdit(QObject* object) const;
    // The field after edit, null after the last one.
    QLineEdit* nextEdit(QLineEdit* edit) const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

protected slots:
    // Moves on to the next field once the user has typed three digits; text
    // set from code never moves the focus.
    void editTextChanged(QString text);

private:
    void updateFocusState();

    QWidget* m_container = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QLineEdit* m_edits[4] = {};
    QLabel* m_dots[3] = {};
    bool m_focused = false;
    // The field the last automatic move went to, until a key is typed there:
    // the dot a user types after three digits then does not skip a field.
    QLineEdit* m_advancedTo = nullptr;
};

} // namespace DURID
