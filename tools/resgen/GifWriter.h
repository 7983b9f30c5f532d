// Writes animated GIF89a files, which Qt can read but not write. Used by the
// resource generator for the loading animations of the bundle.
#pragma once

#include <QImage>
#include <QString>
#include <QVector>

namespace GifWriter {

// Writes the frames (all of the first frame's size, opaque) as a looping
// animation, each shown for delayMs. The frames share one palette built from
// the ramps between the first frame's top-left colour and each of inks, so
// anti-aliased edges keep their shades. False when the file cannot be written.
bool write(const QString& file, const QVector<QImage>& frames, const QVector<QRgb>& inks, int delayMs);

} // namespace GifWriter
