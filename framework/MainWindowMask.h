// The dimming mask of a main window and the lookup of the main window a
// widget lies in. The main window makes one in its constructor; frameless
// forms find it through their ancestors and lay it while they are shown.
// The mask is a translucent window over the main window where the window
// system blends windows; where it does not (X11 without a compositing
// manager) the same colour is laid as a child "MainWindowMaskOverlay" over
// the window's contents.
#pragma once

#include "foundation/BrennixExport.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QWidget;

namespace DURID {

class PageMainWindow;

class BRENNIX_EXPORT MainWindowMask : public QObject
{
    Q_OBJECT
public:
    // Becomes a child of window and makes the mask window "MainWindowMaskWidget"
    // in the installation's contrast colour. owner is the main window object
    // that window is (the main window passes itself twice); null for a plain
    // widget that serves as main window.
    explicit MainWindowMask(QWidget* window, PageMainWindow* owner = nullptr);
    ~MainWindowMask() override;

    // The mask a window carries, null when it has none.
    static MainWindowMask* of(const QWidget* window);
    // The mask of the nearest ancestor of widget (not widget itself) that
    // carries one; null when the widget lies in no main window.
    static MainWindowMask* ancestorOf(const QWidget* widget);

    QWidget* window() const;
    PageMainWindow* owner() const;
    QWidget* maskWidget() const;

    // Lays the mask over the window for form; the form that laid it last
    // is the only one that can clear it.
    void GetMasked(QWidget* form);
    void ClearMask(QWidget* form);
    // A mask exists and is visible.
    bool IsMasked() const;
    QWidget* maskingForm() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clear();
    void stackOverlay();

    QWidget* m_window;
    PageMainWindow* m_owner;
    QPointer<QWidget> m_mask;
    QPointer<QWidget> m_overlay;
    QPointer<QWidget> m_form;
    QMetaObject::Connection m_formGone;
};

} // namespace DURID
