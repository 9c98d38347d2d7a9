/*
 * Records entry and debug drawing, forwards the screen orientation to the video driver, and counts
 * load steps.
 */
#include "Game/States/GS3DStuff.h"

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "lumora/video/IVideoDriver.h"
#include "standin/CallRecorder.h"

namespace
{
// Sixteen steps of 7 % pass 100, as the real loader's do.
constexpr int kStepWeight = 7;
} // namespace

void GS3DStuff::Enter(StateMachine&)
{
	CallRecorder::Record("GS3DStuff::Enter");
}

void GS3DStuff::DrawDebugLines()
{
	CallRecorder::Record("GS3DStuff::DrawDebugLines");
}

void GS3DStuff::SetOrientation(int orientation)
{
	// The global keeps the full value while the driver gets the low two bits, so 5 is passed on as
	// 1. Without an application or driver only the global changes.
	gScreenOrientation = orientation;
	Application* app = Application::GetInstance();
	if (app != nullptr && app->GetVideoDriver() != nullptr)
		app->GetVideoDriver()->setOrientation(static_cast<lumora::video::E_ORIENTATION>(orientation & 3));
}

int GS3DStuff::LoadStep(int step, int* progress)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("GS3DStuff::LoadStep", std::to_string(step));
	if (progress != nullptr)
		*progress += kStepWeight;
	return step + 1;
}
