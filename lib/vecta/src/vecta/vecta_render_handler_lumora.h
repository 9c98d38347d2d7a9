#ifndef VECTA_VECTA_RENDER_HANDLER_LUMORA_H
#define VECTA_VECTA_RENDER_HANDLER_LUMORA_H

//! The player's drawing interface on the engine's video driver: styles and the current matrix
//! and colour transform turn the player's geometry into 24-byte vertices that the buffered
//! renderer batches; masks are drawn into the depth buffer, nested masks intersected on the
//! processor so that one depth value per level suffices. Between frames the driver's
//! transforms, render state and batching option are the game's again.

#include <memory>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/rect.h"
#include "lumora/video/RenderStateEnums.h"
#include "vecta/BufferedRenderer.h"
#include "vecta/point.h"
#include "vecta/render_handler.h"
#include "vecta/smart_ptr.h"

namespace lumora
{
namespace video
{
class IBuffer;
class CVertexStreams;
} // namespace video
} // namespace lumora

namespace vecta
{

class bitmap_info_ogl;
class triangle_intersector;

class render_handler_lumora : public render_handler
{
public:
	//! The effect file and effect the blend-mode materials are made from.
	static const char* const kEffectsFile;
	static const char* const kEffectId;

	explicit render_handler_lumora(lumora::video::IVideoDriver* driver);
	//! Without reading the effect file when `readMaterials` is false: nothing is drawn then.
	render_handler_lumora(lumora::video::IVideoDriver* driver, bool readMaterials);
	~render_handler_lumora() override;
	render_handler_lumora(const render_handler_lumora&) = delete;
	render_handler_lumora& operator=(const render_handler_lumora&) = delete;

	bitmap_info* create_bitmap_info_empty() override;
	bitmap_info* create_bitmap_info_alpha(int width, int height, unsigned char* data) override;
	bitmap_info* create_bitmap_info_rgb(image_rgb* image) override;
	bitmap_info* create_bitmap_info_rgba(image_rgba* image) override;
	bitmap_info* create_bitmap_info_texture(lumora::video::ITexture* texture) override;
	bitmap_info* create_bitmap_info_native(int width, int height, const membuf* data) override;
	bitmap_info* create_bitmap_info_target(int width, int height) override;
	void begin_display(rgba background, int viewportX, int viewportY, int viewportWidth, int viewportHeight, float x0,
					   float x1, float y0, float y1) override;
	void end_display() override;
	void set_blend_mode(int mode) override;
	void set_target(bitmap_info* target) override;
	void set_wire_frame(bool on) override;
	void set_buffer_capacity(int mode, int count) override;
	void set_context(player_context* context) override;
	void set_render_cache(render_cache* cache) override;
	void set_matrix(const matrix& m) override { m_matrix = m; }
	void set_cxform(const cxform& cx) override { m_cxform = cx; }
	void draw_mesh_strip(const void* points, int count) override;
	void draw_triangle_list(const void* points, int count, const unsigned short* indices, int indexCount) override;
	void draw_line_strip(const void* points, int count) override;
	void draw(render_cache* cache) override;
	void fill_style_disable(int side) override;
	void fill_style_color(int side, const rgba& color) override;
	void fill_style_bitmap(int side, bitmap_info* bi, const matrix& m, bitmap_wrap_mode wrap) override;
	void line_style_disable() override { m_line_style.m_mode = 0; }
	void line_style_color(rgba color) override;
	void line_style_width(float width) override { m_line_width = width; }
	void draw_bitmap(const matrix& m, bitmap_info* bi, const rect& coords, const rect& uvCoords, rgba color) override;
	void begin_submit_mask() override;
	void end_submit_mask() override;
	void disable_mask() override;
	void flush() override { m_renderer.flush(); }
	bool is_visible(const rect& bound) override;
	void reset() override;
	void begin_display_callback() override;
	void end_display_callback() override;

	BufferedRenderer& get_renderer() { return m_renderer; }
	int get_mask_level() const { return m_mask_level; }
	float get_mask_depth() const { return m_mask_depth; }
	//! Triangles of a mask level (for tests and benchmarks); empty outside the levels.
	int get_mask_triangle_count(int level) const;
	//! Whether the blend-mode materials could be made from the effect file.
	bool has_materials() const;

	enum fill_mode
	{
		INVALID = 0,
		COLOR = 1,
		BITMAP_WRAP = 2,
		BITMAP_CLAMP = 3
	};
	struct fill_style
	{
		int m_mode = INVALID;
		rgba m_color;
		smart_ptr<bitmap_info> m_bitmap;
		matrix m_bitmap_matrix;
		cxform m_cxform;
	};
	struct triangle
	{
		point m_p[3];
	};

private:
	void loadMaterials();
	//! Binds the style's texture and gives n scratch vertices their uv and colour.
	void applyFill(const fill_style& style, BufferedRenderer::Vertex* vertices, int n);
	//! Strips (type 4) and lists (6, indexed or not) of the current fill.
	void drawMeshPrimitive(const void* points, int count, const unsigned short* indices, int indexCount, int type);
	//! Collects mask triangles; true when the geometry is consumed (a nested mask's level).
	bool maskStep(const BufferedRenderer::Vertex* vertices, int n, const unsigned short* indices, int indexCount,
				  int type);
	void queue(const BufferedRenderer::Vertex* vertices, int n, const unsigned short* indices, int indexCount, int type);
	//! Queues the triangles of a level in white at the current depth and flushes.
	void renderMaskTriangles(int level);
	void setDisplayTransforms();
	//! Appends a drawn bitmap quad to the render cache being recorded.
	void recordQuad(bitmap_info* bitmap, const BufferedRenderer::Vertex* quad);
	BufferedRenderer::Vertex* scratch(int n);
	//! The transformed, snapped corners of a bitmap quad into four scratch vertices.
	void bitmapQuad(const matrix& m, const rect& coords, const rect& uv, rgba color, BufferedRenderer::Vertex* out) const;

	player_context* m_context = nullptr;
	render_cache* m_render_cache = nullptr;
	// The handler may outlive the device that made the driver, and its buffers and textures are the
	// driver's: it keeps the driver alive until everything below is gone.
	boost::intrusive_ptr<lumora::video::IVideoDriver> m_driver_hold;
	lumora::video::IVideoDriver* m_driver;
	lumora::video::detail::driver::SRenderState m_saved_state;
	bool m_saved_batching = false;
	lumora::core::CMatrix4<float> m_saved_view, m_saved_world, m_saved_projection;
	lumora::core::rect<int> m_saved_viewport;
	lumora::core::CMatrix4<float> m_projection, m_view, m_world;
	BufferedRenderer m_renderer;
	float m_display_width = 0.0f;
	float m_display_height = 0.0f;
	matrix m_matrix;
	cxform m_cxform;
	int m_mask_level = 0;
	float m_mask_depth = 0.0f;
	std::vector<std::vector<triangle>> m_mask_triangles;
	std::vector<triangle> m_scratch_triangles;
	std::unique_ptr<triangle_intersector> m_intersector;
	std::vector<BufferedRenderer::Vertex> m_scratch;
	boost::intrusive_ptr<lumora::video::IBuffer> m_scratch_buffer;
	boost::intrusive_ptr<lumora::video::CVertexStreams> m_scratch_streams;
	smart_ptr<bitmap_info_ogl> m_white;
	fill_style m_fill_styles[2];
	fill_style m_line_style;
	float m_line_width = 0.0f;
};

} // namespace vecta

#endif
