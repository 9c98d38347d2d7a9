#ifndef CORE_SCREENSIZE_H
#define CORE_SCREENSIZE_H

//! The screen in pixels; 0 x 0 while no application tells it.
void screenSize(int& w, int& h);

//! The screen in pixels; the 480 x 320 design space while no application (or no driver) tells it.
void screenSizeOrDesign(int& w, int& h);

#endif
