#ifndef CORE_BLACKOVERLAY_H
#define CORE_BLACKOVERLAY_H

//! Covers the whole screen with black at the alpha (0 to 255) through the application's 2D
//! driver: the fades of the states over play. Nothing below 1 or without a driver.
void DrawBlackOverlay(int alpha);

#endif
