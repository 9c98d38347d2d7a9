#ifndef CORE_IAPPLICATIONFRAMEOBSERVER_H
#define CORE_IAPPLICATIONFRAMEOBSERVER_H

//! The application frame's steps that may draw or change nothing on their own, in the frame's order.
enum E_APPLICATION_FRAME_STEP
{
	EAFS_MENUS_UPDATE,    //!< the menus updated after the states
	EAFS_INPUT_MODES_3D,  //!< the input modes' 3D drawing, after the scene
	EAFS_INPUT_MODES_2D,  //!< the input modes' 2D drawing, first in the 2D pass
	EAFS_MENUS_DRAW,      //!< the menus drawn over the finished 2D pass
	EAFS_COUNT
};

extern const char* const ApplicationFrameStepNames[EAFS_COUNT];

//! Hears those steps as the application's frame runs them (developer tools and checks of the
//! frame's order).
class IApplicationFrameObserver
{
public:
	virtual ~IApplicationFrameObserver() = default;
	virtual void stepRan(E_APPLICATION_FRAME_STEP step) = 0;
};

#endif
