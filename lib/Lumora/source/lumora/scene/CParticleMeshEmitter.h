#ifndef LUMORA_SCENE_CPARTICLEMESHEMITTER_H
#define LUMORA_SCENE_CPARTICLEMESHEMITTER_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/CParticleEmitterBase.h"
#include "lumora/scene/EParticleEmitterTypes.h"
#include "lumora/scene/IMesh.h"
#include "lumora/scene/IParticleMeshEmitter.h"

namespace lumora
{
namespace scene
{

//! Keeps a mesh (one reference), its vertex counts and its settings; it never emits, as no rule
//! for emitting from a mesh is given.
class CParticleMeshEmitter : public CParticleEmitterBase<IParticleMeshEmitter>
{
public:
	CParticleMeshEmitter(const IMesh* mesh, bool flag1, const core::vector3df& direction, float factor,
						 std::int32_t number, bool flag2, std::uint32_t minParticlesPerSecond, std::uint32_t maxParticlesPerSecond,
		const video::SColor& minStartColor, const video::SColor& maxStartColor, std::uint32_t lifeTimeMin,
		std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees);

	//! Always 0; out stays as it was.
	std::uint32_t emitt(std::uint32_t now, std::uint32_t timeSinceLastCall, SParticle*& outArray) override;
	std::int32_t getType() const override { return EPET_MESH; }

	void setMesh(const IMesh* mesh) override;
	const IMesh* getMesh() const override { return Mesh.get(); }
	void setFlag1(bool flag1) override { Flag1 = flag1; }
	void setFactor(float factor) override { Factor = factor; }
	void setFlag2(bool flag2) override { Flag2 = flag2; }
	bool getFlag1() const override { return Flag1; }
	float getFactor() const override { return Factor; }
	bool getFlag2() const override { return Flag2; }
	std::int32_t getNumber() const override { return Number; }
	//! Vertices of all the mesh buffers.
	std::uint32_t getTotalVertexCount() const { return TotalVertexCount; }
	std::uint32_t getMeshBufferCount() const { return MeshBufferCount; }
	//! Vertices of each mesh buffer, in buffer order.
	const std::vector<std::uint32_t>& getVertexCountPerBuffer() const { return VertexCountPerBuffer; }
	std::uint32_t getMinLifeTime() const override { return MinLifeTime; }
	std::uint32_t getMaxLifeTime() const override { return MaxLifeTime; }
	std::int32_t getMaxAngleDegrees() const override { return MaxAngleDegrees; }

private:
	boost::intrusive_ptr<const IMesh> Mesh;
	std::uint32_t TotalVertexCount = 0;
	std::uint32_t MeshBufferCount = 0;
	std::int32_t Number;
	std::vector<std::uint32_t> VertexCountPerBuffer;
	bool Flag2;
	bool Flag1;
	float Factor;
};

} // namespace scene
} // namespace lumora

#endif
