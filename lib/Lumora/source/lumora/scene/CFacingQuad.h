#ifndef LUMORA_SCENE_CFACINGQUAD_H
#define LUMORA_SCENE_CFACINGQUAD_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SColor.h"
#include "lumora/core/vector3d.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CVertexStreams.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}
namespace scene
{

//! One corner of a camera-facing quad: position, texture coordinate, normal, colour (36 bytes).
struct SFacingQuadVertex
{
	float Position[3];
	float TexCoord[2];
	float Normal[3];
	video::SColor Color;
};
static_assert(sizeof(SFacingQuadVertex) == 36, "the quad's vertex layout is packed");

//! The four vertices a billboard or a glow sprite rebuilds each frame, described to the driver
//! by one set of interleaved streams over a client buffer that wraps the array itself, so a
//! rebuilt quad is drawn without copying. Corners: 0 (1, 1), 1 (1, 0), 2 (0, 1), 3 (0, 0) in
//! texture space, drawn as one triangle strip.
class CFacingQuad
{
public:
	//! Zero vertices with the corner texture coordinates and white colours; streams over the
	//! driver's buffer (none without a driver, and then nothing is drawn).
	explicit CFacingQuad(video::IVideoDriver* driver);
	CFacingQuad(const CFacingQuad&) = delete;
	CFacingQuad& operator=(const CFacingQuad&) = delete;

	SFacingQuadVertex& operator[](std::uint32_t corner) { return Vertices[corner]; }
	const SFacingQuadVertex& operator[](std::uint32_t corner) const { return Vertices[corner]; }
	void setPosition(std::uint32_t corner, const core::vector3d<float>& position);
	core::vector3d<float> getPosition(std::uint32_t corner) const;
	//! Every corner's normal.
	void setNormals(const core::vector3d<float>& normal);

	//! World transform identity, the material with its current technique (255 without one), then
	//! the four corners as a triangle strip.
	void draw(video::IVideoDriver& driver, const boost::intrusive_ptr<video::CMaterial>& material) const;
	//! The two halves of draw, for callers that change driver state between them.
	void setDrawState(video::IVideoDriver& driver, const boost::intrusive_ptr<video::CMaterial>& material) const;
	void drawStrip(video::IVideoDriver& driver) const;

	const boost::intrusive_ptr<video::CVertexStreams>& getVertexStreams() const { return Streams; }

private:
	SFacingQuadVertex Vertices[4];
	boost::intrusive_ptr<video::CVertexStreams> Streams;
};

} // namespace scene
} // namespace lumora

#endif
