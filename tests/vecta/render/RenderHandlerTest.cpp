// The buffered renderer and the render handler on the null driver with a writer-made effect
// file: batching, capacity, buffer modes, materials per blend mode, mask pass states and the
// engine state a frame leaves behind.
#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "vecta/ObjectModelFixture.h"
#include "vecta/bitmap_info_ogl.h"
#include "vecta/render/MenuEffectsFixture.h"
#include "vecta/render/RenderTestDevice.h"
#include "vecta/render_cache.h"
#include "vecta/vecta_memory.h"
#include "vecta/vecta_render_handler_lumora.h"

namespace render_handler_test
{
namespace lv = lumora::video;
using Vertex = vecta::BufferedRenderer::Vertex;
using render_test::FeaturedNullDriver;

// Makes n vertices whose x counts up by one from x0 while y alternates between 0 and 1. Each x is
// therefore a label by which a test can recognise a vertex after batching.
std::vector<Vertex> strip(int n, float x0 = 0.0f)
{
	std::vector<Vertex> v(static_cast<std::size_t>(n));
	for (int i = 0; i < n; ++i)
		v[i] = Vertex{0, 0, {1, 2, 3, 4}, x0 + static_cast<float>(i), static_cast<float>(i % 2), 0};
	return v;
}

struct RenderHandlerTest : ::testing::Test
{
	// The technique list is a parameter so that a derived fixture can leave some out of the effect
	// file.
	explicit RenderHandlerTest(const std::vector<std::string>& techniques = {"default", "multiply", "screen", "overlay"})
		: device(new render_test::RenderDevice(dir))
	{
		// The file has to exist before the next line, because the handler loads its materials
		// while it is constructed.
		EXPECT_TRUE(dir.write("gamemenu_effects.bdae", render_test::menuEffectsContainer(techniques)));
		handler = std::make_unique<vecta::render_handler_lumora>(device->getVideoDriver());
		renderer = &handler->get_renderer();
	}
	~RenderHandlerTest() override
	{
		// The handler works on the device's driver, so it must be gone before the device is
		// dropped.
		handler.reset();
		device->drop();
	}
	FeaturedNullDriver& driver() { return *device->Driver; }

