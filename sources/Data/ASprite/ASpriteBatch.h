#ifndef DATA_ASPRITE_ASPRITEBATCH_H
#define DATA_ASPRITE_ASPRITEBATCH_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SColor.h"
#include "lumora/core/rect.h"

namespace lumora
{
namespace video
{
class CMaterial;
class CVertexStreams;
class IBuffer;
class ITexture;
class IVideoDriver;
} // namespace video
} // namespace lumora

//! Sheet modules of one texture collected as quads and drawn in one call a frame: 24-byte
//! vertices (position x, y, 0; u, v; colour) in one buffer of 1024 vertices allocated once. A
//! frame that batches more than the buffer holds draws what it holds and starts again. Creating
//! one makes it `ASprite::s_batch`; destroying it clears that. Main thread only.
class ASpriteBatch
{
public:
	static constexpr int kVertexSize = 24;
	static constexpr int kMaxVertices = 1024;
	static constexpr int kVerticesPerQuad = 6;

	//! A batch over the texture in a material of type 7, made the current one; null (logged)
	//! without a driver, a texture or the material.
	static ASpriteBatch* create(lumora::video::IVideoDriver* driver,
								const boost::intrusive_ptr<lumora::video::ITexture>& texture);
	virtual ~ASpriteBatch();
	//! Runs the destructor and frees the block; null is ignored.
	static void destroy(ASpriteBatch* batch);

	lumora::video::ITexture* getTexture() const { return texture.get(); }
	int getVertexCount() const { return vertexCount; }
	const boost::intrusive_ptr<lumora::video::CVertexStreams>& getVertexStreams() const { return streams; }

	//! Appends six vertices over the rectangle with the source area's texture coordinates.
	void addQuad(const lumora::core::rect<std::int32_t>& rect, const lumora::core::rect<std::int32_t>& source,
				 lumora::video::SColor color);
	//! Forgets this frame's vertices.
	void clear() { vertexCount = 0; }
	//! Draws the vertices as one triangle list in the batch's material; the count stays.
	void flush();

private:
	ASpriteBatch(lumora::video::IVideoDriver* driver, const boost::intrusive_ptr<lumora::video::ITexture>& texture);
	bool build();

	lumora::video::IVideoDriver* driver;
	boost::intrusive_ptr<lumora::video::ITexture> texture;
	boost::intrusive_ptr<lumora::video::CMaterial> material;
	float inverseWidth = 0.0f;
	float inverseHeight = 0.0f;
	boost::intrusive_ptr<lumora::video::CVertexStreams> streams;
	boost::intrusive_ptr<lumora::video::IBuffer> buffer;
	std::int32_t vertexCount = 0;
};

#endif
