#ifndef LUMORA_VIDEO_DRIVERREGISTRATION_H
#define LUMORA_VIDEO_DRIVERREGISTRATION_H

namespace lumora
{
namespace video
{

//! Installs the video library's driver creators for the device (DriverCreators.h); answers true.
bool installDriverCreators();

} // namespace video
} // namespace lumora

#endif
