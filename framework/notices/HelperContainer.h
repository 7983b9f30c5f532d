// A side panel that slides in over the right edge of an anchor widget (a
// page, say) with one client widget in it, over a dimming mask. Made by
// HelperWidget::RaiseHelper; the caller keeps the pointer to slide it out
// (Dismiss) and in again (Ajust2Fit). GUI thread only.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/FramelessForm.h"

#include <QPointer>
#include <QRect>

class QPropertyAnimation;

namespace DURID {

class BRENNIX_EXPORT HelperContainer : public FramelessForm
{
    Q_OBJECT
public:
    // A child widget of the anchor when flags hold no window type (geometry
    // in the anchor's coordinates), a window of its own otherwise (placed in
    // global coordinates over the anchor). The client's width at this call
    // is the panel's width from then on.
    HelperContainer(QWidget* anchor, QWidget* client, Qt::WindowFlags flags = Qt::WindowFlags());
    // Takes the mask off the anchor.
    ~HelperContainer() override;

    // Slides the panel in flush with the anchor's right edge, with a 500 ms
    // animation or at once, and lays the mask over the anchor.
    void Ajust2Fit(bool animate);
    // false hides the mask now and keeps it away; true makes one at the next fit.
    void EnableMask(bool enable);
    // Slid in: between a fit and the next dismiss.
    bool IsAnchored() const;
    // When the panel closes, the client goes with it (true) or is taken out
    // of it, without parent and hidden, and left to the caller (false).
    void SetAutoDeleteClient(bool autoDelete);
    // From now on the close button only slides the panel out.
    void SetCloseHide();

    QWidget* anchor() const;
    QWidget* client() const;
    // The dimming widget over the anchor; null before the first fit with the
    // mask enabled.
    QWidget* mask() const;

public slots:
    // Slides the panel out beyond the anchor's right edge over 500 ms and
    // takes the mask away.
    void Dismiss();

protected slots:
    void OnClose() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A rectangle of the anchor's coordinates in the panel's own: its
    // parent's, or global ones for a window.
    QRect placed(const QRect& inAnchor) const;
    // Stops a slide still running; true when one was.
    bool stopSlide();
    void slide(const QRect& from, const QRect& to);

    bool m_autoDeleteClient = false;
    bool m_closeHides = false;
    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_client;
    int m_clientWidth = 0;
    QPointer<QWidget> m_mask;
    bool m_maskEnabled = true;
    bool m_anchored = false;
    QPointer<QPropertyAnimation> m_slide;
};

} // namespace DURID
