#ifndef LUMORA_COLLADA_CPARTICLESYSTEMSCENENODE_H
#define LUMORA_COLLADA_CPARTICLESYSTEMSCENENODE_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/collada/IObject.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/scene/ISceneNode.h"
#include "resTypes.h"
#include "particlesystem/include/SRenderData.h"

namespace lumora
{
namespace ps
{
class IParticleSystem;
}
namespace scene
{
class CMeshBuffer;
}
namespace video
{
class IBuffer;
class CMaterial;
} // namespace video
namespace collada
{
class CColladaDatabase;
class CRootSceneNode;
struct SEmitter;

//! One emitter of a container: a particle system fed from the emitter record, stepped on the
//! scene time and drawn in one call from a scratch vertex buffer. Particles live in world space.
//! A node whose system could not be made, or without material, never updates, registers or draws.
class CParticleSystemSceneNode : public scene::ISceneNode, public collada::IObject
{
public:
	static constexpr std::uint32_t TypeCode = 0x70656164;
	//! Largest vertex count 16-bit indices reach.
	static constexpr std::uint32_t MaxIndexedVertices = 65536;

	//! Registers the node with the root (when given).
	CParticleSystemSceneNode(const CColladaDatabase& database, SEmitter* emitter,
							 const res::vector<const res::String>* forceReferences, CRootSceneNode* root);
	~CParticleSystemSceneNode() override;

	//! Makes the system and copies the record into it; billboards share one quad and index buffer
	//! per driver. False (logged) without a record or driver.
	bool initParticleSystem(video::IVideoDriver* driver, bool billboard);
	//! The template of one particle; mesh particles get an index buffer for all their copies.
	void setParticleMesh(const boost::intrusive_ptr<scene::CMeshBuffer>& meshBuffer);
	void addMaterial(const boost::intrusive_ptr<video::CMaterial>& material) { Materials.push_back(material); }
	//! Binds the first material and the colour tracks, then resets the system.
	void init();
	//! Attaches the force children of every node the force references name.
	void attach(CRootSceneNode* root);
	//! The root goes first: the node no longer reaches back into it.
	void forgetRoot() { Root = nullptr; }

	void onAnimate(std::uint32_t timeMs) override;
	bool onRegisterSceneNode() override;
	void render(void* renderData) override;

	//! The particles' world box less the node's translation (each node its own box).
	const core::aabbox3d<float>& getBoundingBox() const override;
	const core::aabbox3d<float>& getTransformedBoundingBox() const override;
	std::uint32_t getMaterialCount() const override { return static_cast<std::uint32_t>(Materials.size()); }
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override;
	const char* getUID() const override { return Id; }
	std::uint32_t getType() const override { return TypeCode; }
	//! A particle node cannot be copied.
	scene::ISceneNode* clone() override { return nullptr; }

	std::int32_t getParticleCount() const;
	ps::IParticleSystem* getParticleSystem() const { return System; }
	bool isBillboard() const { return Billboard; }
	//! The particle count the index buffer was cut to (the record's maximum when it fits).
	std::int32_t getMaxParticles() const { return MaxParticles; }
	const boost::intrusive_ptr<video::IBuffer>& getIndexBuffer() const;
	std::uint32_t getAttributeMask() const { return AttributeMask; }
	std::uint16_t getDiffuseColorId() const { return DiffuseColorId; }

	//! The shared billboard buffers of a driver (null before its first billboard node).
	static const boost::intrusive_ptr<video::IBuffer>& getBillboardIndexBuffer();
	static std::int32_t getBillboardMaxParticles();
	//! Drops the shared billboard buffers when they were made for that driver (before it goes).
	static void releaseBillboardBuffers(const video::IVideoDriver* driver);

private:
	void copyRecord();
	//! The material's colour track (its "Diffuse Color" parameter's, else its diffuse colour's)
	//! and its texture-transform track.
	void bindTracks(const video::CMaterial& material);
	void buildBillboardBuffers(video::IVideoDriver* driver);

	ps::IParticleSystem* System = nullptr;
	boost::intrusive_ptr<scene::CMeshBuffer> ParticleMesh;
	ps::SRenderData ParticleTemplate;
	boost::intrusive_ptr<video::IBuffer> MeshIndexBuffer;
	bool Billboard = false;
	bool Started = false;
	video::IVideoDriver* Driver = nullptr;
	std::uint32_t AttributeMask = 0;
	std::uint32_t Time = 0;
	core::CMatrix4<float>* ViewMatrix = nullptr;
	core::aabbox3d<float>* Box = nullptr;
	mutable core::aabbox3d<float> RelativeBox;
	SEmitter* Emitter;
	const res::vector<const res::String>* ForceReferences;
	CRootSceneNode* Root;
	std::vector<boost::intrusive_ptr<video::CMaterial>> Materials;
	std::uint16_t DiffuseColorId = 0xFFFF;
	std::int32_t MaxParticles = 0;
};

} // namespace collada
} // namespace lumora

#endif
