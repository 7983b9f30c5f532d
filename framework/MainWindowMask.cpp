#include "framework/MainWindowMask.h"

#include "framework/UxColors.h"

#include <QPalette>
#include <QToolTip>
#include <QWidget>

namespace DURID {

MainWindowMask::MainWindowMask(QWidget* window, PageMainWindow* owner)
    : QObject(window)
    , m_window(window)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("MainWindowMask"));
    if (!window)
        return;
    auto* mask = new QWidget(window, window->windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    mask->setObjectName(QStringLiteral("MainWindowMaskWidget"));
    const QColor colour = UxColors::contrastForeground();
    QPalette palette = mask->palette();
    palette.setColor(QPalette::All, QPalette::Window, colour);
    mask->setPalette(palette);
    mask->setAutoFillBackground(true);
    // The application's style sheet would repaint it in the theme colour.
    mask->setStyleSheet(QStringLiteral("#MainWindowMaskWidget{background-color:%1;}").arg(colour.name()));
    mask->setWindowOpacity(0.8);
    mask->hide();
    m_mask = mask;
}

MainWindowMask::~MainWindowMask() = default;

MainWindowMask* MainWindowMask::of(const QWidget* window)
{
    return window ? window->findChild<MainWindowMask*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

MainWindowMask* MainWindowMask::ancestorOf(const QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (MainWindowMask* mask = of(w))
            return mask;
    }
    return nullptr;
}

QWidget* MainWindowMask::window() const
{
    return m_window;
}

PageMainWindow* MainWindowMask::owner() const
{
    return m_owner;
}

QWidget* MainWindowMask::maskWidget() const
{
    return m_mask;
}

void MainWindowMask::GetMasked(QWidget* form)
{
    if (!m_mask || !m_window)
        return;
    disconnect(m_formGone);
    m_form = form;
    // A masking form that goes away without unmasking must not leave the
    // window dimmed.
    if (form)
        m_formGone = connect(form, &QObject::destroyed, this, [this]() { clear(); });
    m_mask->setGeometry(QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));
    QToolTip::hideText();
    m_mask->show();
}

void MainWindowMask::ClearMask(QWidget* form)
{
    if (!m_form || m_form != form)
        return;
    clear();
}

void MainWindowMask::clear()
{
    disconnect(m_formGone);
    m_form = nullptr;
    if (!m_mask)
        return;
    m_mask->hide();
    m_mask->setGeometry(0, 0, 1, 1);
}

bool MainWindowMask::IsMasked() const
{
    return m_mask && m_mask->isVisible();
}

QWidget* MainWindowMask::maskingForm() const
{
    return m_form;
}

} // namespace DURID
