/*
 * Keeps orientation and loading-step bookkeeping in statics shared by every GS3DStuff object, so
 * values carry over until ResetCounters runs.
 */
#include "Standins/LevelStandin.h"

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "lumora/video/IVideoDriver.h"

int GS3DStuff::debugLineDraws = 0;
int GS3DStuff::made = 0;
int GS3DStuff::entered = 0;
int GS3DStuff::loadSteps = 0;
int GS3DStuff::stepWeight = 7;
int GS3DStuff::lastOrientation = 0;

void GS3DStuff::SetOrientation(int orientation)
{
	gScreenOrientation = orientation;
	lastOrientation = orientation;
	Application* app = Application::GetInstance();
	// The mask keeps the low two bits: 3 stays 3, while 5 would reach the driver as 1.
	if (app != nullptr && app->GetVideoDriver() != nullptr)
		app->GetVideoDriver()->setOrientation(static_cast<lumora::video::E_ORIENTATION>(orientation & 3));
}

int GS3DStuff::LoadStep(int step, int* progress)
{
	++loadSteps;
	// The sum is not clamped: 15 steps of weight 7 from 0 give 105.
	if (progress != nullptr)
		*progress += stepWeight;
	return step + 1;
}

void GS3DStuff::ResetCounters()
{
	debugLineDraws = made = entered = loadSteps = 0;
	stepWeight = 7;
	lastOrientation = 0;
}
