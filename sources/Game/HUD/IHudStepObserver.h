#ifndef GAME_HUD_IHUDSTEPOBSERVER_H
#define GAME_HUD_IHUDSTEPOBSERVER_H

//! The HUD manager's steps that the states around play ask for when they take the screen and
//! give it back.
enum E_HUD_STEP
{
	EHS_REFRESH_LAYOUT,      //!< the current layout shown again
	EHS_ENABLE_TOUCH_ZONE,   //!< the full-screen touch zone takes touches
	EHS_DISABLE_TOUCH_ZONE,  //!< the full-screen touch zone lets touches through
	EHS_HIDE_ALL,            //!< every widget reset and the current layout hidden
	EHS_COUNT
};

//! The steps' method names ("refreshLayout").
extern const char* const HudStepNames[EHS_COUNT];

//! Hears each of those steps as it runs, also before the widgets are built, so that a listener
//! sees which the states asked for and in what order (developer tools and checks of the states).
class IHudStepObserver
{
public:
	virtual ~IHudStepObserver() = default;
	virtual void stepRuns(E_HUD_STEP step) = 0;
};

#endif
