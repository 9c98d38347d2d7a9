#ifndef KESTRANE_TESTS_VECTA_RENDER_RENDERTESTDEVICE_H
#define KESTRANE_TESTS_VECTA_RENDER_RENDERTESTDEVICE_H

#include "lumora_collada/ColladaTestDevice.h"

namespace render_test
{

//! The null driver with the texture features of the GL drivers (any size), as movie bitmaps need.
class FeaturedNullDriver : public lumora::video::CNullDriver
{
public:
	explicit FeaturedNullDriver(lumora::IDevice* device) : CNullDriver(device)
	{
		FeatureFlags |= lumora::video::EVDF_NON_SQUARE_TEXTURES | lumora::video::EVDF_NPOT_TEXTURES;
	}
};

//! A device over that driver whose file system reads a temporary data folder.
class RenderDevice : public ColladaDevice
{
public:
	explicit RenderDevice(const TempDir& dir) : ColladaDevice(dir)
	{
		VideoDriver->drop();
		VideoDriver = new FeaturedNullDriver(this);
	}
};

} // namespace render_test

#endif
