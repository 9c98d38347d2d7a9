#ifndef KESTRANE_TESTS_GAME_SPRITES_SPRITESHEETFIXTURE_H
#define KESTRANE_TESTS_GAME_SPRITES_SPRITESHEETFIXTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/TouchPad.h>

#include "Core/SpriteTransform.h"
#include "Data/ASprite/ASprite.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "brix/Fs.h"
#include "fixtures/BspriteWriter.h"
#include "fixtures/Capture2DDriver.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/ImageFixtures.h"
#include "fixtures/TempDir.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CPrimitiveStream.h"
#include "Utils/Tweak/TweakGlobals.h"

namespace spritesheettest
{
//! The null driver with a journal of its world transforms and its draws.
class SpriteDriver : public lumora::video::CNullDriver
{
public:
	struct SDraw
	{
		lumora::video::E_PRIMITIVE_TYPE Type;
		lumora::video::E_INDEX_TYPE IndexType;
		std::uint32_t VertexStart, VertexEnd;
		const lumora::video::CMaterial* Material;
	};
	using CNullDriver::CNullDriver;
	void setTransform(lumora::video::E_TRANSFORMATION_STATE state, const lumora::core::CMatrix4<float>& matrix) override
	{
		if (state == lumora::video::ETS_WORLD)
			Worlds.push_back(matrix);
		CNullDriver::setTransform(state, matrix);
	}
	bool drawImpl(const boost::intrusive_ptr<const lumora::video::CVertexStreams>&,
				  const lumora::video::CPrimitiveStream& primitives, lumora::video::CDriverBinding**) override
	{
		Draws.push_back({primitives.PrimitiveType, primitives.IndexType, primitives.VertexStart, primitives.VertexEnd,
						 getCurrentMaterial()});
		return true;
	}
	//! Adds capability bits (E_VIDEO_DRIVER_FEATURE), such as non-square textures.
	void allowFeatures(std::uint32_t bits) { FeatureFlags |= bits; }
	std::vector<lumora::core::CMatrix4<float>> Worlds;
	std::vector<SDraw> Draws;
};

//! A device over a test folder: the null driver sized as asked, the capturing 2D driver over it.
class SpriteDevice : public capture::CaptureDevice
{
public:
	//! The built-in materials' effects go into the folder first: the driver reads them as it starts.
	SpriteDevice(const TempDir& dir, int width, int height) : EffectsWritten(default_effects::write(dir.path()))
	{
		Roots.SetDataDir(dir.path().c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		Driver = new SpriteDriver(this);
		VideoDriver = Driver;
		Driver->onResize(lumora::core::dimension2d<int>(width, height));
		hang(Driver);
		Capture->Keep = true;
	}
	bool EffectsWritten;
	brix::Fs Roots;
	SpriteDriver* Driver;
};

//! A finger landing at (x0, y0) and moving to (x1, y1), each step followed by the handler's update.
inline void drag(MultiTouchHandler& handler, brix::TouchPad& pad, int touchId, short x0, short y0, short x1, short y1)
{
	pad.Start(touchId, x0, y0);
	handler.Update(16.0);
	pad.UpdateFrame(brix::TouchPad::EVT_MOVED, x1, y1);
	handler.Update(16.0);
}

//! A 64 x 64 RGB PNG in one colour.
inline std::string sheetPng()
{
	const std::vector<std::uint8_t> row(64 * 3, 0x80);
	const auto bytes = image_fixtures::png(64, 64, 8, 2, std::vector<std::vector<std::uint8_t>>(64, row));
	return std::string(bytes.begin(), bytes.end());
}

//! Sheets written into a folder and read through a device over it; the renderer's shared values
//! are put back after each test.
class SpriteSheetTest : public ::testing::Test
{
protected:
	explicit SpriteSheetTest(int width = 480, int height = 320) : device(dir, width, height)
	{
		ASprite::setDevice(&device);
		savedTransform = gSpriteTransform;
		gSpriteTransform = lumora::core::CMatrix4<float>();
	}
	~SpriteSheetTest() override
	{
		ASprite::setDevice(nullptr);
		ASprite::s_colors = nullptr;
		ASprite::s_scale = 1.0f;
		gUseDraw2dOptim = false;
		gSpriteTransform = savedTransform;
	}
	//! "stem.bsprite" from the writer and, unless told otherwise, "stem.png".
	void write(const std::string& stem, const BspriteWriter& sheet, bool image = true)
	{
		ASSERT_TRUE(dir.write(stem + ".bsprite", sheet.build()));
		if (image)
		{
			ASSERT_TRUE(dir.write(stem + ".png", sheetPng()));
		}
	}
	//! The 2D draws since the last call.
	std::vector<capture::Capture2DDriver::SCall> draws()
	{
		std::vector<capture::Capture2DDriver::SCall> calls;
		calls.swap(device.Capture->Calls);
		return calls;
	}

	TempDir dir;
	SpriteDevice device;
	lumora::core::CMatrix4<float> savedTransform;
};
} // namespace spritesheettest

#endif
