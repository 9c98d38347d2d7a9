/*
 * Asks the application for the screen size, with a design-size fallback when either side is not
 * positive.
 */
#include "Core/ScreenSize.h"

#include "Core/Application.h"
#include "Data/ASprite/ASprite.h"

void screenSize(int& w, int& h)
{
	w = h = 0;
	if (const Application* app = Application::GetInstance())
		app->GetScreenSize(w, h);
}

void screenSizeOrDesign(int& w, int& h)
{
	screenSize(w, h);
	if (w <= 0 || h <= 0)
	{
		w = ASprite::kDesignWidth;
		h = ASprite::kDesignHeight;
	}
}
