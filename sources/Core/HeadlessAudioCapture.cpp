#include "Core/HeadlessAudioCapture.h"

#include <algorithm>

#include "aurix/engine/AurixEngine.h"
#include "aurix/ios/AurixIphone.h"
#include "lumora/os/Printer.h"
#include "movie/HostMovieCenter.h"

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
	host::HostMovieCenter::Get().SetSoundOutput(&MovieSink);
	Mixed.clear();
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
	if (frames <= 0)
		return;
	const std::vector<std::int16_t> game = Sink.render(frames);
	const std::vector<std::int16_t> movie = MovieSink.render(frames);
	// The movies play stereo at the sink's rate, as the engine does (its sink gives stereo silence
	// before it opens); were the engine's output another shape the movies would not be mixed in.
	const bool mix = movie.size() == game.size();
	const std::size_t start = Mixed.size();
	Mixed.resize(start + game.size(), 0);
	for (std::size_t i = 0; i < game.size(); ++i)
	{
		const int sum = game[i] + (mix ? movie[i] : 0);
		Mixed[start + i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
	}
}

bool HeadlessAudioCapture::finish()
{
	if (!Active)
		return false;
	Active = false;
	host::HostMovieCenter::Get().SetSoundOutput(nullptr);
	if (!host::writeWavFile(Path, Mixed, Sink.sampleRate() > 0 ? Sink.sampleRate() : 44100, Sink.channels() > 0 ? Sink.channels() : 2))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "audio capture: \"%s\" cannot be written", Path.c_str());
		return false;
	}
	return true;
}
