#ifndef BENCH_SHEETBENCHDEVICE_H
#define BENCH_SHEETBENCHDEVICE_H

#include <string>

#include "brix/Fs.h"
#include "fixtures/StubDevice.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/COpenGLESDriver.h"

//! A device over a data folder with a null or a GL ES 1.1 driver of the given size and the 2D driver
//! over it, for the benchmarks that draw sprite sheets.
class SheetBenchDevice : public StubDevice
{
public:
	SheetBenchDevice(const std::string& dataDir, bool gl, int width, int height) : StubDevice(parameters(width, height))
	{
		Roots.SetDataDir(dataDir.c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		if (gl)
		{
			auto* driver = new lumora::video::COpenGLESDriver(this, *lumora::video::CFixedGLProcSet::getSystem());
			Ready = driver->initialise(lumora::core::dimension2d<int>(width, height), false);
			VideoDriver = driver;
		}
		else
		{
			VideoDriver = new lumora::video::CNullDriver(this);
			VideoDriver->onResize(lumora::core::dimension2d<int>(width, height));
			Ready = true;
		}
		Driver2D = new lumora::video::C2DDriver(VideoDriver);
	}
	static lumora::SCreationParameters parameters(int width, int height)
	{
		lumora::SCreationParameters p;
		p.DriverType = 2;
		p.WindowWidth = width;
		p.WindowHeight = height;
		return p;
	}
	brix::Fs Roots;
	bool Ready = false;
};

#endif
