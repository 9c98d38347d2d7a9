/*
 * Zeroes the whole settings record, then sets the fields whose default is not zero, so the
 * clearing must come first.
 */
#include "brix/CreationSettings.h"

#include <cstring>

namespace brix
{

void CreationSettings::SetDefaults()
{
	std::memset(this, 0, sizeof(*this));
	windowPosX = windowPosY = windowWidth = windowHeight = kUnset;
	iphoneUseDisplayLink = true;
	screenScale = 1.0f;
	driverType = 4;
	pixelSize = 16;
	zBufferSize = 16;
	std::strcpy(appName, "appname");
}

} // namespace brix
