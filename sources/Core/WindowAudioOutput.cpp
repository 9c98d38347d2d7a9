/*
 * Routes game and movie sound into one mixer while a window run lasts.
 */
#include "Core/WindowAudioOutput.h"

#include "aurix/ios/AurixIphone.h"
#include "lumora/os/Printer.h"
#include "movie/HostMovieCenter.h"

bool WindowAudioOutput::begin()
{
	aurix::AurixIphone* audio = aurix::AurixIphone::getInstance();
	if (audio == nullptr || audio->IsInitialized())
	{
		lumora::os::Printer::log("audio: the audio engine already runs; the window plays no sound", lumora::ELL_WARNING);
		return false;
	}
	// The fallback sink is opened before the engine gets its unit, so the inputs have a consumer
	// either way.
	if (!Mixer.open(&Device))
		Mixer.open(&Unheard);
	audio->SetOutputUnit(&Unit);
	host::HostMovieCenter::Get().SetSoundOutput(&Mixer.input(kMovieInput));
	Active = true;
	return true;
}

void WindowAudioOutput::finish()
{
	// Makes a second call, or one after a refused begin, do nothing.
	if (!Active)
		return;
	Active = false;
	host::HostMovieCenter::Get().SetSoundOutput(nullptr);
	Mixer.close();
}
