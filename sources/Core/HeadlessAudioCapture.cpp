#include "Core/HeadlessAudioCapture.h"

#include <algorithm>

#include "aurix/engine/AurixEngine.h"
#include "aurix/ios/AurixIphone.h"
#include "lumora/os/Printer.h"

bool HeadlessAudioCapture::begin(const std::string& wavPath)
{
	aurix::AurixIphone* audio = aurix::AurixIphone::getInstance();
	if (audio == nullptr || audio->IsInitialized())
	{
		lumora::os::Printer::log("audio capture: the audio engine already runs; no WAV file is written", lumora::ELL_WARNING);
		return false;
	}
	audio->SetOutputUnit(&Unit);
	audio->SetManualUpdate(true);
	Sink.setRecording(true);
	Path = wavPath;
	LastPull = 0;
	PendingFrames = 0.0;
	Active = true;
	return true;
}

void HeadlessAudioCapture::pull(std::uint64_t nowNanoseconds)
{
	if (!Active)
		return;
	// The first pull only marks where the run's clock stands.
	if (LastPull == 0 || nowNanoseconds <= LastPull)
	{
		LastPull = std::max(LastPull, nowNanoseconds);
		return;
	}
	const double seconds = static_cast<double>(nowNanoseconds - LastPull) * 1e-9;
	LastPull = nowNanoseconds;
	aurix::AurixIphone* audio = aurix::AurixIphone::getInstance();
	if (audio != nullptr && audio->IsInitialized())
		aurix::AurixEngine::Tick(audio, nullptr);
	// Whole frames only; the remainder waits for the next pull so no time is lost.
	PendingFrames += seconds * Sink.hardwareSampleRate();
	const int frames = static_cast<int>(PendingFrames);
	PendingFrames -= frames;
	if (frames > 0)
		Sink.render(frames);
}

bool HeadlessAudioCapture::finish()
{
	if (!Active)
		return false;
	Active = false;
	if (!Sink.writeWav(Path))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "audio capture: \"%s\" cannot be written", Path.c_str());
		return false;
	}
	return true;
}
