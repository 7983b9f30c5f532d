// A display-only day bar: 720 cells of two minutes each, coloured by the
// client, with a short text in the middle and marks every two hours. Lists
// and summaries use it to show a day's schedule without editing it.
//
// Set ranges and the text, then Draw(): the range calls do not repaint.
#pragma once

#include "foundation/BrennixExport.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>

class BRENNIX_EXPORT CTimeLineShowWnd : public QWidget
{
    Q_OBJECT
public:
    static constexpr unsigned long CellCount = 720;

    explicit CTimeLineShowWnd(QWidget* parent = nullptr);

    // a < b colours the cells a .. b - 1; a >= b the cells b .. a (a cut to
    // 719). Nothing for a bound above 720, nor for white (the empty colour).
    void InsertDrawSpace(unsigned long a, unsigned long b, QColor colour);
    // The same range set back to white.
    void DeleteDrawSpace(unsigned long a, unsigned long b);
    void DrawAllSpace(QColor colour);
    void CleanAllSpace();
    // White for an index past the last cell.
    QColor GetSpaceColor(unsigned long i) const;
    // The number of cells of that colour, 0 .. 720.
    int GetColorPercent(QColor colour) const;
    void SetMiddleText(QString text, QColor colour);
    // UTF-8; null gives an empty text.
    void SetMiddleText(const char* text, QColor colour);
    // Null gives an empty text.
    void SetMiddleText(const wchar_t* text, QColor colour);
    void SetShowScale(bool show);
    void Draw();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fillRange(unsigned long a, unsigned long b, const QColor& colour);

    std::array<QColor, CellCount> m_cells;
    QString m_middleText;
    QColor m_textColour{0, 0, 0};
    bool m_showScale = true;
};
