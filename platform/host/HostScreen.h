#ifndef PLATFORM_HOST_HOSTSCREEN_H
#define PLATFORM_HOST_HOSTSCREEN_H

namespace host
{

//! What the phone's screen and device would answer: bounds in points, scale, the pixel mode,
//! the interface idiom, the system version and multitasking. Each "has" flag says whether the
//! device answers that question at all, so every branch of the view set-up can be exercised.
struct SHostScreen
{
	float pointsWidth = 320.0f;     // main screen bounds, points
	float pointsHeight = 480.0f;
	bool hasScale = true;           // the screen answers `scale`
	float scale = 1.0f;
	bool hasCurrentMode = true;     // the screen answers `currentMode`
	int modeWidth = 320;            // pixel size of the current mode
	int modeHeight = 480;
	bool hasIdiom = true;           // the device answers `userInterfaceIdiom`
	int idiom = 0;                  // 0 phone, 1 tablet
	const char* systemVersion = "4.2";
	bool multitaskingSupported = true;

	//! A 640 x 960 phone: 320 x 480 points at scale 2.
	static SHostScreen HighResolutionPhone();
	//! A 768 x 1024 tablet at scale 1.
	static SHostScreen Tablet();
};

} // namespace host

#endif
