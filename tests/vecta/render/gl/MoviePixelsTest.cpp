// Writer-made movies drawn through the facade and the render handler on OpenGL ES 1.1: a 4 x 4
// lossless bitmap placed at scale 10, bitmap fills that repeat or stretch their edge, placed
// bitmaps as nested masks, and an exported bitmap given the game's texture.
#include <gtest/gtest.h>

#include <deque>

#include "lumora/video/CImage.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "menufx/RenderFX.h"
#include "vecta/MovieTestSupport.h"
#include "vecta/bitmap_info_ogl.h"
#include "vecta/menufx/RenderFXTestSupport.h"
#include "vecta/movie_def_impl.h"
#include "vecta/render/gl/GLMovieFixture.h"
#include "vecta/bitmap_character_def.h"
#include "vecta/root.h"
#include "vecta/sprite_instance.h"

namespace movie_pixels_test
{
namespace lv = lumora::video;
using render_gl_test::near;
using Bytes = std::vector<std::uint8_t>;

//! Texel (x, y) of the test bitmap: distinct, far-apart colours.
std::array<std::uint8_t, 3> texel(int x, int y)
{
	return {static_cast<std::uint8_t>(40 + 60 * x), static_cast<std::uint8_t>(40 + 60 * y),
			static_cast<std::uint8_t>(x == y ? 250 : 10)};
}

//! DefineBitsLossless format 5 (pad, red, green, blue) of the 4 x 4 test bitmap.
Bytes bitmapPixels()
{
	Bytes data;
	for (int y = 0; y < 4; ++y)
		for (int x = 0; x < 4; ++x)
		{
			const auto c = texel(x, y);
			data.insert(data.end(), {255, c[0], c[1], c[2]});
		}
	return data;
}

SwfMatrix scaled(float scale, int tx = 0, int ty = 0)
{
	SwfMatrix m;
	m.hasScale = true;
	m.scaleX = m.scaleY = scale;
	m.translateX = tx;
	m.translateY = ty;
	return m;
}

struct MoviePixelsTest : render_gl_test::GLMovieFixture
{
	bool load(const SwfWriter& w) { return GLMovieFixture::load(w.bytes()); }
	//! The movie's bitmap 1 placed on the root movie at the depth (the player places bitmap
	//! characters only from code: the timeline's place records name dictionary characters).
	bool place(int depth, float scale, float tx = 0, float ty = 0, int clipDepth = 0)
	{
		vecta::character* movie = fx.GetFlashRoot();
		vecta::root* r = movie ? movie->get_root() : nullptr;
		vecta::movie_def_impl* d = r ? r->get_movie_definition() : nullptr;
		vecta::bitmap_character_def* def = d ? d->get_bitmap_character(1) : nullptr;
		if (!def)
			return false;
		vecta::character* image = movie->get_player()->create_generic_character(def, movie, 0);
		// The display list keeps the matrix by address, as it keeps a place record's.
		vecta::matrix& m = matrices.emplace_back();
		m.m_[0][0] = m.m_[1][1] = scale;
		m.m_[0][2] = tx;
		m.m_[1][2] = ty;
		static_cast<vecta::sprite_instance*>(movie)->replace_display_object(image, vecta::qs_string(""), depth, nullptr, &m,
																			 nullptr, 0.0f, clipDepth);
		return true;
	}
	static SwfWriter movie()
	{
		SwfWriter w;
		w.setFrameRect(0, 9600, 0, 6400);
		w.defineBitsLossless(20, 1, 5, 4, 4, bitmapPixels());
		return w;
	}

	std::deque<vecta::matrix> matrices;
};

TEST_F(MoviePixelsTest, ABitmapAtScaleTenShowsEachTexelInItsBlock)
{
	REQUIRE_GL();
	SwfWriter w = movie();
	w.showFrame();
	w.end();
	ASSERT_TRUE(load(w)) << log.text();
	ASSERT_TRUE(place(1, 10.0f));
	nearest();
	frame();
	for (int y = 0; y < 4; ++y)
		for (int x = 0; x < 4; ++x)
		{
			const auto c = texel(x, y);
			EXPECT_TRUE(near(at(x * 10 + 5, y * 10 + 5), c[0], c[1], c[2])) << x << ", " << y;
		}
	EXPECT_TRUE(near(at(45, 5), 0, 0, 0)) << "beside the bitmap";
}

TEST_F(MoviePixelsTest, PlacedBitmapsWithClipDepthsMaskTheContentToTheirIntersection)
{
	REQUIRE_GL();
	SwfWriter w = movie();
	w.showFrame();
	w.end();
	ASSERT_TRUE(load(w)) << log.text();
	// Masks: 40 x 40 pixels at (0, 0) and at (20, 20); content: 80 x 80 at (0, 0).
	ASSERT_TRUE(place(1, 10.0f, 0, 0, 4));
	ASSERT_TRUE(place(2, 10.0f, 400, 400, 4));
	ASSERT_TRUE(place(3, 20.0f));
	nearest();
	frame();
	// The content is scaled 20: pixel (30, 30) shows texel (1, 1), (10, 10) texel (0, 0).
	const auto shown = texel(1, 1);
	EXPECT_TRUE(near(at(30, 30), shown[0], shown[1], shown[2])) << "inside both masks";
	EXPECT_TRUE(near(at(10, 10), 0, 0, 0)) << "inside the outer mask only";
	EXPECT_TRUE(near(at(50, 50), 0, 0, 0)) << "inside the inner mask only";
	EXPECT_TRUE(near(at(70, 70), 0, 0, 0)) << "outside both";
}

TEST_F(MoviePixelsTest, AReplacedTextureShowsAtTheBitmapAndOutlivesTheMovie)
{
	REQUIRE_GL();
	SwfWriter w = movie();
	w.exportAssets({{1, "picture"}});
	w.showFrame();
	w.end();
	ASSERT_TRUE(load(w)) << log.text();
	ASSERT_TRUE(place(1, 10.0f));
	frame(); // the bitmap made and drew its own texture

	lv::CTextureManager* textures = driver->getTextureManager();
	const boost::intrusive_ptr<lv::CImage> image = textures->createImage(lv::A8R8G8B8, {4, 4});
	image->fill(lv::SColor(30, 200, 90, 255));
	const boost::intrusive_ptr<lv::ITexture> game = textures->addTexture("game_picture", image);
	ASSERT_TRUE(game);
	fx.ReplaceTexture("picture", game.get());
	fx.ReplaceTexture("absent", game.get()); // nothing happens
	frame();
	EXPECT_TRUE(near(at(15, 25), 30, 200, 90));
	EXPECT_TRUE(near(at(35, 5), 30, 200, 90));

	fx.Unload();
	EXPECT_NE(textures->getId("game_picture"), 0xFFFF) << "the game's texture stays in the manager";
}

} // namespace movie_pixels_test
