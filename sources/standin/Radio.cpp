/*
 * Hands sheet and frame to the HUD base and lets placeOf fill the rectangle; the five remaining
 * numbers are ignored.
 */
#include "Game/HUD/Elements/Radio.h"

Radio::Radio(ASprite* sheetIn, int frameIn, int, int, int, int, int) : HudElement(sheetIn, frameIn, true)
{
	placeOf(sheet, frameIn, false, rect);
}
