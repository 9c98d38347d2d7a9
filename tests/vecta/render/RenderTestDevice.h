#ifndef KESTRANE_TESTS_VECTA_RENDER_RENDERTESTDEVICE_H
#define KESTRANE_TESTS_VECTA_RENDER_RENDERTESTDEVICE_H

#include <cstring>
#include <string>
#include <vector>

#include "lumora/video/CMaterial.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "vecta/BufferedRenderer.h"

namespace render_test
{

//! The null driver with the texture features of the GL drivers (any size), as movie bitmaps
//! need, that records every draw with its vertices as the movie renderer lays them out.
class FeaturedNullDriver : public lumora::video::CNullDriver
{
public:
	struct SDraw
	{
		lumora::video::E_PRIMITIVE_TYPE type;
		std::uint32_t count; // indices, or vertices unindexed
		std::vector<vecta::BufferedRenderer::Vertex> vertices;
		std::vector<std::uint16_t> indices;
		const lumora::video::CMaterial* material;
		std::string technique;
	};

	explicit FeaturedNullDriver(lumora::IDevice* device) : CNullDriver(device)
	{
		FeatureFlags |= lumora::video::EVDF_NON_SQUARE_TEXTURES | lumora::video::EVDF_NPOT_TEXTURES;
	}

	bool draw(const boost::intrusive_ptr<const lumora::video::CVertexStreams>& streams,
			  const lumora::video::CPrimitiveStream& primitives, lumora::video::CDriverBinding**,
			  const boost::intrusive_ptr<const lumora::scene::CMeshBuffer>&) override
	{
		SDraw d{primitives.PrimitiveType, primitives.IndexCount, {}, {}, getCurrentMaterial(), ""};
		if (d.material)
			d.technique = d.material->getMaterialRenderer()->getTechnique(getCurrentTechnique()).name.c_str();
		const lumora::video::SVertexStream* position = streams->getStream(lumora::video::EVA_POSITION);
		if (position != streams->end() && position->Buffer)
		{
			// The position stream sits 12 bytes into each 24-byte vertex.
			const auto* base = static_cast<const std::uint8_t*>(position->Buffer->getData()) + position->Offset - 12;
			d.vertices.resize(primitives.VertexEnd);
			std::memcpy(d.vertices.data(), base, primitives.VertexEnd * sizeof(vecta::BufferedRenderer::Vertex));
		}
		if (primitives.IndexBuffer)
		{
			const auto* index = static_cast<const std::uint16_t*>(primitives.IndexBuffer->getData());
			d.indices.assign(index, index + primitives.IndexCount);
		}
		Draws.push_back(std::move(d));
		return true;
	}

	std::vector<SDraw> Draws;
};

//! A device over that driver whose file system reads a temporary data folder.
class RenderDevice : public ColladaDevice
{
public:
	explicit RenderDevice(const TempDir& dir) : ColladaDevice(dir)
	{
		VideoDriver->drop();
		Driver = new FeaturedNullDriver(this);
		VideoDriver = Driver;
	}
	FeaturedNullDriver* Driver;
};

} // namespace render_test

#endif
