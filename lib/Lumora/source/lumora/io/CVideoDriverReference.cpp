#include "lumora/io/CVideoDriverReference.h"

#include "lumora/io/AttributeVideoHooks.h"

namespace lumora
{
namespace io
{

CVideoDriverReference::CVideoDriverReference(video::IVideoDriver* driver) : Driver(driver)
{
	const SAttributeVideoHooks& hooks = getAttributeVideoHooks();
	if (Driver && hooks.grabDriver && hooks.dropDriver)
	{
		hooks.grabDriver(Driver);
		Release = hooks.dropDriver;
	}
}

void CVideoDriverReference::reset()
{
	if (Release)
		Release(Driver);
	Release = nullptr;
	Driver = nullptr;
}

} // namespace io
} // namespace lumora
