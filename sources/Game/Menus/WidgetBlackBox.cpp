/*
 * Plays the backdrop's thin or wide animation when the requested form changes.
 */
#include "Game/Menus/WidgetBlackBox.h"

void WidgetBlackBox::setWidth(int form)
{
	if (!shown || form == width)
		return;
	width = form;
	if (clip == nullptr)
		return;
	if (form == 1)
		movie->PlayAnim(clip, "wide", 0);
	else if (form == 0)
		movie->PlayAnim(clip, "thin", 0);
}
