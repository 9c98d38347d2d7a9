#ifndef VECTA_BUFFEREDRENDERER_H
#define VECTA_BUFFEREDRENDERER_H

//! The batching layer under the movie render handler: strips, lists and quads of 24-byte
//! vertices collect in one engine vertex buffer with one 16-bit index buffer and reach the
//! driver in one draw per run of equal texture, blend mode and primitive type. It also owns one
//! material per blend mode and switches their depth state for masks.

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/EPrimitiveType.h"
#include "lumora/video/RenderStateEnums.h"

namespace lumora
{
namespace video
{
class CMaterial;
class CMaterialRenderer;
class CVertexStreams;
class IBuffer;
class ITexture;
class IVideoDriver;
} // namespace video
} // namespace lumora

namespace vecta
{

class player_context;

class BufferedRenderer
{
public:
	//! The vertex of every buffer of the handler.
	struct Vertex
	{
		float u, v;
		std::uint8_t color[4]; // red, green, blue, alpha
		float x, y, z;
	};
	static_assert(sizeof(Vertex) == 24, "a movie vertex is 24 bytes");

	//! One blend mode's material with its renderer's "Texture" and "Diffuse Color" parameters.
	struct MaterialData
	{
		boost::intrusive_ptr<lumora::video::CMaterialRenderer> renderer;
		boost::intrusive_ptr<lumora::video::CMaterial> material;
		std::uint16_t textureParameter = 0xFFFF;
		std::uint16_t diffuseParameter = 0xFFFF;
		void setMaterial(const boost::intrusive_ptr<lumora::video::CMaterial>& made);
	};

	enum mask_state
	{
		MASK_NONE = 0,
		MASK_SUBMIT = 1,
		MASK_TEST = 2
	};

	static constexpr int kBlendModeCount = 17;
	static constexpr int kMaskBlendMode = 15;
	static constexpr int kWireBlendMode = 16;
	//! The most vertices one batch may hold: 16-bit indices must not wrap.
	static constexpr int kMaxVertices = 65535;

	explicit BufferedRenderer(lumora::video::IVideoDriver* driver);
	~BufferedRenderer();
	BufferedRenderer(const BufferedRenderer&) = delete;
	BufferedRenderer& operator=(const BufferedRenderer&) = delete;

	//! A material of the renderer in entry mode, drawing with the named technique when the renderer
	//! has it (otherwise logged; its default technique stays).
	void createBlendModeMaterial(const boost::intrusive_ptr<lumora::video::CMaterialRenderer>& renderer, int mode,
								 const char* technique);
	//! Grows both buffers to exactly count entries (queued data is not carried over).
	void ensureBufferCapacity(int count);
	//! Appends n vertices as one strip (joined to the batch by degenerate triangles) or one list;
	//! false (logged, nothing queued) for a submission too large for 16-bit indices.
	bool queueBuffer(const Vertex* vertices, int n, lumora::video::E_PRIMITIVE_TYPE type);
	//! Appends n vertices with count indices into them as a triangle list; false (logged) for an
	//! index outside the n vertices or a submission too large.
	bool queueIndexedTriangles(const Vertex* vertices, int n, const std::uint16_t* indices, int count);
	void flush();
	//! Depth and colour-write states of the current mode's material for masking.
	void applyMaskState(int state);
	//! Start of a frame: empty batch, entry 0's pass back to plain drawing.
	void reset();
	//! Unbinds the texture and clears it from every material.
	void clearTextures();
	//! Entry 16 drawn as lines of width 1.
	MaterialData& getWireMaterial();

	//! Binds the texture of the next vertices (flushing when it changes).
	void setTexture(lumora::video::ITexture* texture);
	//! The blend mode of the next vertices (flushing when it changes).
	void setBlendMode(int mode);
	int getBlendMode() const { return BlendMode; }
	//! The material entry the mode draws with (mode 0's when it has none); null when none at all.
	MaterialData* materialFor(int mode);
	//! The material a flush would draw with now.
	MaterialData* currentMaterial();
	//! The render state of the first pass of the material's technique (defaults without one).
	static lumora::video::detail::renderpass::SRenderState passState(const MaterialData& data);
	//! Gives every pass of the material's technique that state.
	static void setPassState(MaterialData& data, const lumora::video::detail::renderpass::SRenderState& state);

	void setBufferMode(int mode) { BufferMode = mode; }
	int getBufferMode() const { return BufferMode; }
	void setWireFrame(bool on) { WireFrame = on; }
	void setContext(player_context* context) { Context = context; }
	int getCapacity() const { return Capacity; }
	int getBaseVertex() const { return BaseVertex; }
	//! Vertices in the buffer (those kept by buffer mode 1 included) and of the current batch.
	int getVertexCount() const { return VertexCount; }
	int getIndexCount() const { return IndexCount; }
	lumora::video::E_PRIMITIVE_TYPE getPrimitiveType() const { return PrimitiveType; }
	lumora::video::ITexture* getTexture() const { return Texture.get(); }
	MaterialData& getMaterialData(int mode) { return Materials[mode]; }
	//! The 24-byte streams of a vertex set over the buffer (also used for the handler's scratch).
	static boost::intrusive_ptr<lumora::video::CVertexStreams> makeStreams(const boost::intrusive_ptr<lumora::video::IBuffer>& buffer);

private:
	Vertex* vertices() const;
	std::uint16_t* indices() const;
	void appendVertex(const Vertex& vertex, bool indexed);
	//! Makes room for more vertices after a flush (buffer mode 1 starts over when it is full).
	void makeRoom(int vertices, int indexCount);

	int BufferMode = 0;
	bool WireFrame = false;
	int BaseVertex = 0;
	int Capacity = 0;
	boost::intrusive_ptr<lumora::video::CVertexStreams> Streams;
	boost::intrusive_ptr<lumora::video::IBuffer> VertexBuffer;
	boost::intrusive_ptr<lumora::video::IBuffer> IndexBuffer;
	int IndexCount = 0;
	int VertexCount = 0;
	lumora::video::E_PRIMITIVE_TYPE PrimitiveType = lumora::video::EPT_TRIANGLE_STRIP;
	lumora::video::IVideoDriver* Driver;
	player_context* Context = nullptr;
	MaterialData Materials[kBlendModeCount];
	boost::intrusive_ptr<lumora::video::ITexture> Texture;
	int BlendMode = 0;
};

} // namespace vecta

#endif
