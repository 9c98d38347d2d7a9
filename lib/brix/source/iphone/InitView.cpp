/*
 * Works out the window's size and scale from the host's screen record, stores them in the creation
 * settings and hands these to the application delegate. The reported scale is used only when the
 * display mode passes the 3:2 test. The settings are filled in even when the call then fails for
 * lack of a delegate.
 */
#include "brix/InitView.h"

#include <algorithm>

#include "brix/AppDelegate.h"
#include "brix/Console.h"
#include "host/Host.h"

namespace brix
{

bool IsIphoneHighRez()
{
	const host::SHostScreen& screen = host::Host::Get().Screen();
	if (!screen.hasCurrentMode || screen.modeWidth < 1 || screen.modeHeight < 1)
		return false;
	// Sorting the sides makes the test the same in portrait and landscape. 960 x 640 passes with
	// 1920 on both sides; 1136 x 640 fails with 2272 against 1920.
	const int longer = std::max(screen.modeWidth, screen.modeHeight);
	const int shorter = std::min(screen.modeWidth, screen.modeHeight);
	// Exactly 3:2, compared in integers so no rounding decides it.
	return longer >= 960 && longer * 2 == shorter * 3;
}

bool InitView(CreationSettings& settings)
{
	const host::SHostScreen& screen = host::Host::Get().Screen();
	float scale = 1.0f;
	if (screen.hasScale)
	{
		scale = IsIphoneHighRez() ? screen.scale : 1.0f;
		Console::Print("main screen scale %f\n", double(scale));
	}
	const float firstScale = scale;
	// A scale below 1 must not shrink the window; firstScale keeps the earlier value for the log.
	scale = std::max(scale, 1.0f);
	settings.screenScale = scale;
	settings.windowWidth = int(screen.pointsWidth * scale);
	settings.windowHeight = int(screen.pointsHeight * scale);
	Console::Print("%f %d %d\n", double(settings.screenScale), settings.windowWidth, settings.windowHeight);
	if (screen.hasIdiom)
	{
		Console::Print("userInterfaceIdiom %d\n", screen.idiom);
		// Idiom 1 goes back to points: at scale 2, 480 points became 960 above and are 480 again
		// here.
		if (screen.idiom == 1)
		{
			settings.windowWidth = int(float(settings.windowWidth) / scale);
			settings.windowHeight = int(float(settings.windowHeight) / scale);
			settings.screenScale = 1.0f;
			Console::Print("%f %d %d\n", double(settings.screenScale), settings.windowWidth, settings.windowHeight);
		}
	}
	Console::Print("screen scale is: %f\n", double(firstScale));
	Console::Print("resolution is: %d x %d\n", int(screen.pointsWidth), int(screen.pointsHeight));
	if ((settings.driverType & (CreationSettings::DRIVER_GLES1 | CreationSettings::DRIVER_GLES2)) == 0)
		settings.driverType = 3;
	if (!gAppDelegate)
	{
		Console::Println("InitView: no application delegate to make the window");
		return false;
	}
	gAppDelegate->InitView(&settings);
	return true;
}

} // namespace brix
