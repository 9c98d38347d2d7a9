#ifndef KESTRANE_TESTS_LUMORA_SCENE_GL_FIXEDGLSCENESUPPORT_H
#define KESTRANE_TESTS_LUMORA_SCENE_GL_FIXEDGLSCENESUPPORT_H

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/COpenGLESDriver.h"

namespace fixedglscene
{

//! A one-pass unlit material that draws in the colour (depth test on, no blending).
boost::intrusive_ptr<lumora::video::CMaterial> unlitMaterial(lumora::video::IVideoDriver* driver, const char* name,
															 lumora::video::SColor colour);

//! The same with one texture unit: a material with a texture parameter.
boost::intrusive_ptr<lumora::video::CMaterial> texturedMaterial(lumora::video::IVideoDriver* driver, const char* name);

//! Within 8 of each channel.
::testing::AssertionResult near(const std::array<std::uint8_t, 4>& got, int r, int g, int b);

//! A square Mesa OpenGL ES 1.1 surface, the engine's fixed-function driver on it, a scene manager
//! and its active camera at z = -5 looking at the origin with a vertical field of view of 90
//! degrees: a point (x, y) at depth d lands at x / d, y / d of the half-screen, and as the view x
//! axis is z x up = (-1, 0, 0), world +x lies to the left.
struct FixedGLScene
{
	explicit FixedGLScene(int size);
	~FixedGLScene();

	//! Null unless the surface and the driver came up.
	lumora::scene::CSceneManager* ready() const { return manager; }
	//! Clears to blue and draws the scene once.
	void drawFrame();

	GLTestContext context;
	lumora::SCreationParameters parameters;
	StubDevice device;
	lumora::video::COpenGLESDriver* driver = nullptr;
	lumora::scene::CSceneManager* manager = nullptr;
	lumora::scene::CCameraSceneNode* camera = nullptr;
};

} // namespace fixedglscene

#endif