	// Declared first, so it is already listening when the constructor body creates the handler and
	// messages from loading the effects are caught.
	vecta_test::VectaLog log;
	TempDir dir;
	render_test::RenderDevice* device;
	std::unique_ptr<vecta::render_handler_lumora> handler;
	vecta::BufferedRenderer* renderer = nullptr;
};

TEST_F(RenderHandlerTest, StripsInARowBecomeOneStripJoinedByDegenerateVertices)
{
	ASSERT_TRUE(handler->has_materials()) << log.text();
	const std::vector<Vertex> a = strip(4), b = strip(5, 10.0f);
	renderer->queueBuffer(a.data(), 4, lv::EPT_TRIANGLE_STRIP);
	renderer->queueBuffer(b.data(), 5, lv::EPT_TRIANGLE_STRIP);
	// Queueing alone draws nothing; the batch waits for a flush or for something that cannot join
	// it.
	EXPECT_TRUE(driver().Draws.empty());
	renderer->flush();
	ASSERT_EQ(driver().Draws.size(), 1u);
	const FeaturedNullDriver::SDraw& d = driver().Draws[0];
	EXPECT_EQ(d.type, lv::EPT_TRIANGLE_STRIP);
	ASSERT_EQ(d.count, 12u) << "4 + 1 + 1 + 5 + 1";
	// The last vertex of the first strip (3) and the first of the second (10) are doubled, which
	// gives triangles without area between the strips. The second strip proper starts at position
	// 6, an even one, so its triangles keep their winding. The closing 14 is the repeat that ends
	// each strip.
	const float xs[12] = {0, 1, 2, 3, 3, 10, 10, 11, 12, 13, 14, 14};
	for (int i = 0; i < 12; ++i)
		EXPECT_EQ(d.vertices[d.indices[i]].x, xs[i]) << i;
	EXPECT_EQ(d.technique, "default");
}

TEST_F(RenderHandlerTest, APrimitiveChangeFlushesAndAnOversizeSubmissionGrowsToItsSize)
{
	const std::vector<Vertex> a = strip(4);
	const std::uint16_t tri[3] = {0, 1, 2};
	renderer->queueBuffer(a.data(), 4, lv::EPT_TRIANGLE_STRIP);
	// A triangle list cannot continue a strip, so the pending strip must be drawn before these
	// indices are queued.
	renderer->queueIndexedTriangles(a.data(), 3, tri, 3);
	ASSERT_EQ(driver().Draws.size(), 1u) << "the strip went before the list";
	EXPECT_EQ(driver().Draws[0].type, lv::EPT_TRIANGLE_STRIP);
	EXPECT_EQ(renderer->getPrimitiveType(), lv::EPT_TRIANGLES);

	EXPECT_EQ(renderer->getCapacity(), 1024);
	const std::vector<Vertex> big = strip(3000);
	renderer->queueBuffer(big.data(), 3000, lv::EPT_TRIANGLE_STRIP);
	EXPECT_EQ(driver().Draws.size(), 2u) << "the list was flushed first";
	// A strip of n vertices reserves n + 2, one repeat for each end: 3000 + 2.
	EXPECT_EQ(renderer->getCapacity(), 3002) << "grown to the submission, not by a factor";
	renderer->flush();
	ASSERT_EQ(driver().Draws.size(), 3u);
	// The batch was empty, so no joint was needed in front: 3000 vertices and the closing repeat.
	EXPECT_EQ(driver().Draws[2].count, 3001u);
}

TEST_F(RenderHandlerTest, SubmissionsBeyondSixteenBitIndicesOrWithBadIndicesAreRefused)
{
	// Sixteen-bit indices reach 65536 vertices at most, and 70000 is past that.
	const std::vector<Vertex> huge = strip(70000);
	EXPECT_FALSE(renderer->queueBuffer(huge.data(), 70000, lv::EPT_TRIANGLE_STRIP));
	// Only three vertices are submitted, so 2 is the highest valid index. The array behind them is
	// far longer, which means 7 must be refused by the submitted count.
	const std::uint16_t bad[3] = {0, 1, 7};
	EXPECT_FALSE(renderer->queueIndexedTriangles(huge.data(), 3, bad, 3));
	EXPECT_TRUE(log.contains("more than one draw can index")) << log.text();
	renderer->flush();
	EXPECT_TRUE(driver().Draws.empty());
	// A refused submission must not have enlarged the buffers first.
	EXPECT_LE(renderer->getCapacity(), 1024);
}

TEST_F(RenderHandlerTest, BufferModeOneKeepsFlushedVerticesAndMovesTheBase)
{
	renderer->setBufferMode(1);
	const std::vector<Vertex> a = strip(4), b = strip(3, 20.0f);
	renderer->queueBuffer(a.data(), 4, lv::EPT_TRIANGLE_STRIP);
	renderer->flush();
	// Four vertices plus the closing repeat. In this mode the flush leaves them in the buffer and
	// the next batch starts behind them.
	EXPECT_EQ(renderer->getBaseVertex(), 5);
	EXPECT_EQ(renderer->getVertexCount(), 5);
	renderer->queueBuffer(b.data(), 3, lv::EPT_TRIANGLE_STRIP);
	renderer->flush();
	ASSERT_EQ(driver().Draws.size(), 2u);
	const FeaturedNullDriver::SDraw& second = driver().Draws[1];
	ASSERT_EQ(second.count, 4u);
	EXPECT_EQ(second.indices[0], 0) << "indices count from the base";
	EXPECT_EQ(second.vertices[0].x, 20.0f) << "the streams start at the base vertex";
	// The second strip took 3 + 1 vertices: 5 + 4 = 9.
	EXPECT_EQ(renderer->getBaseVertex(), 9);
}

TEST_F(RenderHandlerTest, BlendModesWithoutAMaterialDrawWithModeZeros)
{
	struct Case
	{
		int mode;
		const char* technique;
	};
	const std::vector<Vertex> a = strip(3);
	// Modes 8 and 2 have no material of their own and fall back to the default one. Mode 2 comes
	// last because the check after the loop looks at the last draw.
	for (const Case& c : {Case{0, "default"}, Case{3, "multiply"}, Case{4, "screen"}, Case{8, "default"},
						  Case{13, "overlay"}, Case{2, "default"}})
	{
		renderer->setBlendMode(c.mode);
		renderer->queueBuffer(a.data(), 3, lv::EPT_TRIANGLE_STRIP);
		renderer->flush();
		ASSERT_FALSE(driver().Draws.empty());
		EXPECT_EQ(driver().Draws.back().technique, c.technique) << c.mode;
	}
	// The same technique name is not enough: the fallback has to use the very material of mode 0.
	EXPECT_EQ(driver().Draws.back().material, renderer->getMaterialData(0).material.get());

}

TEST_F(RenderHandlerTest, MaskStatesSetThePassFlagsOfTheTable)
{
	struct Case
	{
		int state;
		bool depthTest;
		int depthFunc; // -1: unchanged
		bool depthWrite;
		int blend;     // -1: unchanged
		bool colour;
	};
	// The rows run in this order on one material, so "unchanged" in the last row means what state
	// 2 left behind: the EQUAL function and blending on.
	const Case cases[] = {{1, true, lv::ECF_LEQUAL, true, 0, false},
						  {2, true, lv::ECF_EQUAL, false, 1, true},
						  {0, false, -1, false, -1, true}};
	vecta::BufferedRenderer::MaterialData& normal = renderer->getMaterialData(0);
	for (const Case& c : cases)
	{
		// Read again for each row, as the value an unchanged field is compared with.
		const auto before = vecta::BufferedRenderer::passState(normal);
		renderer->applyMaskState(c.state);
		const auto s = vecta::BufferedRenderer::passState(normal);
		EXPECT_EQ(s.DepthTestEnable != 0, c.depthTest) << c.state;
		EXPECT_EQ(static_cast<int>(s.DepthFunc), c.depthFunc < 0 ? static_cast<int>(before.DepthFunc) : c.depthFunc)
			<< c.state;
		EXPECT_EQ(s.DepthMask != 0, c.depthWrite) << c.state;
		EXPECT_EQ(static_cast<int>(s.BlendEnable), c.blend < 0 ? static_cast<int>(before.BlendEnable) : c.blend) << c.state;
		// Both checks are needed. When colour is off, the && is already false with a single
		// channel masked; only the || below shows that all four are.
		EXPECT_EQ(s.ColorMaskRed && s.ColorMaskGreen && s.ColorMaskBlue && s.ColorMaskAlpha, c.colour) << c.state;
		EXPECT_EQ(s.ColorMaskRed || s.ColorMaskGreen || s.ColorMaskBlue || s.ColorMaskAlpha, c.colour) << c.state;
	}
}

TEST_F(RenderHandlerTest, IsVisibleRejectsOnlyRectanglesWhollyOutsideTheFrame)
{
	// The frame spans 0 to 9600 by 0 to 6400 movie units on a 480 x 320 screen, 20 units to a
	// pixel.
	handler->begin_display(vecta::rgba(), 0, 0, 480, 320, 0, 9600, 0, 6400);
	struct Case
	{
		vecta::rect r;
		bool visible;
	};
	// Rectangles are given as x min, x max, y min, y max. One that straddles an edge, such as x
	// from -100 to 100, stays visible; one that starts at y 6401 is a single unit past the bottom
	// and does not.
	for (const Case& c : {Case{{-100, 100, 10, 20}, true}, Case{{9700, 9800, 10, 20}, false},
						  Case{{10, 20, -50, -10}, false}, Case{{10, 20, 6300, 6500}, true},
						  Case{{10, 20, 6401, 6500}, false}, Case{{-200, -100, 0, 10}, false}})
		EXPECT_EQ(handler->is_visible(c.r), c.visible) << c.r.m_x_min << " " << c.r.m_x_max;
	handler->end_display();
}

TEST_F(RenderHandlerTest, AFrameLeavesTheDriversTransformsOptionAndRenderStateAsItFoundThem)
{
	lv::IVideoDriver* d = device->getVideoDriver();
	lumora::core::CMatrix4<float> view, world, projection;
	// Each matrix differs from the identity in another element, so a frame that only reset the
	// transforms, or mixed them up, would be noticed.
	view[12] = 3.0f;
	world[5] = 2.0f;
	projection[0] = 0.5f;
	d->setTransform(lv::ETS_VIEW, view);
	d->setTransform(lv::ETS_WORLD, world);
	d->setTransform(lv::ETS_PROJECTION, projection);
	d->setOption(lv::EVDO_BATCHING, true);
	d->setClearColor(lv::SColor(1, 2, 3, 4));
	// Taken after the setup and before the frame, for comparison as a whole block of memory
	// afterwards.
	lv::detail::driver::SRenderState before;
	d->getRenderState(before);

	handler->begin_display(vecta::rgba(), 0, 0, 480, 320, 0, 9600, 0, 6400);
	EXPECT_FALSE(d->getOption(lv::EVDO_BATCHING));
	handler->fill_style_color(0, vecta::rgba(255, 0, 0, 255));
	const float square[8] = {0, 0, 100, 0, 0, 100, 100, 100};
	handler->draw_mesh_strip(square, 4);
	handler->line_style_color(vecta::rgba(0, 0, 255, 255));
	handler->draw_line_strip(square, 4);
	handler->end_display();

	EXPECT_EQ(d->getTransform(lv::ETS_VIEW), view);
	EXPECT_EQ(d->getTransform(lv::ETS_WORLD), world);
	EXPECT_EQ(d->getTransform(lv::ETS_PROJECTION), projection);
	EXPECT_TRUE(d->getOption(lv::EVDO_BATCHING));
	lv::detail::driver::SRenderState after;
	d->getRenderState(after);
	EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0);
	// One draw for the filled strip and one for the line strip, since the two primitive types
	// cannot share a batch.
	ASSERT_EQ(driver().Draws.size(), 2u);
	EXPECT_EQ(driver().Draws[1].type, lv::EPT_LINE_STRIP);
}

