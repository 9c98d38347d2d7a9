#ifndef AURIX_DRIVER_DRIVERCALLBACKSOURCEINTERFACE_H
#define AURIX_DRIVER_DRIVERCALLBACKSOURCEINTERFACE_H

#include <cstdint>

#include "aurix/core/AurixAllocator.h"
#include "aurix/core/AurixMutex.h"
#include "aurix/core/PcmFormat.h"
#include "aurix/driver/DriverSourceInterface.h"
#include "aurix/driver/SpatialGains.h"

namespace aurix
{

//! What one mix shares with every voice: the listener snapshot and the fetch scratch buffer.
//! Touched only inside a mix, under the driver lock.
struct MixContext
{
	ListenerState listener;
	float dopplerReferenceSpeed = 343.3f;
	std::uint8_t* scratch = nullptr;
	std::int32_t scratchBytes = 0;
};

//! A voice of the software mixer: a ring of slots that point at the caller's PCM blocks (each at
//! most 200 ms of the voice's format), played with Q14 gain ramps, linear resampling to the mixer
//! rate and, for mono voices, distance, cone, equal-power pan and Doppler. Only 16-bit PCM is
//! mixed; other widths are accepted and stay silent. Every operation takes the voice lock.
class DriverCallbackSourceInterface : public DriverSourceInterface
{
public:
	//! A voice of `format` with `bufferCount` slots; a source id of 0 gets no slots.
	DriverCallbackSourceInterface(const PcmFormat& format, int bufferCount, std::int32_t sourceId, std::int32_t mixerRate);
	~DriverCallbackSourceInterface() override;

	void Play() override;
	void Stop() override;
	void Pause() override;
	void Reset() override;
	void Recycle() override;
	//! The state, except that a playing voice with nothing queued answers stopped.
	int GetState() override;
	std::int32_t GetBytePosition() override;
	void SetBytePosition(std::int32_t bytes) override;
	//! The slot after the write slot is free: at most slot count - 1 blocks are queued at once.
	bool NeedsData() override;
	void SubmitBuffer(const void* data, std::int32_t bytes) override;
	void SetGain(float gain) override;
	void SetPitch(float pitch) override;
	float GetGain() override;
	float GetPitch() override;
	//! Ignored for a voice of source id 0.
	void SetSourceParameter(int type, const void* values) override;
	int GetBufferCount() override;
	void AllocateBuffers() override;
	void ClearBuffers() override;

	//! Adds `frames` stereo frames of this voice to the int32 sums `accum` (under the voice lock).
	void Mix(std::int32_t* accum, std::int32_t frames, MixContext& context);

	std::int32_t GetSourceId() const { return SourceId; }
	//! Q14 values, for inspection.
	std::int32_t GetRateRatio() const { return RateRatio; }
	std::int32_t GetDopplerPitchQ14();
	void GetCurrentGainsQ14(std::int32_t& left, std::int32_t& right);
	//! One buffer slot as it stands: position (Q14 frames), size in bytes, free flag.
	struct SlotState
	{
		std::int32_t position = 0;
		std::int32_t size = 0;
		bool free = true;
	};
	SlotState GetSlotState(int index);
	int GetReadIndex();
	//! Capacity of one slot in bytes (200 ms of the format in whole frames).
	std::int32_t GetSlotCapacity() const;

private:
	struct BufferSlot
	{
		const std::uint8_t* data = nullptr; // the submitter's memory
		std::int32_t size = 0;              // bytes
		std::int32_t capacity = 0;          // bytes
		std::int32_t position = 0;          // Q14 frames from the start of the data
		bool free = true;                   // nothing left to play
	};
	struct GainRamp;

	bool readSlotQueued() const;
	void freeAllSlots();
	void resetMixState();
	void beginRamp(std::int32_t targetLeft, std::int32_t targetRight, GainRamp& ramp) const;
	void mixDirect(std::int32_t* accum, std::int32_t frames, GainRamp& ramp);
	void mixResampled(std::int32_t* accum, std::int32_t frames, std::int64_t stepQ14, GainRamp& ramp, MixContext& context);
	std::int32_t fetch(std::uint8_t* out, std::int32_t bytes, std::int64_t advanceQ14);
	int frameBytes() const { return Format.channels * 2; }

	AurixMutex Lock;
	std::int32_t RateRatio;                  // Q14: sample rate over the mixer rate
	PcmFormat Format;
	std::int32_t Gain = 16384;               // Q14, 0..16384
	std::int32_t CurrentLeftGain = 0;        // Q14, the gains applied, ramped toward the targets
	std::int32_t CurrentRightGain = 0;
	std::int32_t Pitch = 16384;              // Q14, 1..32768
	std::int32_t SlotCount;                  // as asked; the slots held after AllocateBuffers
	std::int32_t WriteIndex = 0;
	std::int32_t ReadIndex = 0;
	std::int32_t State = ESS_INITIAL;
	std::int32_t SourceId;
	std::int32_t ByteCounter = 0;
	AurixVector<BufferSlot> Slots;
	SourceSpatial Spatial;
	std::int32_t DopplerPitch = 16384;       // Q14, the last shift computed
	std::int32_t MixerRate;
};

} // namespace aurix

#endif
