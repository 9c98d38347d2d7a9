#ifndef KESTRANE_TESTS_LUMORA_VIDEO_HEADLESSDEVICE_H
#define KESTRANE_TESTS_LUMORA_VIDEO_HEADLESSDEVICE_H

#include "fixtures/StubDevice.h"
#include "lumora/video/CNullDriver.h"

//! A device without a platform: a 480 x 320 screen (or the size given), no file system, no window;
//! it asks for the null driver (or the driver type given).
class HeadlessDevice : public StubDevice
{
public:
	explicit HeadlessDevice(int width = 480, int height = 320, int driverType = 0)
		: StubDevice(parameters(width, height, driverType))
	{
	}

private:
	static lumora::SCreationParameters parameters(int width, int height, int driverType)
	{
		lumora::SCreationParameters p;
		p.DriverType = driverType;
		p.WindowWidth = width;
		p.WindowHeight = height;
		return p;
	}
};

//! A null driver whose features, flushes and draws a test can see: init is left to the test
//! (runInit with the null driver's 1, 1, 0 by default), drawImpl counts what reaches it.
class ProbeDriver : public lumora::video::CNullDriver
{
public:
	explicit ProbeDriver(lumora::IDevice* device, int slots = 1) : CNullDriver(device, SWithoutInit{})
	{
		if (slots >= 0)
			init(1, static_cast<unsigned short>(slots), 0);
	}

	void setFeatures(std::uint32_t flags) { FeatureFlags = flags; }
	void flush() override { ++Flushes; }
	bool drawImpl(const boost::intrusive_ptr<const lumora::video::CVertexStreams>&,
				  const lumora::video::CPrimitiveStream& primitives, lumora::video::CDriverBinding**) override
	{
		countDraw(primitives, false);
		++Draws;
		return true;
	}
	using CNullDriver::init;

	int Flushes = 0;
	int Draws = 0;
};

#endif