TEST_F(RenderHandlerTest, NestedMasksKeepOnlyTheIntersectionOfTheirTriangles)
{
	handler->begin_display(vecta::rgba(), 0, 0, 480, 320, 0, 9600, 0, 6400);
	handler->fill_style_color(0, vecta::rgba(255, 255, 255, 255));
	// The squares overlap in 100 to 200 on both axes, and that overlap is all the nested mask may
	// leave.
	const float outer[8] = {0, 0, 200, 0, 0, 200, 200, 200};
	const float inner[8] = {100, 100, 300, 100, 100, 300, 300, 300};
	handler->begin_submit_mask();
	handler->set_blend_mode(3);
	EXPECT_EQ(renderer->getBlendMode(), vecta::BufferedRenderer::kMaskBlendMode) << "ignored while a mask is submitted";
	handler->draw_mesh_strip(outer, 4);
	handler->end_submit_mask();
	// The four strip vertices of the outer square make two triangles, kept for the level so that a
	// nested mask can be cut against them.
	EXPECT_EQ(handler->get_mask_triangle_count(1), 2);
	const std::size_t drawsBefore = driver().Draws.size();
	handler->begin_submit_mask();
	handler->draw_mesh_strip(inner, 4);
	EXPECT_EQ(driver().Draws.size(), drawsBefore) << "a nested mask's geometry is not drawn itself";
	// Only more than none is asked for, because the number of pieces depends on how the clipping
	// splits the triangles.
	EXPECT_GT(handler->get_mask_triangle_count(2), 0);
	// The clipped pieces are drawn here, when the nested mask is complete.
	handler->end_submit_mask();
	ASSERT_GT(driver().Draws.size(), drawsBefore);
	// Every drawn mask vertex lies in the overlap 100..200 x 100..200.
	for (const Vertex& v : driver().Draws.back().vertices)
	{
		EXPECT_GE(v.x, 99.99f);
		EXPECT_LE(v.x, 200.01f);
		EXPECT_GE(v.y, 99.99f);
		EXPECT_LE(v.y, 200.01f);
		EXPECT_FLOAT_EQ(v.z, 0.002f);
	}
	// Leaves one level at a time: the first call drops the inner mask's triangles and goes back to
	// level 1, the second ends masking.
	handler->disable_mask();
	EXPECT_EQ(handler->get_mask_level(), 1);
	EXPECT_EQ(handler->get_mask_triangle_count(2), 0);
	handler->disable_mask();
	EXPECT_EQ(handler->get_mask_level(), 0);
	const auto s = vecta::BufferedRenderer::passState(renderer->getMaterialData(0));
	EXPECT_FALSE(s.DepthTestEnable) << "drawing everywhere again";
	handler->end_display();
}

