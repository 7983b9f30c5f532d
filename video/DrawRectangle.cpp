/*
 * Reuses DrawLine's dragging and painting with four points and a closed outline.
 */
#include "video/DrawRectangle.h"

DrawRectangle::DrawRectangle()
    : DrawLine(TypeRectangle)
{
    m_count = 4;
    m_closed = 1;
}

void DrawRectangle::getPos(void* out)
{
    writeLogical(out, m_count);
}
