#ifndef KESTRANE_TESTS_VECTA_RENDER_GL_GLMOVIEFIXTURE_H
#define KESTRANE_TESTS_VECTA_RENDER_GL_GLMOVIEFIXTURE_H

// A movie drawn through the facade into the pbuffer by the engine's render handler.

#include <cstdint>
#include <vector>

#include "menufx/RenderFX.h"
#include "vecta/MovieTestSupport.h"
#include "vecta/menufx/RenderFXTestSupport.h"
#include "vecta/movie_def_impl.h"
#include "vecta/render/gl/GLRenderSupport.h"
#include "vecta/root.h"

namespace render_gl_test
{

//! The render handler installed as the player's for the fixture's life; movies load from memory.
struct GLMovieFixture : GLRenderFixture
{
	GLMovieFixture()
	{
		if (handler)
			vecta::s_render_handler = handler.get();
	}
	~GLMovieFixture() override
	{
		fx.Unload();
		if (vecta::s_render_handler == handler.get())
			vecta::s_render_handler = nullptr;
	}
	//! Loads the bytes as "movie.swf" over the whole pbuffer and runs its first frame.
	bool load(std::vector<std::uint8_t> bytes)
	{
		files.add("movie.swf", std::move(bytes));
		if (!fx.Load("movie.swf"))
			return false;
		fx.SetViewport(0, 0, kWidth, kHeight);
		fx.Update(34, false);
		return true;
	}
	//! One frame on a black background.
	void frame()
	{
		driver->beginScene();
		driver->setClearColor(lv::SColor(0, 0, 0, 255));
		driver->clearBuffers(lv::ECB_COLOR | lv::ECB_DEPTH);
		fx.Render();
		driver->endScene();
	}
	//! Nearest sampling for every bitmap of the movie, so that each texel shows as one colour.
	void nearest()
	{
		vecta::root* r = fx.GetFlashRoot() ? fx.GetFlashRoot()->get_root() : nullptr;
		vecta::movie_def_impl* d = r ? r->get_movie_definition() : nullptr;
		for (int i = 0; d && i < d->get_bitmap_info_count(); ++i)
		{
			d->get_bitmap_info(i)->set_min_filter(vecta::bitmap_info::FILTER_NEAREST);
			d->get_bitmap_info(i)->set_mag_filter(vecta::bitmap_info::FILTER_NEAREST);
		}
	}

	vecta_test::SRuntimeSetUp runtime;
	vecta_test::MemoryFileSystem files;
	RenderFX fx;
};

} // namespace render_gl_test

#endif