// The effect file lacks multiply and overlay. The handler is built by the base constructor, so
// both messages are already logged when the test body starts.
struct MissingTechniqueTest : RenderHandlerTest
{
	MissingTechniqueTest() : RenderHandlerTest({"default", "screen"}) {}
};

TEST_F(MissingTechniqueTest, AMissingTechniqueIsLoggedAndTheMaterialKeepsItsDefault)
{
	EXPECT_TRUE(log.contains("unsupported blend mode technique: multiply\n")) << log.text();
	EXPECT_TRUE(log.contains("unsupported blend mode technique: overlay\n"));
	vecta::BufferedRenderer::MaterialData& multiply = renderer->getMaterialData(3);
	ASSERT_TRUE(multiply.material);
	// Mode 3 would use multiply. Its material still exists and stays on technique 0, the first in
	// the file, which is "default".
	EXPECT_EQ(multiply.material->getTechnique(), 0);
}

// Does without the fixture, because the fixture would write the effect file; here the folder stays
// empty.
TEST(RenderHandlerWithoutEffects, AMissingEffectFileIsLoggedAndNothingIsDrawn)
{
	vecta_test::VectaLog log;
	TempDir dir;
	auto* device = new render_test::RenderDevice(dir);
	{
		vecta::render_handler_lumora handler(device->getVideoDriver());
		EXPECT_FALSE(handler.has_materials());
		EXPECT_TRUE(log.contains("gamemenu_effects.bdae")) << log.text();
		handler.begin_display(vecta::rgba(), 0, 0, 480, 320, 0, 9600, 0, 6400);
		handler.fill_style_color(0, vecta::rgba(255, 0, 0, 255));
		const float square[8] = {0, 0, 100, 0, 0, 100, 100, 100};
		handler.draw_mesh_strip(square, 4);
		handler.line_style_color(vecta::rgba(0, 0, 255, 255));
		handler.draw_line_strip(square, 4);
		handler.end_display();
	}
	EXPECT_TRUE(device->Driver->Draws.empty());
	device->drop();
}

} // namespace render_handler_test

