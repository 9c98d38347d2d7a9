#ifndef AURIX_DRIVER_DRIVERSOURCEINTERFACE_H
#define AURIX_DRIVER_DRIVERSOURCEINTERFACE_H

#include <cstdint>

#include "aurix/core/AurixObject.h"

namespace aurix
{

//! Voice states as `GetState` answers them.
enum E_SOURCE_STATE
{
	ESS_INVALID = -1, //!< no buffer slots: nothing can be queued or played
	ESS_INITIAL = 0,
	ESS_PLAYING = 1,
	ESS_PAUSED = 2,
	ESS_STOPPED = 3   //!< also a playing voice whose queue has run dry
};

//! Source parameter types of `SetSourceParameter`.
enum E_SOURCE_PARAMETER
{
	ESP_RELATIVE = 0,           //!< int32: position, velocity and direction relative to the listener
	ESP_MAX_DISTANCE = 1,
	ESP_REFERENCE_DISTANCE = 2,
	ESP_ROLLOFF = 3,
	ESP_CONE_INNER_ANGLE = 4,   //!< degrees
	ESP_CONE_OUTER_ANGLE = 5,   //!< degrees
	ESP_CONE_OUTER_GAIN = 6,
	ESP_POSITION = 8,           //!< 3 floats
	ESP_VELOCITY = 9,           //!< 3 floats
	ESP_DIRECTION = 10          //!< 3 floats
};

//! One voice of an output driver: a small queue of PCM blocks the caller owns, played with a gain,
//! a pitch and (mono only) 3D parameters.
class DriverSourceInterface : public AurixObject
{
public:
	virtual ~DriverSourceInterface() = default;

	virtual void Play() = 0;
	//! Empties the queue; the next play starts from silence.
	virtual void Stop() = 0;
	virtual void Pause() = 0;
	//! Back to the initial state with an empty queue.
	virtual void Reset() = 0;
	//! Back to what a new voice of its format is, its buffers kept: a voice reused for a new play.
	virtual void Recycle() { Reset(); }
	virtual int GetState() = 0;
	//! Bytes taken out of the queue since the last reset.
	virtual std::int32_t GetBytePosition() = 0;
	virtual void SetBytePosition(std::int32_t bytes) = 0;
	//! True when a block may be submitted now.
	virtual bool NeedsData() = 0;
	//! Queues a block (cut to the slot's capacity); ignored when the queue is full, the size is
	//! not positive or the voice is invalid. The block must stay valid until played.
	virtual void SubmitBuffer(const void* data, std::int32_t bytes) = 0;
	//! Linear gain, clamped to [0, 1].
	virtual void SetGain(float gain) = 0;
	//! Pitch factor, clamped to (0, 2].
	virtual void SetPitch(float pitch) = 0;
	virtual float GetGain() = 0;
	virtual float GetPitch() = 0;
	//! One parameter of E_SOURCE_PARAMETER from `values`; other types are ignored.
	virtual void SetSourceParameter(int type, const void* values) = 0;
	//! Always 1: the voice is usable.
	virtual int IsAvailable() { return 1; }
	//! A driver-specific hint; the RemoteIO voice ignores it.
	virtual void SetDriverHint(int value) = 0;
	virtual int GetBufferCount() = 0;
	//! Sets the defaults and creates the slots (right after construction).
	virtual void AllocateBuffers() = 0;
	//! Drops every slot.
	virtual void ClearBuffers() = 0;
};

} // namespace aurix

#endif
