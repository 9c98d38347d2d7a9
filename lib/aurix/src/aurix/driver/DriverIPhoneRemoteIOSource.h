#ifndef AURIX_DRIVER_DRIVERIPHONEREMOTEIOSOURCE_H
#define AURIX_DRIVER_DRIVERIPHONEREMOTEIOSOURCE_H

#include "aurix/driver/DriverCallbackSourceInterface.h"

namespace aurix
{

//! A voice of the RemoteIO driver: the mixer's voice as it is; driver hints are ignored.
class DriverIPhoneRemoteIOSource : public DriverCallbackSourceInterface
{
public:
	using DriverCallbackSourceInterface::DriverCallbackSourceInterface;

	void SetDriverHint(int) override {}
};

} // namespace aurix

#endif
