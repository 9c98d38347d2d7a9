#ifndef AURIX_DRIVER_DRIVERINTERFACE_H
#define AURIX_DRIVER_DRIVERINTERFACE_H

#include <cstdint>

#include "aurix/core/AurixObject.h"
#include "aurix/core/PcmFormat.h"

namespace aurix
{

class DriverSourceInterface;

//! Listener parameter types of `SetListenerParameter`.
enum E_LISTENER_PARAMETER
{
	ELP_DOPPLER_FACTOR = 0,  //!< 1 float
	ELP_SPEED_OF_SOUND = 1,  //!< 1 float
	ELP_DISTANCE_MODEL = 2,  //!< 1 int32 of E_DISTANCE_MODEL
	ELP_POSITION = 3,        //!< 3 floats
	ELP_VELOCITY = 4,        //!< 3 floats
	ELP_ORIENTATION = 5      //!< 6 floats: at, then up
};

//! The output driver the engine core owns: makes voices, keeps the listener and hands the
//! platform one interleaved 16-bit stereo stream through `FillBuffer`.
class DriverInterface : public AurixObject
{
public:
	virtual ~DriverInterface() = default;

	virtual void Init() = 0;
	virtual void Shutdown() = 0;
	//! Stops output (an interruption began).
	virtual void Suspend() = 0;
	//! Restarts output with a fade-in; 0.
	virtual int Resume() = 0;
	//! The next output buffer fades to silence.
	virtual void RequestFadeOut() {}
	//! The next output buffer fades in from silence.
	virtual void RequestFadeIn() {}
	//! Called on every engine update: a driver may retry its set-up here.
	virtual void Update(float dt) {}
	//! One parameter of E_LISTENER_PARAMETER from `values`; other types are ignored.
	virtual void SetListenerParameter(int type, const void* values) = 0;
	//! A voice for PCM of `format` with `*bufferCount` slots (3 when null); null when the driver
	//! cannot play.
	virtual DriverSourceInterface* CreateDriverSource(const PcmFormat& format, const int* bufferCount) = 0;
	//! Unlinks and deletes a voice; null does nothing.
	virtual void DestroyDriverSource(DriverSourceInterface* source) = 0;
	//! Writes `frames` interleaved stereo frames to `out`.
	virtual void FillBuffer(std::int16_t* out, std::int32_t frames) = 0;
};

} // namespace aurix

#endif
