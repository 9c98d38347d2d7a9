#ifndef KESTRANE_TESTS_VECTA_TAGS_TAGTESTSUPPORT_H
#define KESTRANE_TESTS_VECTA_TAGS_TAGTESTSUPPORT_H

// The fixture of the tag tests: a player, the player's log, a recording render handler, and
// movies read from the SWF writer's bytes.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "../MovieTestSupport.h"
#include "../ObjectModelFixture.h"
#include "../RecordingRenderHandler.h"
#include "TagMovies.h"
#include "vecta/movie_def_impl.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/smart_ptr.h"
#include "vecta/tag_loaders.h"

namespace vecta_test
{

class TagFixture : public ::testing::Test
{
protected:
	void SetUp() override { vecta::ensure_loaders_registered(); }

	//! A definition of the player read from bytes.
	vecta::smart_ptr<vecta::movie_def_impl> read(const Bytes& bytes,
		vecta::movie_definition::create_bitmaps_flag bitmaps = vecta::movie_definition::DO_LOAD_BITMAPS)
	{
		vecta::smart_ptr<vecta::movie_def_impl> def(new (swf::MEMHINT_NONE) vecta::movie_def_impl(
			Player.get_ptr(), bitmaps, vecta::movie_definition::DO_NOT_LOAD_FONT_SHAPES));
		def->read(MemoryFile::openCopy(bytes));
		return def;
	}
	vecta::smart_ptr<vecta::movie_def_impl> read(const SwfWriter& w, bool compressed = false)
	{
		return read(w.bytes(compressed));
	}

	VectaLog Log;
	vecta::player_context Context;
	vecta::smart_ptr<vecta::player> Player{new (swf::MEMHINT_NONE) vecta::player(&Context)};
	RecordingRenderHandler Render;
};

} // namespace vecta_test

#endif
