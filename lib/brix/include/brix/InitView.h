#ifndef BRIX_INITVIEW_H
#define BRIX_INITVIEW_H

#include "brix/CreationSettings.h"

namespace brix
{

//! Writes the window size in pixels and the screen scale from the main screen (a tablet keeps its
//! size in points at scale 1), turns a driverType allowing no context into 3, and has the delegate
//! make the window and view. Answers false when there is no delegate to make them.
bool InitView(CreationSettings& settings);

//! True when the screen's mode is at least 960 pixels on its long side with sides exactly 3:2.
bool IsIphoneHighRez();

} // namespace brix

#endif