namespace render_handler_test
{

TEST_F(RenderHandlerTest, ARecordedRenderCacheReplaysItsQuadsAndSkipsDamagedEntries)
{
	vecta::smart_ptr<vecta::bitmap_info> glyphs = handler->create_bitmap_info_alpha(4, 4, nullptr);
	vecta::render_cache cache;
	handler->begin_display(vecta::rgba(), 0, 0, 480, 320, 0, 9600, 0, 6400);
	handler->set_render_cache(&cache);
	handler->draw_bitmap(vecta::matrix(), glyphs.get_ptr(), vecta::rect{0, 200, 0, 100}, vecta::rect{0, 1, 0, 1},
						 vecta::rgba(10, 20, 30, 255));
	handler->draw_bitmap(vecta::matrix(), glyphs.get_ptr(), vecta::rect{400, 600, 0, 100}, vecta::rect{0, 1, 0, 1},
						 vecta::rgba(10, 20, 30, 255));
	// Ends the recording, so the replay further down does not add entries to the cache it reads
	// from.
	handler->set_render_cache(nullptr);
	handler->flush();
	ASSERT_EQ(cache.m_entries.size(), 2);
	// Two quads of four vertices with three coordinates each, then two texture coordinates per
	// vertex (16) and six indices per quad (12).
	EXPECT_EQ(cache.m_positions.size(), 24);
	EXPECT_EQ(cache.m_uvs.size(), 16);
	EXPECT_EQ(cache.m_indices.size(), 12);
	// Counted in vertices, not in single coordinates: the second quad begins after the four
	// vertices of the first.
	EXPECT_EQ(cache.m_entries[1].m_first_position, 4);
	// Red is in the lowest byte and alpha in the highest: 10, 20, 30, 255 are 0A, 14, 1E, FF.
	EXPECT_EQ(cache.m_entries[1].m_color, 0xFF1E140Au);
	ASSERT_EQ(driver().Draws.size(), 1u);
	// A copy, since the replay adds another draw to the list and could move its elements, leaving
	// a reference dangling.
	const std::vector<Vertex> drawn = driver().Draws[0].vertices;

	cache.m_entries.push_back(vecta::render_cache::entry{glyphs.get_ptr(), 0, 7, 4, 0, 6}); // past the positions
	handler->draw(&cache);
	handler->end_display();
	ASSERT_EQ(driver().Draws.size(), 2u);
	const FeaturedNullDriver::SDraw& replay = driver().Draws[1];
	// The two good entries must still be replayed in full although a damaged one follows them.
	ASSERT_EQ(replay.vertices.size(), drawn.size()) << "the damaged entry is not drawn";
	for (std::size_t i = 0; i < drawn.size(); ++i)
	{
		EXPECT_EQ(replay.vertices[i].x, drawn[i].x) << i;
		EXPECT_EQ(replay.vertices[i].u, drawn[i].u) << i;
		EXPECT_EQ(replay.vertices[i].color[3], 255) << i;
	}
}

} // namespace render_handler_test
