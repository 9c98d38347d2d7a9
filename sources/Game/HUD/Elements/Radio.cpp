/*
 * Shows and switches the radio station. Showing the widget and swiping on it both lead to
 * selectSymbol, which reads the state from SoundManager; no station is stored here, so a change
 * made elsewhere appears at the next show or swipe. draw paints either the off frame alone or the
 * normal frame with the symbol.
 */
#include "Game/HUD/Elements/Radio.h"

#include "Data/ASprite/ASprite.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/os/Printer.h"

namespace radio
{
bool userMusicMode(const SoundManager& sounds)
{
	return (sounds.getFlags() & SoundManager::ESMF_USER_MUSIC) != 0;
}
} // namespace radio

Radio::Radio(ASprite* sheetIn, int frameIn, int firstStationAnimation, int storedAIn, int storedBIn, int offFrameIn,
			 int userMusicAnimation)
	: SwipeArea(sheetIn, frameIn), firstStation(firstStationAnimation), storedA(storedAIn), storedB(storedBIn),
	  offFrame(offFrameIn), userMusic(userMusicAnimation)
{
	symbol.setSprite(sheetIn);
}

void Radio::selectSymbol()
{
	const SoundManager* sounds = SoundManager::peekInstance();
	if (sounds != nullptr && radio::userMusicMode(*sounds))
	{
		symbol.setAnim(userMusic);
		return;
	}
	const int station = sounds != nullptr ? sounds->getRadioStation() : 0;
	// The station symbols run from the first station's animation up to the music symbol.
	const int last = userMusic > firstStation ? userMusic - 1 : firstStation;
	const int animation = firstStation + station;
	// With first animation 26 and music symbol 31, stations 0 to 4 map to 26 to 30; station 5
	// would reach the music symbol and is refused.
	if (station < 0 || animation > last || (sheet != nullptr && animation >= sheet->getAnimationCount()))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Radio: station %d has no symbol; the last one stays", station);
		return;
	}
	symbol.setAnim(animation);
}

void Radio::show(int value)
{
	SwipeArea::show(value);
	selectSymbol();
}

void Radio::press(int touch)
{
	if (!isVisible() || isDisabled())
		return;
	SwipeArea::press(touch);
	if (direction == ES_NONE)
		return;
	SoundManager* sounds = SoundManager::getInstance();
	if (direction == ES_RIGHT)
		sounds->nextRadioStation();
	else
		sounds->previousRadioStation();
	// In user-music mode the station still changes, but the music symbol stays.
	if (!radio::userMusicMode(*sounds))
		selectSymbol();
}

void Radio::draw()
{
	if (!isVisible() || sheet == nullptr)
		return;
	ASprite::s_colors = nullptr;
	if (isDisabled())
	{
		sheet->paintFrame(offFrame, 0, 0, 0);
		return;
	}
	sheet->paintFrame(frame, 0, 0, 0);
	symbol.draw();
}
