#ifndef CORE_SCREENSIZE_H
#define CORE_SCREENSIZE_H

//! The screen in pixels; the 480 x 320 design space while no application (or no driver) tells it.
void screenSizeOrDesign(int& w, int& h);

#endif
