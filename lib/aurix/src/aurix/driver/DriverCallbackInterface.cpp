/*
 * Mixes all linked sources into one block of 16-bit stereo. FillBuffer takes the driver lock and,
 * when active, calls MixSources, which lets each source add itself to a shared 32-bit buffer and
 * then clamps the sums into the output. Listener changes take the same lock, so they fall between
 * mixes and not within one. The link, unlink and reset helpers do not lock and rely on the caller
 * for it.
 */
#include "aurix/driver/DriverCallbackInterface.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "aurix/driver/DriverCallbackSourceInterface.h"

namespace aurix
{

namespace
{

// Process-wide mix state: only one driver exists, and it is touched only inside a mix, under the
// driver lock.
struct SharedMixState
{
	MixContext context;
	std::int32_t* accum = nullptr;
	std::int32_t accumFrames = 0;
};

SharedMixState gMix;
// Atomic because the rate is read and set without the driver lock.
std::atomic<std::int32_t> gMixerRate{32000};

void releaseSharedBuffers()
{
	AurixFreeBuffer(gMix.context.scratch);
	gMix.context.scratch = nullptr;
	// The sizes are zeroed along with the pointers; a stale accumFrames would make MixSources skip
	// the allocation and write through null.
	gMix.context.scratchBytes = 0;
	AurixFreeBuffer(gMix.accum);
	gMix.accum = nullptr;
	gMix.accumFrames = 0;
}

AurixVec3 readVec3(const float* f) { return {f[0], f[1], f[2]}; }

} // namespace

std::int32_t DriverCallbackInterface::GetMixerRate() { return gMixerRate.load(); }
void DriverCallbackInterface::SetMixerRate(std::int32_t rate) { gMixerRate = rate > 0 ? rate : 32000; }

DriverCallbackInterface::DriverCallbackInterface()
{
	Listener.dopplerFactor = 1.0f;
	Listener.speedOfSound = 343.3f;
	Listener.distanceModel = EDM_INVERSE_CLAMPED;
	Listener.at = AurixVec3();
	Listener.up = AurixVec3();
}

DriverCallbackInterface::~DriverCallbackInterface()
{
	// Waits for a running mix to finish before the buffers it uses are freed.
	AurixLock lock(DriverLock);
	releaseSharedBuffers();
	Sources.clear();
}

void DriverCallbackInterface::Init()
{
	releaseSharedBuffers();
}

void DriverCallbackInterface::resetListener()
{
	Listener = ListenerState();
}

ListenerState DriverCallbackInterface::GetListener()
{
	AurixLock lock(DriverLock);
	return Listener;
}

bool DriverCallbackInterface::IsActive()
{
	AurixLock lock(DriverLock);
	return Active;
}

int DriverCallbackInterface::GetSourceCount()
{
	AurixLock lock(DriverLock);
	return (int)Sources.size();
}

void DriverCallbackInterface::linkSource(DriverCallbackSourceInterface* source)
{
	Sources.push_back(source);
}

bool DriverCallbackInterface::unlinkSource(DriverCallbackSourceInterface* source)
{
	auto it = std::find(Sources.begin(), Sources.end(), source);
	if (it == Sources.end())
		return false;
	Sources.erase(it);
	return true;
}

void DriverCallbackInterface::SetListenerParameter(int type, const void* values)
{
	if (!values)
		return;
	AurixLock lock(DriverLock);
	// The type decides how values is read: one float for the factors, an int32 for the distance
	// model, three floats for a vector and six for the orientation, at before up.
	const float* f = static_cast<const float*>(values);
	switch (type)
	{
	case ELP_DOPPLER_FACTOR: Listener.dopplerFactor = f[0]; break;
	case ELP_SPEED_OF_SOUND: Listener.speedOfSound = f[0]; break;
	case ELP_DISTANCE_MODEL: Listener.distanceModel = *static_cast<const std::int32_t*>(values); break;
	case ELP_POSITION: Listener.position = readVec3(f); break;
	case ELP_VELOCITY: Listener.velocity = readVec3(f); break;
	case ELP_ORIENTATION:
		Listener.at = readVec3(f);
		Listener.up = readVec3(f + 3);
		break;
	default: break;
	}
}

void DriverCallbackInterface::FillBuffer(std::int16_t* out, std::int32_t frames)
{
	if (!out || frames <= 0)
		return;
	AurixLock lock(DriverLock);
	// While inactive, out is left untouched.
	if (Active)
		MixSources(out, frames);
}

void DriverCallbackInterface::MixSources(std::int16_t* out, std::int32_t frames)
{
	// Copied once per mix, so every source is placed against the same listener.
	gMix.context.listener = Listener;
	gMix.context.dopplerReferenceSpeed = DopplerReferenceSpeed(Listener);
	if (gMix.accumFrames < frames)
	{
		AurixFreeBuffer(gMix.accum);
		// Eight bytes per frame are two channels of int32, so 480 frames take 3840 bytes.
		gMix.accum = static_cast<std::int32_t*>(AurixAllocBuffer((std::size_t)frames * 8));
		// A failed allocation records 0 frames, so the next mix tries again.
		gMix.accumFrames = gMix.accum ? frames : 0;
		if (!gMix.accum)
		{
			// Whatever the platform's buffer held before must not be played.
			std::memset(out, 0, (std::size_t)frames * 4);
			return;
		}
	}
	// Sources add to what is already there, so the sums must start from zero.
	std::memset(gMix.accum, 0, (std::size_t)frames * 8);
	for (DriverCallbackSourceInterface* source : Sources)
		source->Mix(gMix.accum, frames, gMix.context);
	const std::int32_t samples = frames * 2;
	// Clamping waits until all sources are summed: 30000 + 10000 - 15000 comes out as 25000, while
	// 40000 alone would be held at 32767.
	for (std::int32_t i = 0; i < samples; ++i)
		out[i] = (std::int16_t)std::clamp<std::int32_t>(gMix.accum[i], -32768, 32767);
}

} // namespace aurix
