// The render handler of programs without a display: the engine's handler on the null driver.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"
#include "vecta/bitmap_info_ogl.h"
#include "vecta/image.h"
#include "vecta/null_render_handler.h"
#include "vecta/smart_ptr.h"

namespace
{

TEST(NullRenderHandler, InstallsItselfAndPutsThePreviousHandlerBack)
{
	vecta::render_handler* const before = vecta::s_render_handler;
	{
		vecta::null_render_handler outer;
		EXPECT_EQ(vecta::s_render_handler, &outer);
		{
			vecta::null_render_handler inner;
			inner.set_orientation(3);
			EXPECT_EQ(vecta::s_render_handler, &inner);
			EXPECT_EQ(inner.get_orientation(), 3);
		}
		EXPECT_EQ(vecta::s_render_handler, &outer);
		EXPECT_EQ(outer.get_orientation(), 0);
	}
	EXPECT_EQ(vecta::s_render_handler, before);
}

// A movie's bitmaps may outlive the handler that made them (a cached definition): they keep an odd
// size as engine textures and still release them into the shared driver afterwards.
TEST(NullRenderHandler, BitmapsAreEngineTexturesThatOutliveTheirHandler)
{
	vecta::smart_ptr<vecta::bitmap_info> bitmap;
	lumora::video::CTextureManager* textures = vecta::null_render_handler::get_null_driver()->getTextureManager();
	{
		vecta::null_render_handler handler;
		std::unique_ptr<vecta::image_rgba> image(vecta::create_rgba(3, 5));
		bitmap = handler.create_bitmap_info_rgba(image.get());
		EXPECT_EQ(bitmap->get_width(), 3);
		bitmap->layout();
		ASSERT_NE(bitmap->get_texture(), nullptr);
		EXPECT_EQ(bitmap->get_texture()->getWidth(), 3u);
		EXPECT_EQ(bitmap->get_height(), 5);
	}
	const std::string name = bitmap->get_texture()->getName().c_str();
	EXPECT_NE(textures->getId(name.c_str()), 0xFFFF);
	bitmap = nullptr;
	EXPECT_EQ(textures->getId(name.c_str()), 0xFFFF) << "the bitmap's texture leaves the manager with it";
}

} // namespace
