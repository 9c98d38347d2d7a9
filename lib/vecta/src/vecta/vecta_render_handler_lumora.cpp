/*
 * Draws movies through the engine's video driver. Between begin_display and end_display, which
 * save and restore the driver's state, shapes and bitmaps become vertices transformed on the
 * processor and queued in m_renderer; lines are drawn directly. Fill and line styles take in the
 * colour transform current when they are set, so that transform has to be set first. Masks work by
 * depth: a mask is written at its own depth, and content is drawn at that same depth and tested
 * against it. State changes flush the queue first, because queued vertices would otherwise be
 * drawn with the new state.
 */
#include "vecta/vecta_render_handler_lumora.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/IRenderTarget.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"
#include "vecta/bitmap_info_ogl.h"
#include "vecta/log.h"
#include "vecta/render_cache.h"
#include "vecta/triangle_intersector.h"
#include "vecta/vecta_memory.h"

namespace vecta
{

namespace lv = lumora::video;
using Vertex = BufferedRenderer::Vertex;
using pass_state = lv::detail::renderpass::SRenderState;

const char* const render_handler_lumora::kEffectsFile = "gamemenu_effects.bdae";
const char* const render_handler_lumora::kEffectId = "_1_-_Default-fx";

namespace
{
// Each submitted mask lies this much nearer than the one before.
constexpr float kMaskDepthStep = 0.001f;
constexpr int kScratchVertices = 256;
constexpr int kMaskBatchVertices = 255; // whole triangles of at most 256 vertices

std::uint8_t clampByte(float value)
{
	// The negated comparison also turns a NaN into 0. Fractions are dropped, so 127.5 gives 127.
	if (!(value > 0.0f))
		return 0;
	return value >= 255.0f ? 255 : static_cast<std::uint8_t>(value);
}

void setColor(Vertex& v, const rgba& c)
{
	v.color[0] = c.m_r;
	v.color[1] = c.m_g;
	v.color[2] = c.m_b;
	v.color[3] = c.m_a;
}

// x and y are taken by value, so the outputs may be the very variables passed in, as
// drawMeshPrimitive does.
void transform(const matrix& m, float x, float y, float& outX, float& outY)
{
	outX = m.m_[0][0] * x + m.m_[0][1] * y + m.m_[0][2];
	outY = m.m_[1][0] * x + m.m_[1][1] * y + m.m_[1][2];
}

//! Truncated, plus 10, minus the remainder by 20: the nearest multiple of 20 twips.
float snap(float twips)
{
	// Converting a float that is not finite or too large to an integer is undefined, so such
	// values pass through unchanged.
	if (!std::isfinite(twips) || std::fabs(twips) > 1.0e9f)
		return twips;
	// 29 becomes 39, less 19, which is 20; 30 becomes 40 and stays 40.
	const long long v = static_cast<long long>(twips) + 10;
	return static_cast<float>(v - v % 20);
}

const point* asPoints(const void* points)
{
	return static_cast<const point*>(points);
}

} // namespace

render_handler_lumora::render_handler_lumora(lv::IVideoDriver* driver) : render_handler_lumora(driver, true) {}

render_handler_lumora::render_handler_lumora(lv::IVideoDriver* driver, bool readMaterials)
	: m_driver_hold(driver), m_driver(driver), m_renderer(driver), m_intersector(std::make_unique<triangle_intersector>())
{
	m_scratch.resize(kScratchVertices);
	// Starts without storage; draw_line_strip enlarges it when a line needs more.
	m_scratch_buffer = m_driver->createBuffer(lv::EBT_VERTEX, lv::EBU_CLIENT, 0, nullptr, true);
	m_scratch_streams = BufferedRenderer::makeStreams(m_scratch_buffer);
	// 16 bytes are 4 x 4 texels of one byte each. Colour fills, lines and mask triangles use this
	// bitmap as their texture.
	unsigned char white[16];
	std::memset(white, 255, sizeof(white));
	m_white = new (swf::MEMHINT_NONE) bitmap_info_ogl(driver, 4, 4, white);
	// Slot 0 stands for no mask; mask levels count from 1.
	m_mask_triangles.resize(1);
	if (readMaterials)
		loadMaterials();
}

render_handler_lumora::~render_handler_lumora()
{
	m_renderer.clearTextures();
	// Another handler may have been installed meanwhile, and then the global pointer must stay.
	if (s_render_handler == this)
		s_render_handler = nullptr;
}

void render_handler_lumora::loadMaterials()
{
	// Each failure leaves the renderer without materials, and the handler still exists;
	// has_materials tells the two outcomes apart.
	if (lumora::collada::CResFileManager::Inst == nullptr)
	{
		log_error("error: no resource manager to read \"%s\"\n", kEffectsFile);
		return;
	}
	lumora::collada::CColladaDatabase effects(kEffectsFile, &lumora::collada::CColladaDatabase::DefaultFactory);
	if (!effects.getRoot())
	{
		log_error("error: cannot open \"%s\": movies are not drawn\n", kEffectsFile);
		return;
	}
	if (!effects.getEffect(kEffectId))
	{
		log_error("error: \"%s\" has no effect \"%s\": movies are not drawn\n", kEffectsFile, kEffectId);
		return;
	}
	const boost::intrusive_ptr<lv::CMaterialRenderer> renderer = effects.constructEffect(m_driver, kEffectId, nullptr);
	if (!renderer)
		return;
	static const struct
	{
		int mode;
		const char* technique;
	} kTable[] = {{0, "default"}, {1, "default"}, {3, "multiply"}, {4, "screen"},
				  {13, "overlay"}, {15, "default"}, {16, "default"}};
	// Every listed mode gets a material built from the same effect, differing only by technique;
	// modes absent from the table get none here.
	for (const auto& row : kTable)
		m_renderer.createBlendModeMaterial(renderer, row.mode, row.technique);
}

bool render_handler_lumora::has_materials() const
{
	// Mode 0 stands for all of them: it is the first row that loadMaterials fills and the mode
	// that set_blend_mode falls back on.
	return const_cast<BufferedRenderer&>(m_renderer).getMaterialData(0).material != nullptr;
}

// --- bitmaps -------------------------------------------------------------------------------------

bitmap_info* render_handler_lumora::create_bitmap_info_empty()
{
	return new (swf::MEMHINT_NONE) bitmap_info_ogl(m_driver);
}

bitmap_info* render_handler_lumora::create_bitmap_info_alpha(int width, int height, unsigned char* data)
{
	return new (swf::MEMHINT_NONE) bitmap_info_ogl(m_driver, width, height, data);
}

bitmap_info* render_handler_lumora::create_bitmap_info_rgb(image_rgb* image)
{
	return new (swf::MEMHINT_NONE) bitmap_info_ogl(m_driver, image);
}

// The image stays the caller's: texture_cache deletes it as soon as this returns, so the bitmap
// must not hold on to the pointer.
bitmap_info* render_handler_lumora::create_bitmap_info_rgba(image_rgba* image)
{
	return new (swf::MEMHINT_NONE) bitmap_info_ogl(m_driver, image);
}

bitmap_info* render_handler_lumora::create_bitmap_info_texture(lv::ITexture* texture)
{
	return new (swf::MEMHINT_NONE) bitmap_info_ogl(m_driver, texture);
}

bitmap_info* render_handler_lumora::create_bitmap_info_native(int width, int height, const membuf* data)
{
	return new (swf::MEMHINT_NONE) bitmap_info_ogl(m_driver, width, height, data);
}

bitmap_info* render_handler_lumora::create_bitmap_info_target(int width, int height)
{
	return bitmap_info_ogl::create_target(m_driver, width, height);
}

// --- frame ---------------------------------------------------------------------------------------

void render_handler_lumora::begin_display(rgba background, int viewportX, int viewportY, int viewportWidth,
										  int viewportHeight, float x0, float x1, float y0, float y1)
{
	(void)background; // the game's frame shows behind the movie
	m_display_width = std::fabs(x1 - x0);
	m_display_height = std::fabs(y1 - y0);
	// Everything read from here on is put back by end_display, so the two calls must come in pairs
	// and must not be nested: there is only one set of saved values.
	m_saved_view = m_driver->getTransform(lv::ETS_VIEW);
	m_saved_world = m_driver->getTransform(lv::ETS_WORLD);
	m_saved_projection = m_driver->getTransform(lv::ETS_PROJECTION);
	m_saved_batching = m_driver->getOption(lv::EVDO_BATCHING);
	m_driver->getRenderState(m_saved_state);
	if (lv::IRenderTarget* target = m_driver->getCurrentRenderTarget())
	{
		m_saved_viewport = target->getViewport();
		target->setViewport(lumora::core::rect<int>(viewportX, viewportY, viewportX + viewportWidth,
													 viewportY + viewportHeight));
	}
	m_renderer.reset();
	m_driver->setOption(lv::EVDO_BATCHING, false);
	// Depth values left by the game or by an earlier movie would disturb the mask tests, which
	// compare against depths counted up from 0 again.
	m_driver->clearBuffers(lv::ECB_DEPTH);
	m_mask_level = 0;
	m_mask_depth = 0.0f;
	for (auto& level : m_mask_triangles)
		level.clear();

	// Flips y, so that y0 ends at the top, and moves depth to 0.5 * z + 0.5. The view negates z
	// first, so a mask depth of 0.001 gives 0.4995, nearer than the 0.5 of unmasked content.
	m_projection.makeIdentity();
	m_projection[5] = -1.0f;
	m_projection[10] = 0.5f;
	m_projection[14] = 0.5f;
	m_view.makeIdentity();
	const float w = x1 - x0, h = y1 - y0;
	// An empty display rectangle keeps the identity view instead of dividing by zero. Otherwise x0
	// maps to -1 and x1 to 1: with 0 to 11000, x = 5500 lands on 0.
	if (w != 0.0f && h != 0.0f)
	{
		m_view[0] = 2.0f / w;
		m_view[5] = 2.0f / h;
		m_view[10] = -1.0f;
		m_view[12] = -(x1 + x0) / w;
		m_view[13] = -(y1 + y0) / h;
	}
	m_world.makeIdentity();
	setDisplayTransforms();
}

void render_handler_lumora::setDisplayTransforms()
{
	m_driver->setTransform(lv::ETS_PROJECTION, m_projection);
	m_driver->setTransform(lv::ETS_VIEW, m_view);
	m_driver->setTransform(lv::ETS_WORLD, m_world);
}

void render_handler_lumora::end_display()
{
	// The queued vertices are in movie coordinates and need the movie's transforms, so they are
	// drawn before the old ones return.
	m_renderer.flush();
	m_driver->setTransform(lv::ETS_VIEW, m_saved_view);
	m_driver->setTransform(lv::ETS_WORLD, m_saved_world);
	m_driver->setTransform(lv::ETS_PROJECTION, m_saved_projection);
	if (lv::IRenderTarget* target = m_driver->getCurrentRenderTarget())
		target->setViewport(m_saved_viewport);
	m_driver->setOption(lv::EVDO_BATCHING, m_saved_batching);
	m_driver->setRenderState(m_saved_state);
}

void render_handler_lumora::begin_display_callback()
{
	// What the movie queued so far has to be drawn before whatever the callback draws.
	m_renderer.flush();
}

void render_handler_lumora::end_display_callback()
{
	// The callback may have set transforms of its own; the rest of the movie needs the display's
	// again.
	setDisplayTransforms();
}

void render_handler_lumora::set_blend_mode(int mode)
{
	// While a mask is being submitted its blend mode stays fixed; end_submit_mask sets mode 0
	// afterwards.
	if (m_renderer.getBlendMode() == BufferedRenderer::kMaskBlendMode)
		return;
	if (mode < 0 || mode >= BufferedRenderer::kBlendModeCount)
		mode = 0;
	// Under an active mask the test state is taken off before the mode changes and applied again
	// afterwards, so that the material of the new mode tests against the mask too.
	if (m_mask_level > 0)
	{
		m_renderer.flush();
		m_renderer.applyMaskState(BufferedRenderer::MASK_NONE);
	}
	m_renderer.setBlendMode(mode);
	if (m_mask_level > 0)
		m_renderer.applyMaskState(BufferedRenderer::MASK_TEST);
}

void render_handler_lumora::set_target(bitmap_info* target)
{
	m_renderer.flush();
	if (!target)
	{
		// The last target on the stack is never popped.
		if (m_driver->getRenderTargetCount() > 1)
			m_driver->popRenderTarget();
		return;
	}
	// The cast relies on the bitmap being a bitmap_info_ogl, the type that this handler's own
	// create functions build.
	auto* ogl = static_cast<bitmap_info_ogl*>(target);
	if (target->get_texture() && ogl->get_render_target())
		m_driver->pushRenderTarget(ogl->get_render_target());
}

void render_handler_lumora::set_wire_frame(bool on)
{
	m_renderer.flush();
	m_renderer.setWireFrame(on);
	if (on)
		m_renderer.getWireMaterial();
}

void render_handler_lumora::set_buffer_capacity(int mode, int count)
{
	m_renderer.flush();
	m_renderer.setBufferMode(mode);
	// A count outside 1 to kMaxVertices leaves the capacity alone, though the mode above is still
	// taken.
	if (count > 0 && count <= BufferedRenderer::kMaxVertices)
		m_renderer.ensureBufferCapacity(count);
}

void render_handler_lumora::set_context(player_context* context)
{
	// One context has to be taken away with null before the next is set.
	assert((m_context == nullptr || context == nullptr) && "m_context == NULL || context == NULL");
	m_context = context;
	m_renderer.setContext(context);
}

void render_handler_lumora::set_render_cache(render_cache* cache)
{
	// From now on draw_bitmap records its quads here; the cache is emptied first, so a recording
	// starts afresh, and null ends it.
	m_render_cache = cache;
	if (cache)
		cache->clear();
}

void render_handler_lumora::recordQuad(bitmap_info* bitmap, const Vertex* quad)
{
	render_cache& cache = *m_render_cache;
	render_cache::entry e;
	e.m_bitmap = bitmap;
	// Red takes the lowest byte: (255, 128, 0, 255) packs to 0xFF0080FF, and draw unpacks in the
	// same order. One colour is enough because bitmapQuad gives all four corners the same.
	e.m_color = static_cast<std::uint32_t>(quad[0].color[0]) | (static_cast<std::uint32_t>(quad[0].color[1]) << 8) |
				(static_cast<std::uint32_t>(quad[0].color[2]) << 16) | (static_cast<std::uint32_t>(quad[0].color[3]) << 24);
	// Counted in vertices, not floats. The same number also locates the texture coordinates, so
	// both arrays have to grow together.
	e.m_first_position = cache.m_positions.size() / 3;
	e.m_vertex_count = 4;
	e.m_first_index = cache.m_indices.size();
	e.m_index_count = 6;
	for (int i = 0; i < 4; ++i)
	{
		cache.m_positions.push_back(quad[i].x);
		cache.m_positions.push_back(quad[i].y);
		cache.m_positions.push_back(quad[i].z);
		cache.m_uvs.push_back(quad[i].u);
		cache.m_uvs.push_back(quad[i].v);
	}
	// Indices count from the entry's own first vertex and need no shift when the entry is
	// replayed.
	for (std::uint16_t index : {0, 1, 2, 1, 2, 3})
		cache.m_indices.push_back(index);
	cache.m_entries.push_back(e);
}

void render_handler_lumora::draw(render_cache* cache)
{
	if (!cache)
		return;
	for (int k = 0; k < cache->m_entries.size(); ++k)
	{
		const render_cache::entry& e = cache->m_entries[k];
		// A damaged record is skipped, never read past its arrays.
		if (!e.m_bitmap || e.m_vertex_count <= 0 || e.m_vertex_count > 256 || e.m_first_position < 0 ||
			(e.m_first_position + e.m_vertex_count) * 3 > cache->m_positions.size() ||
			(e.m_first_position + e.m_vertex_count) * 2 > cache->m_uvs.size() || e.m_first_index < 0 ||
			e.m_index_count <= 0 || e.m_first_index + e.m_index_count > cache->m_indices.size())
			continue;
		e.m_bitmap->layout();
		m_renderer.setTexture(e.m_bitmap->get_texture());
		Vertex* v = scratch(e.m_vertex_count);
		for (int i = 0; i < e.m_vertex_count; ++i)
		{
			const int at = e.m_first_position + i;
			// Recorded positions are already transformed, so m_matrix is not applied again.
			v[i].x = cache->m_positions[3 * at];
			v[i].y = cache->m_positions[3 * at + 1];
			// Under a mask the recorded depth would miss the depth that the mask wrote, so the
			// current one replaces it.
			v[i].z = m_mask_level > 0 ? m_mask_depth : cache->m_positions[3 * at + 2];
			v[i].u = cache->m_uvs[2 * at];
			v[i].v = cache->m_uvs[2 * at + 1];
			for (int c = 0; c < 4; ++c)
				v[i].color[c] = static_cast<std::uint8_t>(e.m_color >> (8 * c));
		}
		const std::uint16_t* indices = &cache->m_indices[e.m_first_index];
		if (!maskStep(v, e.m_vertex_count, indices, e.m_index_count, lv::EPT_TRIANGLES))
			m_renderer.queueIndexedTriangles(v, e.m_vertex_count, indices, e.m_index_count);
	}
}

bool render_handler_lumora::is_visible(const rect& bound)
{
	// A rectangle that only touches an edge of the display still counts as visible.
	return !(bound.m_x_min > m_display_width || bound.m_x_max < 0.0f || bound.m_y_max < 0.0f ||
			 bound.m_y_min > m_display_height);
}

void render_handler_lumora::reset()
{
	m_driver->setMaterial(nullptr, 0, nullptr);
	m_renderer.clearTextures();
}

// --- styles --------------------------------------------------------------------------------------

void render_handler_lumora::fill_style_disable(int side)
{
	assert(side >= 0 && side < 2 && "fill_side >= 0 && fill_side < 2");
	if (side < 0 || side >= 2)
		return;
	m_fill_styles[side].m_mode = INVALID;
}

void render_handler_lumora::fill_style_color(int side, const rgba& color)
{
	assert(side >= 0 && side < 2 && "fill_side >= 0 && fill_side < 2");
	if (side < 0 || side >= 2)
		return;
	fill_style& style = m_fill_styles[side];
	style.m_mode = COLOR;
	style.m_bitmap = m_white.get_ptr();
	style.m_bitmap_matrix = matrix();
	style.m_cxform = m_cxform;
	style.m_cxform.clamp();
	// The transformed colour is stored, so a later change of m_cxform does not reach this style.
	style.m_color = m_cxform.transform(color);
}

void render_handler_lumora::fill_style_bitmap(int side, bitmap_info* bi, const matrix& m, bitmap_wrap_mode wrap)
{
	assert(side >= 0 && side < 2 && "fill_side >= 0 && fill_side < 2");
	if (side < 0 || side >= 2)
		return;
	fill_style& style = m_fill_styles[side];
	style.m_mode = wrap == WRAP_REPEAT ? BITMAP_WRAP : BITMAP_CLAMP;
	style.m_bitmap = bi;
	style.m_bitmap_matrix = m;
	style.m_cxform = m_cxform;
	style.m_cxform.clamp();
	// Bitmaps are tinted by the multiply terms only.
	style.m_color = rgba(clampByte(style.m_cxform.m_[0][0] * 255.0f), clampByte(style.m_cxform.m_[1][0] * 255.0f),
						 clampByte(style.m_cxform.m_[2][0] * 255.0f), clampByte(style.m_cxform.m_[3][0] * 255.0f));
}

void render_handler_lumora::line_style_color(rgba color)
{
	m_line_style.m_mode = 1;
	m_line_style.m_color = m_cxform.transform(color);
}

void render_handler_lumora::applyFill(const fill_style& style, Vertex* vertices, int n)
{
	// Must run while the vertices still hold shape coordinates, because the bitmap matrix expects
	// those; drawMeshPrimitive applies m_matrix only afterwards.
	assert(style.m_mode != INVALID && "m_mode != INVALID");
	bitmap_info* bitmap = style.m_bitmap.get_ptr();
	// The texture is fetched only after layout, which may be what creates it.
	if (bitmap)
		bitmap->layout();
	lv::ITexture* texture = bitmap ? bitmap->get_texture() : nullptr;
	m_renderer.setTexture(texture);
	if (style.m_mode == COLOR || !bitmap)
	{
		for (int i = 0; i < n; ++i)
			vertices[i].u = vertices[i].v = 0.0f;
	}
	else
	{
		if (texture)
		{
			const lv::E_TEXTURE_WRAP wrap = style.m_mode == BITMAP_WRAP ? lv::ETW_REPEAT : lv::ETW_CLAMP_TO_EDGE;
			texture->setWrap(0, wrap);
			texture->setWrap(1, wrap);
		}
		const matrix& m = style.m_bitmap_matrix;
		const float width = static_cast<float>(std::max(1, bitmap->get_width()));
		const float height = static_cast<float>(std::max(1, bitmap->get_height()));
		for (int i = 0; i < n; ++i)
		{
			const float x = vertices[i].x, y = vertices[i].y;
			// The matrix gives bitmap pixels and the division turns them into texture coordinates:
			// with a scale of 0.05, x = 640 is pixel 32, or 0.5 of a bitmap 64 wide.
			vertices[i].u = (m.m_[0][0] * x + m.m_[0][1] * y + m.m_[0][2]) / width;
			vertices[i].v = (m.m_[1][0] * x + m.m_[1][1] * y + m.m_[1][2]) / height;
		}
	}
	for (int i = 0; i < n; ++i)
		setColor(vertices[i], style.m_color);
}

// --- drawing -------------------------------------------------------------------------------------

Vertex* render_handler_lumora::scratch(int n)
{
	// One buffer serves all drawing: a further call may move it, and the next user overwrites it,
	// so the pointer must not be kept beyond the current draw.
	if (static_cast<int>(m_scratch.size()) < n)
		m_scratch.resize(static_cast<std::size_t>(n));
	return m_scratch.data();
}

void render_handler_lumora::draw_mesh_strip(const void* points, int count)
{
	drawMeshPrimitive(points, count, nullptr, 0, lv::EPT_TRIANGLE_STRIP);
}

void render_handler_lumora::draw_triangle_list(const void* points, int count, const unsigned short* indices,
											   int indexCount)
{
	drawMeshPrimitive(points, count, indices, indexCount, lv::EPT_TRIANGLES);
}

void render_handler_lumora::drawMeshPrimitive(const void* points, int count, const unsigned short* indices,
											  int indexCount, int type)
{
	const fill_style& fill = m_fill_styles[0];
	if (!points || count <= 0 || fill.m_mode == INVALID || fill.m_color.m_a == 0)
		return;
	// The margin of two matches the room requested from scratch below.
	if (count + 2 > BufferedRenderer::kMaxVertices)
	{
		log_error("error: a shape of %d vertices is more than one draw can index\n", count);
		return;
	}
	Vertex* v = scratch(count + 2);
	const point* p = asPoints(points);
	for (int i = 0; i < count; ++i)
	{
		v[i].x = p[i].m_x;
		v[i].y = p[i].m_y;
		v[i].z = m_mask_depth;
	}
	applyFill(fill, v, count);
	for (int i = 0; i < count; ++i)
		transform(m_matrix, v[i].x, v[i].y, v[i].x, v[i].y);
	// True means that the triangles went into a nested mask, which end_submit_mask draws as a
	// whole later.
	if (maskStep(v, count, indices, indexCount, type))
		return;
	queue(v, count, indices, indexCount, type);
}

void render_handler_lumora::queue(const Vertex* v, int n, const unsigned short* indices, int indexCount, int type)
{
	// Indexed meshes are always triangle lists, so type matters only without indices.
	if (indices)
		m_renderer.queueIndexedTriangles(v, n, indices, indexCount);
	else
		m_renderer.queueBuffer(v, n, static_cast<lv::E_PRIMITIVE_TYPE>(type));
}

void render_handler_lumora::draw_line_strip(const void* points, int count)
{
	// Lines bypass the queue, so what was queued earlier has to be drawn first to keep the order.
	m_renderer.flush();
	if (!points || count < 2 || m_line_style.m_mode == 0 || count > BufferedRenderer::kMaxVertices)
		return;
	BufferedRenderer::MaterialData* data = m_renderer.materialFor(m_renderer.getBlendMode());
	if (!data || !m_scratch_streams)
		return;
	const float xScale = std::sqrt(m_matrix.m_[0][0] * m_matrix.m_[0][0] + m_matrix.m_[0][1] * m_matrix.m_[0][1]);
	const float yScale = std::sqrt(m_matrix.m_[1][0] * m_matrix.m_[1][0] + m_matrix.m_[1][1] * m_matrix.m_[1][1]);
	// Averages the scale of the two axes and turns twips into pixels: a width of 40 at scale 1
	// gives 2. Anything thinner than a pixel, and a NaN, becomes 1 below.
	float width = m_line_width * (xScale + yScale) * 0.5f / 20.0f;
	if (!(width >= 1.0f))
		width = 1.0f;
	pass_state state = BufferedRenderer::passState(*data);
	state.LineWidth = width;
	BufferedRenderer::setPassState(*data, state);
	m_white->layout();
	if (data->textureParameter != 0xFFFF)
		data->material->setParameter(data->textureParameter, 0, boost::intrusive_ptr<lv::ITexture>(m_white->get_texture()));
	m_driver->setMaterial(data->material, data->material->getTechnique(), nullptr);

	const std::uint32_t bytes = static_cast<std::uint32_t>(count) * sizeof(Vertex);
	// The buffer only grows; a shorter line reuses it, and setVertexCount limits what is drawn.
	if (m_scratch_buffer->getSize() < bytes)
		m_scratch_buffer->reset(bytes, new unsigned char[bytes](), true);
	auto* v = static_cast<Vertex*>(m_scratch_buffer->getData());
	const point* p = asPoints(points);
	for (int i = 0; i < count; ++i)
	{
		transform(m_matrix, p[i].m_x, p[i].m_y, v[i].x, v[i].y);
		v[i].z = m_mask_depth;
		v[i].u = v[i].v = 0.0f;
		setColor(v[i], m_line_style.m_color);
	}
	m_scratch_streams->setVertexCount(static_cast<std::uint32_t>(count));
	const lv::CPrimitiveStream primitives(nullptr, 0, static_cast<std::uint32_t>(count), 0,
										  static_cast<std::uint32_t>(count), lv::EIT_NONE, lv::EPT_LINE_STRIP);
	m_driver->draw(m_scratch_streams, primitives, nullptr, nullptr);
}

void render_handler_lumora::bitmapQuad(const matrix& m, const rect& coords, const rect& uv, rgba color, Vertex* out) const
{
	transform(m, coords.m_x_min, coords.m_y_min, out[0].x, out[0].y);
	transform(m, coords.m_x_max, coords.m_y_min, out[1].x, out[1].y);
	transform(m, coords.m_x_min, coords.m_y_max, out[2].x, out[2].y);
	// An affine matrix maps a rectangle to a parallelogram, so the fourth corner follows from the
	// others: (0, 0), (200, 0) and (0, 100) give (200, 100).
	out[3].x = out[1].x + out[2].x - out[0].x;
	out[3].y = out[1].y + out[2].y - out[0].y;
	const float us[4] = {uv.m_x_min, uv.m_x_max, uv.m_x_min, uv.m_x_max};
	const float vs[4] = {uv.m_y_min, uv.m_y_min, uv.m_y_max, uv.m_y_max};
	for (int i = 0; i < 4; ++i)
	{
		if (m_pixel_snapping)
		{
			out[i].x = snap(out[i].x);
			out[i].y = snap(out[i].y);
		}
		out[i].z = m_mask_depth;
		out[i].u = us[i];
		out[i].v = vs[i];
		setColor(out[i], color);
	}
}

void render_handler_lumora::draw_bitmap(const matrix& m, bitmap_info* bi, const rect& coords, const rect& uvCoords,
										rgba color)
{
	assert(bi != nullptr && "bi");
	// The colour is used as passed, without m_cxform. A fully transparent quad is not recorded in
	// the render cache either.
	if (!bi || color.m_a == 0)
		return;
	bi->layout();
	lv::ITexture* texture = bi->get_texture();
	if (texture)
	{
		texture->setWrap(0, lv::ETW_CLAMP);
		texture->setWrap(1, lv::ETW_CLAMP);
	}
	Vertex* v = scratch(4);
	bitmapQuad(m, coords, uvCoords, color, v);
	m_renderer.setTexture(texture);
	// Corners 1 and 2 form the diagonal shared by both triangles.
	static const unsigned short kQuad[6] = {0, 1, 2, 1, 2, 3};
	if (!maskStep(v, 4, kQuad, 6, lv::EPT_TRIANGLES))
		m_renderer.queueIndexedTriangles(v, 4, kQuad, 6);
	if (m_render_cache)
		recordQuad(bi, v);
}

// --- masks ---------------------------------------------------------------------------------------

int render_handler_lumora::get_mask_triangle_count(int level) const
{
	return level >= 0 && level < static_cast<int>(m_mask_triangles.size())
			   ? static_cast<int>(m_mask_triangles[level].size())
			   : 0;
}

bool render_handler_lumora::maskStep(const Vertex* v, int n, const unsigned short* indices, int indexCount, int type)
{
	// Only shapes drawn between begin_submit_mask and end_submit_mask are collected; masked
	// content returns here and is drawn normally.
	if (m_mask_level < 1 || m_renderer.getBlendMode() != BufferedRenderer::kMaskBlendMode || n < 3)
		return false;
	m_scratch_triangles.clear();
	const auto add = [&](int a, int b, int c) {
		// A triangle with an index beyond the vertices is dropped whole.
		if (a >= n || b >= n || c >= n)
			return;
		m_scratch_triangles.push_back(triangle{{point(v[a].x, v[a].y), point(v[b].x, v[b].y), point(v[c].x, v[c].y)}});
	};
	if (indices)
	{
		for (int i = 0; i + 2 < indexCount; i += 3)
			add(indices[i], indices[i + 1], indices[i + 2]);
	}
	else if (type == lv::EPT_TRIANGLE_STRIP)
	{
		// Every second triangle of a strip winds the other way, which does not matter because the
		// intersector evens out the winding.
		for (int i = 0; i + 2 < n; ++i)
			add(i, i + 1, i + 2);
	}
	else
	{
		for (int i = 0; i + 2 < n; i += 3)
			add(i, i + 1, i + 2);
	}
	std::vector<triangle>& level = m_mask_triangles[m_mask_level];
	// An outermost mask has nothing to be cut against: its triangles are remembered for nested
	// masks and for disable_mask, and false lets the shape itself be drawn as the mask.
	if (m_mask_level == 1)
	{
		level.insert(level.end(), m_scratch_triangles.begin(), m_scratch_triangles.end());
		return false;
	}
	const std::vector<triangle>& enclosing = m_mask_triangles[m_mask_level - 1];
	array<point> strip;
	// Each new triangle is cut with each enclosing one, so 10 against 20 take 200 intersections.
	// An overlap strip of four points adds two triangles, an empty one adds none.
	for (const triangle& t : m_scratch_triangles)
		for (const triangle& e : enclosing)
		{
			m_intersector->process(t.m_p, e.m_p, strip);
			for (int i = 0; i + 2 < strip.size(); ++i)
				level.push_back(triangle{{strip[i], strip[i + 1], strip[i + 2]}});
		}
	return true;
}

void render_handler_lumora::renderMaskTriangles(int levelIndex)
{
	if (levelIndex < 0 || levelIndex >= static_cast<int>(m_mask_triangles.size()))
		return;
	const std::vector<triangle>& level = m_mask_triangles[levelIndex];
	m_white->layout();
	m_renderer.setTexture(m_white->get_texture());
	Vertex* v = scratch(kMaskBatchVertices);
	int n = 0;
	const auto emit = [&]() {
		if (n > 0)
			m_renderer.queueBuffer(v, n, lv::EPT_TRIANGLES);
		n = 0;
	};
	for (const triangle& t : level)
	{
		for (const point& p : t.m_p)
		{
			Vertex& out = v[n++];
			out.x = p.m_x;
			out.y = p.m_y;
			out.z = m_mask_depth;
			out.u = out.v = 0.0f;
			setColor(out, rgba(255, 255, 255, 255));
		}
		// The batch goes out once another triangle would not fit: 85 triangles fill all 255
		// vertices.
		if (n + 3 > kMaskBatchVertices)
			emit();
	}
	emit();
	// The callers change blend mode or pass state right afterwards, so nothing may remain queued.
	m_renderer.flush();
}

void render_handler_lumora::begin_submit_mask()
{
	m_renderer.flush();
	m_renderer.setBlendMode(BufferedRenderer::kMaskBlendMode);
	++m_mask_level;
	// The depth only grows during a frame and disable_mask does not lower it, so a later mask
	// never meets the depth of an earlier one; begin_display starts again at 0.
	m_mask_depth += kMaskDepthStep;
	// maskStep indexes this slot without a check of its own, so it has to exist before any shape
	// arrives.
	if (static_cast<int>(m_mask_triangles.size()) <= m_mask_level)
		m_mask_triangles.resize(static_cast<std::size_t>(m_mask_level) + 1);
	m_mask_triangles[m_mask_level].clear();
	m_renderer.applyMaskState(BufferedRenderer::MASK_SUBMIT);
}

void render_handler_lumora::end_submit_mask()
{
	// maskStep held back the shapes of a nested mask, so their overlap with the enclosing mask is
	// drawn now, while the submit state is still set.
	if (m_mask_level >= 2)
		renderMaskTriangles(m_mask_level);
	m_renderer.flush();
	m_renderer.setBlendMode(0);
	m_renderer.applyMaskState(BufferedRenderer::MASK_TEST);
}

void render_handler_lumora::disable_mask()
{
	m_renderer.flush();
	assert(m_mask_level > 0 && "m_mask_level > 0");
	if (m_mask_level <= 0)
		return;
	if (m_renderer.getBlendMode() == BufferedRenderer::kMaskBlendMode)
		m_renderer.setBlendMode(0); // a mask left without end_submit_mask
	--m_mask_level;
	m_renderer.applyMaskState(BufferedRenderer::MASK_NONE);
	// The closed level sits one above the lowered count.
	m_mask_triangles[m_mask_level + 1].clear();
	if (m_mask_level > 0)
	{
		// The enclosing mask is written again nearer than everything before it.
		BufferedRenderer::MaterialData* data = m_renderer.materialFor(m_renderer.getBlendMode());
		if (!data)
			return;
		// Colour writes are off, so only depth changes. After masks at 0.001 and 0.002, closing
		// the inner one writes the outer again at 0.002, the depth at which content is still being
		// drawn.
		pass_state s = BufferedRenderer::passState(*data);
		s.DepthTestEnable = 1;
		s.DepthFunc = lv::ECF_LEQUAL;
		s.DepthMask = 1;
		s.ColorMaskRed = s.ColorMaskGreen = s.ColorMaskBlue = s.ColorMaskAlpha = 0;
		s.BlendEnable = 0;
		BufferedRenderer::setPassState(*data, s);
		renderMaskTriangles(m_mask_level);
		// From here on, content passes only where its depth equals the one just written, and it
		// leaves that depth untouched for the shapes that follow.
		s.DepthFunc = lv::ECF_EQUAL;
		s.DepthMask = 0;
		s.ColorMaskRed = s.ColorMaskGreen = s.ColorMaskBlue = s.ColorMaskAlpha = 1;
		s.BlendEnable = 1;
		BufferedRenderer::setPassState(*data, s);
	}
}

} // namespace vecta
