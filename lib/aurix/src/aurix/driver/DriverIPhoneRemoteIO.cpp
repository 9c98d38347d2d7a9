/*
 * Feeds a platform output unit with 16-bit stereo: the unit's callback reaches FillBuffer, which
 * mixes a chunk at the mixer rate, resamples it and applies a pending fade. setUpOutput brings the
 * unit up from Init, or later from Update if that failed. OutputStarted gates the audio, so the
 * callback writes silence until start-up is complete and again after Suspend or Shutdown.
 */
#include "aurix/driver/DriverIPhoneRemoteIO.h"

#include <cstring>

#include "aurix/driver/DriverIPhoneRemoteIOSource.h"
#include "lumora/os/Printer.h"

namespace aurix
{

namespace
{
const double kPreferredRate = 44100.0;
// 32000 / 44100 in Q14 is 11888, the value of kResampleStep; a change to either rate has to change
// the step too.
const std::int32_t kMixRate = 32000;
} // namespace

DriverIPhoneRemoteIO::DriverIPhoneRemoteIO(OutputUnit* unit) : Unit(unit)
{
	Init();
}

DriverIPhoneRemoteIO::~DriverIPhoneRemoteIO()
{
	// Comes before the lock and the clean-up: the callback must have ended before the buffer and
	// voices it reads are freed.
	Shutdown();
	AurixLock lock(DriverLock);
	AurixFreeBuffer(Intermediate);
	Intermediate = nullptr;
	IntermediateBytes = 0;
	for (DriverCallbackSourceInterface* source : Sources)
		delete source;
	Sources.clear();
}

void DriverIPhoneRemoteIO::Init()
{
	AurixLock lock(DriverLock);
	DriverCallbackInterface::Init();
	SetMixerRate(kMixRate);
	resetListener();
	setUpOutput();
}

bool DriverIPhoneRemoteIO::IsInitialised()
{
	AurixLock lock(DriverLock);
	return Initialised;
}

bool DriverIPhoneRemoteIO::IsResampling()
{
	AurixLock lock(DriverLock);
	return Resample;
}

void DriverIPhoneRemoteIO::setUpOutput()
{
	if (Initialised)
		return;
	if (!Unit)
	{
		// Said once: the update asks again every round.
		if (!NoUnitLogged)
			lumora::os::Printer::log("aurix: no output unit; sound stays silent", lumora::ELL_WARNING);
		NoUnitLogged = true;
		return;
	}
	Unit->SetPreferredBufferDuration(0.016f);
	Unit->SetPreferredSampleRate(kPreferredRate);
	double current = Unit->GetCurrentSampleRate();
	// The two constants differ, so Resample becomes true here even when the hardware already runs
	// at 44100 Hz.
	if (current == kPreferredRate && kPreferredRate == kMixRate)
		Resample = false;
	else
	{
		if (current != kPreferredRate)
			Unit->SetPreferredSampleRate(kPreferredRate);
		Resample = true;
	}

	if (!Unit->CreateInstance())
	{
		lumora::os::Printer::log("aurix: the output unit cannot be created", lumora::ELL_WARNING);
		return;
	}
	OutputStreamFormat format;
	format.sampleRate = kPreferredRate;
	bool initialised = false;
	// The chain stops at the first failure, and `initialised` records whether Initialize
	// succeeded, so the clean-up undoes just what was done.
	bool ok = Unit->EnableOutput() && Unit->SetStreamFormat(format)
		&& Unit->SetRenderCallback(&DriverIPhoneRemoteIO::RenderCallback, this)
		&& (initialised = Unit->Initialize()) && Unit->Start();
	if (!ok)
	{
		lumora::os::Printer::log("aurix: the output unit cannot be set up; retrying later", lumora::ELL_WARNING);
		if (initialised)
			Unit->Uninitialize();
		Unit->DisposeInstance();
		return;
	}
	Active = true;
	Initialised = true;
	// Set last: a callback that arrives while the unit starts still finds this false and writes
	// silence without waiting for the lock.
	OutputStarted = true;
}

void DriverIPhoneRemoteIO::Shutdown()
{
	OutputStarted = false;
	bool wasActive;
	{
		AurixLock lock(DriverLock);
		// Reading and clearing Active in one locked step lets a single caller tear the unit down.
		wasActive = Active;
		Active = false;
	}
	// Outside the lock: stopping waits for a running render callback, which may want the lock.
	if (wasActive && Unit)
	{
		Unit->Stop();
		Unit->Uninitialize();
		Unit->DisposeInstance();
	}
}

void DriverIPhoneRemoteIO::Suspend()
{
	Suspended = true;
	bool stop;
	{
		AurixLock lock(DriverLock);
		stop = Active;
		if (stop)
			OutputStarted = false;
	}
	if (stop)
		Unit->Stop();
}

int DriverIPhoneRemoteIO::Resume()
{
	{
		AurixLock lock(DriverLock);
		if (Active && Unit->Start())
		{
			// The fade is requested before output opens, so the first audible buffer already has
			// it.
			FadeInPending = true;
			OutputStarted = true;
		}
	}
	// Cleared even if the start failed, which lets Update try again.
	Suspended = false;
	return 0;
}

void DriverIPhoneRemoteIO::Update(float dt)
{
	AurixLock lock(DriverLock);
	if (!Initialised && !Suspended)
		setUpOutput();
	else if (Active && !Suspended && !OutputStarted && Unit->Start())
		OutputStarted = true;
}

DriverSourceInterface* DriverIPhoneRemoteIO::CreateDriverSource(const PcmFormat& format, const int* bufferCount)
{
	AurixLock lock(DriverLock);
	if (!Active)
		return nullptr;
	DriverIPhoneRemoteIOSource* source =
		new DriverIPhoneRemoteIOSource(format, bufferCount ? *bufferCount : 3, NextSourceId, GetMixerRate());
	if (!source)
		return nullptr;
	// Slots are made before linking, so the mix never meets a voice without its ring set up.
	source->AllocateBuffers();
	linkSource(source);
	++NextSourceId;
	return source;
}

void DriverIPhoneRemoteIO::DestroyDriverSource(DriverSourceInterface* source)
{
	if (!source)
		return;
	AurixLock lock(DriverLock);
	DriverCallbackSourceInterface* voice = static_cast<DriverCallbackSourceInterface*>(source);
	if (!unlinkSource(voice))
	{
		lumora::os::Printer::log("aurix: a voice of another driver was not destroyed", lumora::ELL_ERROR);
		return;
	}
	delete voice;
}

int DriverIPhoneRemoteIO::RenderCallback(void* context, OutputBufferList* buffers)
{
	if (!context || !buffers)
		return 0;
	DriverIPhoneRemoteIO* driver = static_cast<DriverIPhoneRemoteIO*>(context);
	for (std::uint32_t i = 0; i < buffers->count; ++i)
		driver->FillBuffer(static_cast<std::int16_t*>(buffers->buffers[i].data), (std::int32_t)(buffers->buffers[i].bytes / 4));
	return 0;
}

void DriverIPhoneRemoteIO::FillBuffer(std::int16_t* out, std::int32_t frames)
{
	if (!out || frames <= 0)
		return;
	if (!OutputStarted)
	{
		std::memset(out, 0, (std::size_t)frames * 4);
		return;
	}
	bool resample;
	{
		AurixLock lock(DriverLock);
		resample = Resample;
	}
	if (!resample)
		DriverCallbackInterface::FillBuffer(out, frames);
	else
	{
		AurixLock lock(DriverLock);
		// The first callback fixes the chunk size; later ones may differ, as resampleInto refills
		// midway. The -1 keeps a failed allocation from being repeated on each callback.
		if (IntermediateBytes == 0)
		{
			Intermediate = static_cast<std::int16_t*>(AurixAllocBuffer((std::size_t)frames * 4));
			IntermediateBytes = Intermediate ? frames * 4 : -1;
			ResamplePosition = 0;
			if (Intermediate)
				MixSources(Intermediate, frames);
		}
		if (IntermediateBytes <= 0)
		{
			std::memset(out, 0, (std::size_t)frames * 4);
			return;
		}
		resampleInto(out, frames);
	}
	applyPendingFade(out, frames);
}

void DriverIPhoneRemoteIO::resampleInto(std::int16_t* out, std::int32_t frames)
{
	const std::int32_t chunkFrames = IntermediateBytes / 4;
	const std::int64_t end = (std::int64_t)chunkFrames << 14;
	for (std::int32_t i = 0; i < frames; ++i)
	{
		const std::int32_t f = (std::int32_t)(ResamplePosition & 0x3FFF);
		const std::int64_t k = ResamplePosition >> 14;
		const std::int32_t left = Intermediate[2 * k];
		const std::int32_t right = Intermediate[2 * k + 1];
		// Interpolating from the previous frame to the current one needs no look past the chunk's
		// end, at the price of one frame of delay.
		out[2 * i] = (std::int16_t)(PreviousLeft + (((left - PreviousLeft) * f) >> 14));
		out[2 * i + 1] = (std::int16_t)(PreviousRight + (((right - PreviousRight) * f) >> 14));
		ResamplePosition += kResampleStep;
		if ((ResamplePosition >> 14) != k)
		{
			PreviousLeft = (std::int16_t)left;
			PreviousRight = (std::int16_t)right;
		}
		// The step is under one frame, so no input frame is skipped and the overshoot is less than
		// a frame; keeping that fraction makes the chunks join evenly.
		if (ResamplePosition >= end)
		{
			MixSources(Intermediate, chunkFrames);
			ResamplePosition &= 0x3FFF;
		}
	}
}

void DriverIPhoneRemoteIO::applyPendingFade(std::int16_t* out, std::int32_t frames)
{
	// The exchange takes a request exactly once, and a fade-in also cancels a waiting fade-out.
	if (FadeInPending.exchange(false))
	{
		FadeOutPending = false;
		for (std::int32_t i = 0; i < frames; ++i)
		{
			out[2 * i] = (std::int16_t)((std::int64_t)out[2 * i] * i / frames);
			out[2 * i + 1] = (std::int16_t)((std::int64_t)out[2 * i + 1] * i / frames);
		}
	}
	else if (FadeOutPending.exchange(false))
	{
		// Over 4 frames the factors are 1, 3/4, 1/2 and 1/4; the fade-in above runs 0, 1/4, 1/2
		// and 3/4.
		for (std::int32_t i = 0; i < frames; ++i)
		{
			out[2 * i] = (std::int16_t)((std::int64_t)out[2 * i] * (frames - i) / frames);
			out[2 * i + 1] = (std::int16_t)((std::int64_t)out[2 * i + 1] * (frames - i) / frames);
		}
	}
}

} // namespace aurix
