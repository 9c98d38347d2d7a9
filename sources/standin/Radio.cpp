#include "Game/HUD/Elements/Radio.h"

#include "standin/HudPlaces.h"

Radio::Radio(ASprite* sheetIn, int frameIn, int, int, int, int, int) : HudElement(sheetIn, frameIn, true)
{
	hudplaces::placeOf(frameIn, false, rect);
}
