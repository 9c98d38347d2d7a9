#ifndef LUMORA_PS_PRENDERDATAMODEL_H
#define LUMORA_PS_PRENDERDATAMODEL_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/aabbox3d.h"
#include "particlesystem/include/BehaviorModels/SBakeContext.h"
#include "particlesystem/include/IParticleContext.h"
#include "particlesystem/scr/PSTemplateVertices.h"

namespace lumora
{
namespace video
{
class CMaterial;
class IBuffer;
} // namespace video

namespace ps
{

//! What both render-data variants share: each update it sorts the particles back to front from the
//! camera's position and keeps their world box; the first draw after an update bakes them, every
//! particle starting as a copy of the template ("RenderMesh") that the variant's bakers then move,
//! turn and colour. Vertices go to the output streams' buffer: by default one the model owns
//! ("AllocateBuffer"), else the memory given to setRenderBuffer, or whatever buffer the caller laid
//! the output streams over. A bake never writes past that buffer: particles that do not fit, or
//! that the index buffer ("OutIndexBuffer") holds no indices for, are not drawn. Nothing is
//! prepared, baked or drawn without both "RenderMesh" and "RenderMaterial".
class PRenderDataModel : public virtual IParticleContext
{
public:
	PRenderDataModel();
	~PRenderDataModel() override;

	//! Bakes when the id differs from the last bake's, then answers the output streams and range
	//! for the baked particles.
	const SRenderData& getRenderData(std::int32_t bakeId) override;
	const boost::intrusive_ptr<video::CVertexStreams>& getVertexStreams() const override { return Output.Streams; }
	std::int32_t getRenderBufferSizeNeeded() const override { return RBufferSizeNeeded; }
	//! The model's own buffer is freed and the output buffer points at memory (size bytes) without
	//! copying; the next draw bakes again. Null memory is ignored.
	void setRenderBuffer(void* memory, std::int32_t size) override;
	//! Output streams for the template's attributes laid out interleaved, the bytes per particle and
	//! "RBufferSizeNeeded" for the maximum particle count (run by reset).
	void prepareRenderData() override;
	void initRenderData(SParticle* first, SParticle* last) override {}
	//! Sort keys |E - position|^2 with E the camera's world position, the box over every position
	//! (the point (0, 0, 0) without particles), the particles sorted farthest first; the next draw bakes.
	void updateRenderData(SParticle* first, SParticle* last) override;

	std::int32_t getLastBakeId() const { return lastBakeId; }
	//! Particles written by the last bake.
	std::uint32_t getBakedCount() const { return BakedCount; }
	std::uint32_t getBytesPerParticle() const { return BytesPerParticle; }

protected:
	//! Writes count particles, in array order, from vertices on; each particle's vertices start as a
	//! copy of the template.
	virtual void bakeParticles(std::uint8_t* vertices, std::uint32_t count, const SBakeContext& context) = 0;

	const SRenderData* RenderMesh = nullptr;
	boost::intrusive_ptr<video::CMaterial> RenderMaterial;
	SRenderData Output;
	std::uint32_t BytesPerParticle = 0;
	core::CMatrix4<float> ViewMatrix;
	core::aabbox3d<float> Box;
	bool AllocateBuffer = true;
	const void* RenderBuffer = nullptr;
	std::int32_t RenderBufferSize = 0;
	std::int32_t RBufferSizeNeeded = 0;
	std::int32_t lastBakeId = -1;
	boost::intrusive_ptr<video::IBuffer> OutIndexBuffer;

private:
	void bake();
	//! The particles the output buffer and the index buffer have room for (the own buffer grown first).
	std::uint32_t getDrawableCount(video::IBuffer& buffer, std::uint32_t base);
	std::uint32_t getTemplateVertexCount() const;

	//! Sorts keys with positions rather than whole records, then places the records once.
	void sortFarthestFirst(SParticle* first, SParticle* last);

	struct SSortEntry
	{
		float Key;
		std::uint32_t Index;
	};
	std::vector<SSortEntry, core::SAllocator<SSortEntry>> SortEntries; // kept between updates
	ParticleArray SortedParticles;                                     // kept between updates

	boost::intrusive_ptr<video::IBuffer> VertexBuffer; // the CPU buffer the output streams are laid over
	void* OwnedBlock = nullptr;
	std::uint32_t OwnedSize = 0;
	PSTemplateVertices TemplateVertices;
	std::uint32_t BakedCount = 0;
};

} // namespace ps
} // namespace lumora

#endif
