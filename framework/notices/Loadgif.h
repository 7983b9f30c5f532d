// The process-wide loading window: a small always-on-top, frameless window
// that plays the current skin's "image/loading.gif". The client places it
// and shows or hides it; the library never moves it. GUI thread only.
#pragma once

#include "foundation/BrennixExport.h"

#include <QWidget>

class QLabel;
class QMovie;

namespace DURID {

class BRENNIX_EXPORT Loadgif : public QWidget
{
    Q_OBJECT
public:
    // Edge of the animation when no size is given.
    static constexpr int DefaultSize = 31;

    // The one window, made hidden on the first call.
    static DURID::Loadgif* instance();
    // Deletes the window (later) and its animation; the next instance() makes
    // a new one.
    static void tearDown();

    // Hidden until showGif().
    explicit Loadgif(QWidget* parent = nullptr);
    ~Loadgif() override;

    // Starts the animation and shows the window. The first call of a window
    // sizes it: width x height with mode 0, DefaultSize with mode 1 or a
    // negative width or height, nothing (0 x 0) with any other mode.
    void showGif(int mode, int width, int height);
    void hideGif();

public slots:
    // Handles pending events once, for a caller that keeps the GUI thread
    // busy and still wants the animation to move.
    void updateS();

private:
    QMovie* m_movie = nullptr;
    QLabel* m_label = nullptr;
    static Loadgif* s_instance;
};

} // namespace DURID
