#ifndef CORE_LIFECYCLEGLOBALS_H
#define CORE_LIFECYCLEGLOBALS_H

// Process-wide state of the life-cycle handling and the platform bridge (the flags of the frame
// step it shares, such as gAppInactive, are in AppGlobals.h).
extern bool gRestartToLogo;            // a resign interrupted the logo before it started; activation restarts it
extern bool gAutoRotate;               // the screen follows the device orientation
extern bool gStatusBarShown;           // the menus have shown the status bar
extern bool onlineClosedByActivation;  // the delegate closed the online view; the next activation reopens it
extern int onlineLanguage;             // language handed to the delegate for the online view
extern int promotionLanguage;          // ... for the promotion view
extern int shareLanguage;              // ... for the share link

//! Back to the values at start (tests).
void ResetLifeCycleGlobals();

#endif
