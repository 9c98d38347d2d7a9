#ifndef AURIX_DRIVER_DRIVERIPHONEREMOTEIO_H
#define AURIX_DRIVER_DRIVERIPHONEREMOTEIO_H

#include <atomic>
#include <cstdint>

#include "aurix/driver/DriverCallbackInterface.h"
#include "aurix/driver/OutputUnit.h"

namespace aurix
{

//! The output driver of the phone: sets up the RemoteIO output unit at 44100 Hz 16-bit stereo,
//! mixes at 32000 Hz and brings each mixed chunk to 44100 Hz with one linear interpolation pass
//! that carries its last samples across chunks, and fades the output around interruptions.
//! A failed set-up leaves the driver silent and is retried by `Update`.
class DriverIPhoneRemoteIO : public DriverCallbackInterface
{
public:
	//! Runs `Init` at once. The unit is not owned and must outlive the driver; null stands for a
	//! platform without an output unit.
	explicit DriverIPhoneRemoteIO(OutputUnit* unit);
	//! Stops and disposes of the unit; voices still alive are deleted.
	~DriverIPhoneRemoteIO() override;

	//! Under the driver lock: releases the mix buffers, sets the mixer rate to 32000, resets the
	//! listener and runs the output set-up (once it has succeeded it is not run again).
	void Init() override;
	void Shutdown() override;
	void Suspend() override;
	int Resume() override;
	void RequestFadeOut() override { FadeOutPending = true; }
	void RequestFadeIn() override { FadeInPending = true; }
	//! Retries a failed set-up, or restarts a unit that did not start.
	void Update(float dt) override;
	DriverSourceInterface* CreateDriverSource(const PcmFormat& format, const int* bufferCount) override;
	void DestroyDriverSource(DriverSourceInterface* source) override;
	//! Silence while output is stopped; otherwise the resampled mix, then any pending fade.
	void FillBuffer(std::int16_t* out, std::int32_t frames) override;

	//! The unit's render callback: `FillBuffer` for each buffer of the list; 0.
	static int RenderCallback(void* context, OutputBufferList* buffers);

	bool IsOutputStarted() const { return OutputStarted.load(); }
	bool IsInitialised();
	bool IsSuspended() const { return Suspended.load(); }
	bool IsResampling();

	//! Q14 step of the 32000 to 44100 Hz pass.
	static constexpr std::int32_t kResampleStep = 11888;

private:
	void setUpOutput();
	void resampleInto(std::int16_t* out, std::int32_t frames);
	void applyPendingFade(std::int16_t* out, std::int32_t frames);

	OutputUnit* Unit;
	bool Resample = false;                   // the hardware rate differs from the mixer rate
	std::int16_t* Intermediate = nullptr;    // one chunk mixed at the mixer rate
	std::int32_t IntermediateBytes = 0;      // 0 not yet made, -1 allocation failed
	std::int64_t ResamplePosition = 0;       // Q14 frames into the chunk
	std::int16_t PreviousLeft = 0;
	std::int16_t PreviousRight = 0;
	bool Initialised = false;
	bool NoUnitLogged = false;               // the missing output unit was reported
	std::atomic<bool> OutputStarted{false};
	std::atomic<bool> Suspended{false};
	std::atomic<bool> FadeOutPending{false};
	std::atomic<bool> FadeInPending{false};
};

} // namespace aurix

#endif
