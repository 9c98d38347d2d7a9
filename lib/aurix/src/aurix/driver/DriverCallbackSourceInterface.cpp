/*
 * Plays PCM blocks that the caller owns as one voice, adding them to a stereo sum of 32-bit
 * integers. SubmitBuffer fills the slot at WriteIndex and Mix drains from ReadIndex; a slot's free
 * flag tells the two sides whose turn it is. Mix turns the settings into target gains and a rate
 * step, then takes mixDirect for a step of one frame, or else mixResampled, which pulls its input
 * through fetch. AllocateBuffers has to run before blocks can be queued. The private helpers take
 * no lock and count on the caller holding it.
 */
#include "aurix/driver/DriverCallbackSourceInterface.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <cstring>

namespace aurix
{

namespace
{

const std::int32_t kOne = 16384;
const std::int32_t kRampFrames = 128;
// A difference must reach 128 before a ramp starts, the smallest that still gives a step of 1 when
// divided by kRampFrames.
const std::int32_t kRampThreshold = 127;

inline std::int32_t load16(const std::uint8_t* p)
{
	std::int16_t value;
	std::memcpy(&value, p, 2);
	return value;
}

// The byte counter runs for the life of a looping voice; it wraps instead of overflowing.
inline std::int32_t addWrapping(std::int32_t counter, std::int32_t bytes)
{
	return (std::int32_t)((std::uint32_t)counter + (std::uint32_t)bytes);
}

AurixVec3 readVec3(const void* values)
{
	const float* f = static_cast<const float*>(values);
	return {f[0], f[1], f[2]};
}

} // namespace

//! The gains of one call: the current pair, their targets and the per-frame step of a ramp.
struct DriverCallbackSourceInterface::GainRamp
{
	std::int32_t left = 0, right = 0;
	std::int32_t targetLeft = 0, targetRight = 0;
	std::int32_t stepLeft = 0, stepRight = 0;
	std::int32_t framesLeft = 0; // ramp frames still to go; the gains snap to the targets at 0
};

namespace
{

// Mixes `count` frames whose samples `sample(j, left, right)` gives, ramping first and then at
// steady gains; separate loops keep the steady loop free of the ramp test.
template <typename SampleAt, typename Ramp>
void mixRun(std::int32_t* accum, std::int32_t count, Ramp& ramp, SampleAt sample)
{
	std::int32_t j = 0;
	for (; j < count && ramp.framesLeft > 0; ++j)
	{
		ramp.left += ramp.stepLeft;
		ramp.right += ramp.stepRight;
		// Truncated steps fall short of the target, so the last ramp frame sets it outright: from
		// 0 to 1000 the step is 7, and frame 128 takes 1000 instead of 896.
		if (--ramp.framesLeft == 0)
		{
			ramp.left = ramp.targetLeft;
			ramp.right = ramp.targetRight;
		}
		std::int32_t l, r;
		sample(j, l, r);
		accum[2 * j] += (ramp.left * l) >> 14;
		accum[2 * j + 1] += (ramp.right * r) >> 14;
	}
	// A silent voice can skip the rest because the callers move the read position themselves;
	// playback advances while nothing is added.
	if (ramp.left == 0 && ramp.right == 0)
		return;
	const std::int32_t gl = ramp.left, gr = ramp.right;
	for (; j < count; ++j)
	{
		std::int32_t l, r;
		sample(j, l, r);
		accum[2 * j] += (gl * l) >> 14;
		accum[2 * j + 1] += (gr * r) >> 14;
	}
}

} // namespace

// A mixer rate of zero or less becomes 32000, so resetMixState never divides by zero. RateRatio
// stays 0 until that method runs.
DriverCallbackSourceInterface::DriverCallbackSourceInterface(const PcmFormat& format, int bufferCount,
	std::int32_t sourceId, std::int32_t mixerRate)
	: RateRatio(0), Format(format), SlotCount(bufferCount), SourceId(sourceId), MixerRate(mixerRate > 0 ? mixerRate : 32000)
{
}

DriverCallbackSourceInterface::~DriverCallbackSourceInterface()
{
	AurixLock lock(Lock);
	Slots.clear();
	Slots.shrink_to_fit();
}

std::int32_t DriverCallbackSourceInterface::GetSlotCapacity() const
{
	std::int64_t frameSize = (std::int64_t)Format.channels * (Format.bitsPerSample / 8);
	if (frameSize <= 0 || Format.sampleRate <= 0)
		return 0;
	std::int64_t bytes = (std::int64_t)Format.sampleRate * frameSize * 200 / 1000;
	bytes -= bytes % frameSize;
	return (std::int32_t)std::min<std::int64_t>(bytes, 0x7FFFFFFF);
}

void DriverCallbackSourceInterface::AllocateBuffers()
{
	AurixLock lock(Lock);
	resetMixState();
	WriteIndex = 0;
	ReadIndex = 0;
	// A voice of id 0 gets no slots, and having none makes it invalid: Play, Stop and SubmitBuffer
	// then do nothing.
	if (SourceId != 0)
	{
		BufferSlot slot;
		slot.capacity = GetSlotCapacity();
		for (int i = 0; i < SlotCount; ++i)
			Slots.push_back(slot);
	}
	SlotCount = (std::int32_t)Slots.size();
	if (SlotCount == 0)
		State = ESS_INVALID;
	ByteCounter = 0;
}

void DriverCallbackSourceInterface::resetMixState()
{
	Gain = kOne;
	Pitch = kOne;
	// Source frames per output frame: 44100 Hz into a 32000 Hz mixer gives 22579, about 1.378.
	RateRatio = (std::int32_t)(((std::int64_t)std::max(Format.sampleRate, 0) << 14) / MixerRate);
	Spatial = SourceSpatial();
	Spatial.maxDistance = FLT_MAX;
	DopplerPitch = kOne;
}

void DriverCallbackSourceInterface::Recycle()
{
	AurixLock lock(Lock);
	resetMixState();
	// A new voice ramps in from silence.
	CurrentLeftGain = CurrentRightGain = 0;
	freeAllSlots();
	State = Slots.empty() ? ESS_INVALID : ESS_INITIAL;
	ByteCounter = 0;
}

void DriverCallbackSourceInterface::ClearBuffers()
{
	AurixLock lock(Lock);
	Slots.clear();
}

int DriverCallbackSourceInterface::GetBufferCount()
{
	AurixLock lock(Lock);
	return SlotCount;
}

bool DriverCallbackSourceInterface::readSlotQueued() const
{
	// ReadIndex is also checked against the vector itself, since ClearBuffers empties it and
	// leaves SlotCount as it was.
	return SlotCount > 0 && ReadIndex < (std::int32_t)Slots.size() && !Slots[ReadIndex].free;
}

void DriverCallbackSourceInterface::freeAllSlots()
{
	for (BufferSlot& slot : Slots)
	{
		slot.free = true;
		slot.position = 0;
	}
	ReadIndex = 0;
	WriteIndex = 0;
}

void DriverCallbackSourceInterface::Play()
{
	AurixLock lock(Lock);
	if (State != ESS_INVALID)
		State = ESS_PLAYING;
}

void DriverCallbackSourceInterface::Stop()
{
	AurixLock lock(Lock);
	if (State == ESS_INVALID)
		return;
	State = ESS_STOPPED;
	// The queue is dropped, so a later Play needs new blocks. Zeroing the gains makes that
	// playback ramp up from silence.
	freeAllSlots();
	ByteCounter = 0;
	CurrentLeftGain = 0;
	CurrentRightGain = 0;
}

void DriverCallbackSourceInterface::Pause()
{
	AurixLock lock(Lock);
	if (State != ESS_PLAYING)
		return;
	// Slots, positions and the byte counter are kept, so Play goes on from the same frame, ramping
	// in again from zero gain.
	State = ESS_PAUSED;
	CurrentLeftGain = 0;
	CurrentRightGain = 0;
}

void DriverCallbackSourceInterface::Reset()
{
	AurixLock lock(Lock);
	if (!Slots.empty())
	{
		State = ESS_INITIAL;
		freeAllSlots();
	}
	ByteCounter = 0;
}

int DriverCallbackSourceInterface::GetState()
{
	AurixLock lock(Lock);
	// State itself stays playing, so a block submitted after the queue ran dry is heard without
	// another Play.
	if (State == ESS_PLAYING && !readSlotQueued())
		return ESS_STOPPED;
	return State;
}

std::int32_t DriverCallbackSourceInterface::GetBytePosition()
{
	AurixLock lock(Lock);
	return ByteCounter;
}

void DriverCallbackSourceInterface::SetBytePosition(std::int32_t bytes)
{
	AurixLock lock(Lock);
	ByteCounter = bytes;
}

bool DriverCallbackSourceInterface::NeedsData()
{
	AurixLock lock(Lock);
	if (State == ESS_INVALID || SlotCount <= 0)
		return false;
	// With 3 slots, two submissions bring WriteIndex to 2 while slot 0 is still queued, so the
	// answer is no. SubmitBuffer tests just the write slot, so callers should ask here first.
	return Slots[(WriteIndex + 1) % SlotCount].free;
}

void DriverCallbackSourceInterface::SubmitBuffer(const void* data, std::int32_t bytes)
{
	AurixLock lock(Lock);
	if (State == ESS_INVALID || SlotCount <= 0 || bytes <= 0 || !data || !Slots[WriteIndex].free)
		return;
	BufferSlot& slot = Slots[WriteIndex];
	// The pointer is kept and nothing is copied: the memory must stay valid and unchanged until
	// the slot is free again.
	slot.data = static_cast<const std::uint8_t*>(data);
	slot.size = std::min(bytes, slot.capacity);
	slot.position = 0;
	slot.free = false;
	WriteIndex = (WriteIndex + 1) % SlotCount;
}

void DriverCallbackSourceInterface::SetGain(float gain)
{
	AurixLock lock(Lock);
	if (gain > 1.0f)
		Gain = kOne;
	else if (gain < 0.0f || !(gain == gain))
		Gain = 0;
	else
		Gain = (std::int32_t)(gain * 16384.0f);
}

void DriverCallbackSourceInterface::SetPitch(float pitch)
{
	AurixLock lock(Lock);
	// The inverted test below also sends NaN to the lowest pitch. The result is never 0, even for
	// a value such as 0.00001 that truncates to 0.
	if (pitch > 2.0f)
		Pitch = 2 * kOne;
	else if (!(pitch > 0.0f))
		Pitch = 1;
	else
		Pitch = std::max<std::int32_t>(1, (std::int32_t)(pitch * 16384.0f));
}

float DriverCallbackSourceInterface::GetGain()
{
	AurixLock lock(Lock);
	return (float)Gain / 16384.0f;
}

float DriverCallbackSourceInterface::GetPitch()
{
	AurixLock lock(Lock);
	return (float)Pitch / 16384.0f;
}

std::int32_t DriverCallbackSourceInterface::GetDopplerPitchQ14()
{
	AurixLock lock(Lock);
	return DopplerPitch;
}

DriverCallbackSourceInterface::SlotState DriverCallbackSourceInterface::GetSlotState(int index)
{
	AurixLock lock(Lock);
	SlotState state;
	if (index >= 0 && index < (int)Slots.size())
	{
		state.position = Slots[index].position;
		state.size = Slots[index].size;
		state.free = Slots[index].free;
	}
	return state;
}

int DriverCallbackSourceInterface::GetReadIndex()
{
	AurixLock lock(Lock);
	return ReadIndex;
}

void DriverCallbackSourceInterface::GetCurrentGainsQ14(std::int32_t& left, std::int32_t& right)
{
	AurixLock lock(Lock);
	left = CurrentLeftGain;
	right = CurrentRightGain;
}

void DriverCallbackSourceInterface::SetSourceParameter(int type, const void* values)
{
	AurixLock lock(Lock);
	if (SourceId == 0 || !values)
		return;
	const float value = *static_cast<const float*>(values);
	switch (type)
	{
	case ESP_RELATIVE: Spatial.relative = *static_cast<const std::int32_t*>(values) != 0; break;
	case ESP_MAX_DISTANCE: Spatial.maxDistance = value; break;
	case ESP_REFERENCE_DISTANCE: Spatial.referenceDistance = value; break;
	case ESP_ROLLOFF: Spatial.rolloff = value; break;
	case ESP_CONE_INNER_ANGLE: Spatial.coneInner = value; break;
	case ESP_CONE_OUTER_ANGLE: Spatial.coneOuter = value; break;
	case ESP_CONE_OUTER_GAIN: Spatial.coneOuterGain = value; break;
	case ESP_POSITION: Spatial.position = readVec3(values); break;
	case ESP_VELOCITY: Spatial.velocity = readVec3(values); break;
	case ESP_DIRECTION: Spatial.direction = readVec3(values); break;
	default: break;
	}
}

void DriverCallbackSourceInterface::beginRamp(std::int32_t targetLeft, std::int32_t targetRight, GainRamp& ramp) const
{
	ramp.left = CurrentLeftGain;
	ramp.right = CurrentRightGain;
	ramp.targetLeft = targetLeft;
	ramp.targetRight = targetRight;
	// One channel over the threshold puts both on the ramp. Each Mix starts a new 128-frame ramp
	// from the gains reached, so mixes shorter than that close in on the target step by step.
	if (std::abs(targetLeft - ramp.left) > kRampThreshold || std::abs(targetRight - ramp.right) > kRampThreshold)
	{
		ramp.stepLeft = (targetLeft - ramp.left) / kRampFrames;
		ramp.stepRight = (targetRight - ramp.right) / kRampFrames;
		ramp.framesLeft = kRampFrames;
		return;
	}
	// A change this small is not heard as a click: it applies at once.
	ramp.left = targetLeft;
	ramp.right = targetRight;
	ramp.framesLeft = 0;
}

void DriverCallbackSourceInterface::Mix(std::int32_t* accum, std::int32_t frames, MixContext& context)
{
	AurixLock lock(Lock);
	if (State != ESS_PLAYING || frames <= 0 || !readSlotQueued())
		return;
	const bool mono = Format.channels == 1;
	if (mono)
		DopplerPitch = DopplerPitchQ14(context.listener, context.dopplerReferenceSpeed, Spatial);
	// Leaving here consumes nothing: the blocks of an unsupported format stay queued.
	if (Format.bitsPerSample != 16 || (Format.channels != 1 && Format.channels != 2))
		return;

	const std::int64_t pitched = ((std::int64_t)RateRatio * Pitch) >> 14;
	const std::int64_t stepQ28 = pitched * DopplerPitch;

	std::int32_t targetLeft = Gain, targetRight = Gain;
	if (mono)
	{
		std::int32_t distance = DistanceGainQ14(context.listener, Spatial);
		std::int32_t cone = ConeGainQ14(context.listener, Spatial);
		std::int32_t total = (cone * ((Gain * distance) >> 14)) >> 14;
		std::int32_t panLeft, panRight;
		PanGainsQ14(context.listener, Spatial, panLeft, panRight);
		targetLeft = (total * panLeft) >> 14;
		targetRight = (total * panRight) >> 14;
	}
	GainRamp ramp;
	beginRamp(targetLeft, targetRight, ramp);

	// The mask drops the low 14 bits, so a step of 1.0 to Q14 precision counts as one. Equal rates
	// at neutral pitch and Doppler give 16384 * 16384, which is 1 << 28.
	if ((stepQ28 & ~(std::int64_t)0x3FFF) == ((std::int64_t)1 << 28))
		mixDirect(accum, frames, ramp);
	else
	{
		// A very low pitch can shift down to 0, as 8192 * 1 >> 14 does; at least 1 is needed
		// because mixResampled divides by the step.
		std::int64_t stepQ14 = std::max<std::int64_t>(1, mono ? stepQ28 >> 14 : pitched);
		mixResampled(accum, frames, stepQ14, ramp, context);
	}
	CurrentLeftGain = ramp.left;
	CurrentRightGain = ramp.right;
}

void DriverCallbackSourceInterface::mixDirect(std::int32_t* accum, std::int32_t frames, GainRamp& ramp)
{
	const int frameSize = frameBytes();
	const bool mono = Format.channels == 1;
	std::int32_t done = 0;
	while (done < frames && readSlotQueued())
	{
		BufferSlot& slot = Slots[ReadIndex];
		// A resampled mix can leave a position between two frames, and this path does not
		// interpolate, so it moves up to the next whole one: 20000 becomes 32768, frame 2.
		if (slot.position & 0x3FFF)
			slot.position = (slot.position + 0x3FFF) & ~0x3FFF;
		const std::int32_t total = slot.size / frameSize;
		const std::int32_t start = slot.position >> 14;
		// n is 0 when the position is at or past the end; the slot is then freed below, so the
		// loop still moves on.
		const std::int32_t n = std::max(0, std::min(total - start, frames - done));
		const std::uint8_t* base = slot.data + (std::size_t)start * frameSize;
		if (mono)
			mixRun(accum + 2 * done, n, ramp, [base](std::int32_t j, std::int32_t& l, std::int32_t& r) {
				l = r = load16(base + 2 * j);
			});
		else
			mixRun(accum + 2 * done, n, ramp, [base](std::int32_t j, std::int32_t& l, std::int32_t& r) {
				l = load16(base + 4 * j);
				r = load16(base + 4 * j + 2);
			});
		ByteCounter = addWrapping(ByteCounter, n * frameSize);
		done += n;
		if (start + n >= total)
		{
			slot.free = true;
			slot.position = 0;
			ReadIndex = (ReadIndex + 1) % SlotCount;
		}
		else
			slot.position += n << 14;
	}
}

void DriverCallbackSourceInterface::mixResampled(std::int32_t* accum, std::int32_t frames, std::int64_t step,
	GainRamp& ramp, MixContext& context)
{
	const int frameSize = frameBytes();
	const bool mono = Format.channels == 1;
	std::int64_t bytes, needed;
	if (mono)
	{
		// Three frames beyond the advance cover the starting fraction, the right-hand neighbour
		// and the rounding down. 160 frames at step 22579 advance 220 whole frames, so 223 are
		// asked for.
		std::int64_t n = ((frames * step) >> 14) + 3;
		bytes = n * 2;
		needed = n * 4;
	}
	else
	{
		// The same sum in 4-byte frames: shifting by 12 keeps a factor of 4, and the mask cuts to
		// a whole frame. The case above gives 892 bytes, again 223 frames.
		bytes = (((frames * step) >> 12) + 12) & ~(std::int64_t)3;
		needed = bytes;
	}
	if (needed > 0x3FFFFFFF)
		return;
	// The scratch buffer holds nothing needed between calls, so it is replaced, not copied, when
	// too small. After a failed allocation its size is 0 and a later mix tries again.
	if (context.scratchBytes < needed)
	{
		AurixFreeBuffer(context.scratch);
		context.scratch = static_cast<std::uint8_t*>(AurixAllocBuffer((std::size_t)needed));
		context.scratchBytes = context.scratch ? (std::int32_t)needed : 0;
		if (!context.scratch)
			return;
	}

	// Read before fetch, which moves the slot's position and perhaps ReadIndex.
	const std::int64_t fraction = Slots[ReadIndex].position & 0x3FFF;
	const std::int32_t fetched = fetch(context.scratch, (std::int32_t)bytes, frames * step);
	const std::int32_t fetchedFrames = fetched / frameSize;
	// When the queue runs short, output stops one frame early: 100 fetched frames at step 22579
	// cover 72 outputs, so 71 are mixed.
	const std::int64_t available = ((std::int64_t)fetchedFrames << 14) / step;
	const std::int32_t count = (std::int32_t)(available < frames ? available - 1 : frames);
	if (count <= 0)
		return;

	const std::uint8_t* scratch = context.scratch;
	const std::int32_t last = fetchedFrames - 1;
	if (mono)
		mixRun(accum, count, ramp, [=](std::int32_t j, std::int32_t& l, std::int32_t& r) {
			std::int64_t p = fraction + j * step;
			// The index is held at the last fetched frame, which then stands in for its missing
			// neighbour. Between samples 100 and 200, a fraction of 4096 gives 125.
			std::int32_t k = (std::int32_t)std::min<std::int64_t>(p >> 14, last);
			std::int32_t a = load16(scratch + 2 * k);
			std::int32_t b = k < last ? load16(scratch + 2 * (k + 1)) : a;
			l = r = a + (((b - a) * (std::int32_t)(p & 0x3FFF)) >> 14);
		});
	else
		mixRun(accum, count, ramp, [=](std::int32_t j, std::int32_t& l, std::int32_t& r) {
			std::int64_t p = fraction + j * step;
			std::int32_t k = (std::int32_t)std::min<std::int64_t>(p >> 14, last);
			std::int32_t f = (std::int32_t)(p & 0x3FFF);
			const std::uint8_t* at = scratch + 4 * k;
			const std::uint8_t* next = k < last ? at + 4 : at;
			std::int32_t al = load16(at), ar = load16(at + 2);
			l = al + (((load16(next) - al) * f) >> 14);
			r = ar + (((load16(next + 2) - ar) * f) >> 14);
		});
}

// Copies up to `bytes` bytes but moves the read position by `advance` Q14 frames, normally less;
// the surplus frames are copied again on the next call.
std::int32_t DriverCallbackSourceInterface::fetch(std::uint8_t* out, std::int32_t bytes, std::int64_t advance)
{
	const int frameSize = frameBytes();
	std::int32_t copied = 0;
	for (std::int32_t visited = 0; visited < SlotCount && readSlotQueued(); ++visited)
	{
		BufferSlot& slot = Slots[ReadIndex];
		const std::int32_t start = (slot.position >> 14) * frameSize;
		const std::int32_t available = std::max(0, slot.size - start);
		const std::int32_t take = std::min(available, bytes - copied);
		std::memcpy(out + copied, slot.data + start, (std::size_t)take);
		copied += take;
		if (take < available)
		{
			// The request ends inside this slot.
			slot.position += (std::int32_t)advance;
			break;
		}
		const std::int64_t length = (std::int64_t)(slot.size / frameSize) << 14;
		const std::int64_t moved = slot.position + advance;
		const std::int32_t next = (ReadIndex + 1) % SlotCount;
		if (moved < length)
		{
			// Frames past the advance are still to be heard: the slot stays queued, and the next
			// one gives a frame to interpolate across the seam. Only a slot with nothing queued
			// after it gives up its rest, as the voice has run dry.
			slot.position = (std::int32_t)moved;
			if (!Slots[next].free)
			{
				// At most one frame is taken, without moving the next slot, which will be read
				// from its start later.
				const std::int32_t seam = std::min({frameSize, bytes - copied, Slots[next].size});
				if (seam > 0)
				{
					std::memcpy(out + copied, Slots[next].data, (std::size_t)seam);
					copied += seam;
				}
			}
			else
			{
				slot.free = true;
				slot.position = 0;
				ReadIndex = next;
			}
			break;
		}
		// Past the end: the rest of the advance goes on in the next slot.
		advance = moved - length;
		slot.free = true;
		slot.position = 0;
		ReadIndex = next;
	}
	ByteCounter = addWrapping(ByteCounter, copied);
	return copied;
}

} // namespace aurix
