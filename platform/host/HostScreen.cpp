/*
 * Builds screen presets by changing only the fields that differ from the defaults, a 320 x 480
 * phone at scale 1.
 */
#include "host/HostScreen.h"

namespace host
{

SHostScreen SHostScreen::HighResolutionPhone()
{
	SHostScreen s;
	s.scale = 2.0f;
	s.modeWidth = 640;
	s.modeHeight = 960;
	return s;
}

SHostScreen SHostScreen::Tablet()
{
	SHostScreen s;
	s.pointsWidth = 768.0f;
	s.pointsHeight = 1024.0f;
	s.modeWidth = 768;
	s.modeHeight = 1024;
	s.idiom = 1;
	return s;
}

} // namespace host
