// The 24-pixel title bar of a frameless form: icon, elided title, and the
// minimise, maximise and close buttons its window flags ask for. The form
// owns it and answers its signals; callers may add buttons of their own.
#pragma once

#include "foundation/BrennixExport.h"

#include <QFrame>
#include <QIcon>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace DURID {

class FramelessForm;

class BRENNIX_EXPORT FrameLessTitleBar : public QFrame
{
    Q_OBJECT
public:
    // Bits of Qt's window flags that show a button.
    enum : int {
        MinimizeBit = 0x4000,
        MaximizeBit = 0x8000,
        CloseBit = 0x08000000,
    };

    explicit FrameLessTitleBar(QWidget* parent = nullptr);
    ~FrameLessTitleBar() override;

    // Right alignment alone puts the widget just before the window buttons;
    // any other alignment hides the icon and puts it before the title.
    void AddButton(QWidget* widget, Qt::Alignment alignment);
    void SetIcon(const QIcon& icon);
    void SetTitleText(const QString& text);
    // The full title as a 10-second tool tip of the title label.
    void SetTitleHint(const QString& text);
    int GetTitleButtons() const;
    void Ajust();

signals:
    void SignalOnClose();
    void SignalOnMinimize();
    void SingalOnMaximized();

private:
    friend class FramelessForm;

    void SetTitleButtons(int mask);
    // "MaximizeState" is false while the form is maximised.
    void UpdateStatus(bool maximised);

    QHBoxLayout* m_layout;
    QPushButton* m_minimizeButton;
    QPushButton* m_closeButton;
    QPushButton* m_maximizeButton;
    QLabel* m_titleLabel;
    QLabel* m_iconLabel;
    QIcon m_icon;
    int m_buttons = CloseBit;
};

} // namespace DURID
