#include "io/triggers/VideoFrameGrabber.h"

namespace brillor {

// Out of line, so that the class's signals are compiled here, once.
VideoFrameGrabber::~VideoFrameGrabber() = default;

} // namespace brillor
