#ifndef LUMORA_SCREATIONPARAMETERS_H
#define LUMORA_SCREATIONPARAMETERS_H

#include <cstdint>

namespace lumora
{
class IEventReceiver;

//! The settings a device is made with; copied into the device whole. The device reads the driver
//! type, the window size, the fullscreen flag and the event receiver, the OpenGL drivers the window
//! size and the stencil flag; the other fields travel for the subsystems that read them, with these
//! defaults kept.
struct SCreationParameters
{
	std::int32_t DriverType = 1;            // E_DRIVER_TYPE
	std::int32_t WindowWidth = 800;
	std::int32_t WindowHeight = 600;
	std::uint8_t Bits = 16;                 // colour bits of the back buffer
	std::uint8_t ZBufferBits = 16;
	bool Fullscreen = false;
	bool Stencilbuffer = false;
	bool Vsync = false;
	bool AntiAliasOn = false;
	std::int32_t AntiAliasLevel = 0;        // 0, 1 or 2
	std::int32_t Buffering = 0;             // 0 or 1
	std::int32_t Word = 0;
	std::int32_t Size = 0x40000;
	bool Flag0 = false;
	bool Flag1 = false;
	bool Flag2 = false;
	IEventReceiver* EventReceiver = nullptr;
	void* WindowId = nullptr;               // the platform window
	bool Flag3 = false;
	std::int32_t Identifier0 = -1;
	std::int32_t Identifier1 = -1;
	const char* VersionText    = "0.1.0.2";
	std::int32_t Sizes[4] = {0x500000, 0xA0000, 0x20000, 0x4000};
	float Factor = 1.0f;
};

} // namespace lumora

#endif
