#ifndef AURIX_DRIVER_OUTPUTUNIT_H
#define AURIX_DRIVER_OUTPUTUNIT_H

#include <cstdint>

namespace aurix
{

//! One buffer the platform asks the render callback to fill.
struct OutputBuffer
{
	void* data = nullptr;
	std::uint32_t bytes = 0;
};

//! The buffers of one render call.
struct OutputBufferList
{
	std::uint32_t count = 0;
	OutputBuffer* buffers = nullptr;
};

//! The render callback: fills every buffer of the list from `context`; 0 for success.
using OutputRenderCallback = int (*)(void* context, OutputBufferList* buffers);

//! The stream format asked of the output unit (linear PCM, interleaved).
struct OutputStreamFormat
{
	double sampleRate = 44100.0;
	std::uint32_t formatFlags = 12;     //!< signed integer, packed
	std::uint32_t bytesPerPacket = 4;
	std::uint32_t framesPerPacket = 1;
	std::uint32_t bytesPerFrame = 4;
	std::uint32_t channelsPerFrame = 2;
	std::uint32_t bitsPerChannel = 16;
};

//! The platform's audio session and output unit, one operation per set-up step so that each
//! step can fail on its own. The output driver runs the steps in order and undoes them on
//! failure; each answers false when the platform refuses.
class OutputUnit
{
public:
	virtual ~OutputUnit() = default;

	//! Audio session: preferred I/O buffer duration in seconds.
	virtual bool SetPreferredBufferDuration(float seconds) = 0;
	//! Audio session: preferred hardware sample rate.
	virtual bool SetPreferredSampleRate(double rate) = 0;
	//! Audio session: the hardware's present sample rate.
	virtual double GetCurrentSampleRate() = 0;

	//! Finds the output component and makes an instance of it.
	virtual bool CreateInstance() = 0;
	virtual bool EnableOutput() = 0;
	virtual bool SetStreamFormat(const OutputStreamFormat& format) = 0;
	virtual bool SetRenderCallback(OutputRenderCallback callback, void* context) = 0;
	virtual bool Initialize() = 0;
	//! Starts pulling buffers through the render callback.
	virtual bool Start() = 0;
	//! Stops pulling; once it returns the callback is not running. Never called with the
	//! driver lock held, since a running callback may be waiting for that lock.
	virtual bool Stop() = 0;
	virtual void Uninitialize() = 0;
	virtual void DisposeInstance() = 0;
};

} // namespace aurix

#endif
