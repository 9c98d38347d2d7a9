#ifndef KESTRANE_TESTS_VECTA_MENUFX_RENDERFXTESTSUPPORT_H
#define KESTRANE_TESTS_VECTA_MENUFX_RENDERFXTESTSUPPORT_H

// The fixture of the facade tests: the runtime set up once, then the in-memory file system in
// place of the facade's opener, the player's log and traces, the engine's render handler on the
// null driver, and a facade that loads the menu movies of the data writers' menu-movie builder.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../MovieTestSupport.h"
#include "../ObjectModelFixture.h"
#include "fixtures/MenuMovieWriter.h"
#include "menufx/RenderFX.h"
#include "vecta/global_trace.h"
#include "vecta/null_render_handler.h"
#include "vecta/tag_loaders.h"

namespace vecta_test
{

using menu_movie::button;
using menu_movie::buttonLabels;
using menu_movie::clip;
using menu_movie::findClip;
using menu_movie::labelAt;
using menu_movie::MenuMovieBuilder;
using menu_movie::placed;
using menu_movie::SMenuClip;
using menu_movie::textField;

//! RenderFX::Initialize before the file system below replaces its opener.
struct SRuntimeSetUp
{
	SRuntimeSetUp()
	{
		vecta::ensure_loaders_registered();
		RenderFX::InitializationParameters parameters{};
		parameters.glyphCacheWidth = parameters.glyphCacheHeight = 512;
		parameters.loadFontsInMemory = true;
		parameters.glyphScale = 1.0f;
		RenderFX::Initialize(parameters);
	}
};

//! The facade with its menu root open to the tests.
class TestRenderFX : public RenderFX
{
public:
	void setMenuRoot(vecta::character* ch) { m_menuRoot = ch; }
};

//! Notes the labels that watched clips moved to, as "name:label", in a log.
class LabelWatch
{
public:
	LabelWatch(RenderFX& fx, const std::vector<SMenuClip>& movie, std::vector<std::string> names)
		: Fx(fx), Movie(movie), Names(std::move(names))
	{
		for (const std::string& name : Names)
			Shown.push_back(labelOf(name));
	}

	//! The label the clip at path shows now, or "".
	std::string labelOf(const std::string& path)
	{
		vecta::character* ch = Fx.Find(path.c_str());
		const std::size_t dot = path.rfind('.');
		const SMenuClip* c = findClip(Movie, dot == std::string::npos ? path : path.substr(dot + 1));
		return ch && c ? labelAt(*c, ch->get_current_frame()) : std::string();
	}

	void note(std::vector<std::string>& log)
	{
		for (std::size_t i = 0; i < Names.size(); ++i)
		{
			const std::string now = labelOf(Names[i]);
			if (now != Shown[i] && !now.empty())
				log.push_back(Names[i] + ":" + now);
			Shown[i] = now;
		}
	}

private:
	RenderFX& Fx;
	const std::vector<SMenuClip>& Movie;
	std::vector<std::string> Names;
	std::vector<std::string> Shown;
};

class RenderFXFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		traces().clear();
		vecta::register_trace_sink(collectTrace);
	}
	void TearDown() override
	{
		Fx.Unload();
		vecta::register_trace_sink(nullptr);
	}

	static std::vector<std::string>& traces()
	{
		static std::vector<std::string> s_traces;
		return s_traces;
	}
	//! The movie stored as path and loaded into Fx.
	bool load(const std::vector<SMenuClip>& top, const SwfActions* script = nullptr, const std::string& path = "menu.swf")
	{
		Files.add(path, MenuMovieBuilder().build(top, script));
		return Fx.Load(path.c_str());
	}
	//! Fx's movie one frame on.
	void frame() { Fx.Update(34, false); }

	SRuntimeSetUp Runtime;
	VectaLog Log;
	MemoryFileSystem Files;
	vecta::null_render_handler Render;
	TestRenderFX Fx;

private:
	static void collectTrace(const char* text, int length) { traces().emplace_back(text, static_cast<std::size_t>(length)); }
};

} // namespace vecta_test

#endif
