// Which stream of a channel a cell plays, as the records of device groups
// keep it. Part of the media file names.
#pragma once

enum streamType : int {
    STREAM_AUTO = 0,  // main or sub stream by the cell's size
    STREAM_MAIN = 1,
    STREAM_SUB = 2,
    STREAM_THIRD = 3,
};
