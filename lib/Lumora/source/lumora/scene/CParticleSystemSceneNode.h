#ifndef LUMORA_SCENE_CPARTICLESYSTEMSCENENODE_H
#define LUMORA_SCENE_CPARTICLESYSTEMSCENENODE_H

#include <cstdint>
#include <vector>

#include "lumora/scene/IParticleSystemSceneNode.h"
#include "lumora/scene/SParticle.h"

namespace lumora
{
namespace scene
{

//! The classic particle node. Each tick of the engine timer it takes the emitter's new particles
//! (up to kMaxParticles in all), lets every affector change them, moves them by their velocity,
//! removes the expired ones in one stable pass and rebuilds its node-space box, widened by half the
//! larger particle dimension. It registers while it holds particles and draws nothing.
class CParticleSystemSceneNode : public IParticleSystemSceneNode
{
public:
	//! The most particles the node holds.
	static constexpr std::uint32_t kMaxParticles = 16250;

	//! withDefaultEmitter is ignored: the node starts without an emitter. rotation in radians.
	CParticleSystemSceneNode(bool withDefaultEmitter, std::int32_t id,
							 const core::vector3d<float>& position = core::vector3d<float>(0, 0, 0),
							 const core::vector3d<float>& rotation = core::vector3d<float>(0, 0, 0),
							 const core::vector3d<float>& scale = core::vector3d<float>(1, 1, 1));
	~CParticleSystemSceneNode() override;

	//! The node's base attributes, then its own, its emitter's block and one block per affector.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! Reads what serializeAttributes writes; a bag without "Emitter" leaves emitter and affectors alone.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	//! Registers in the automatic pass with the material slot while particles live; always true.
	bool onRegisterSceneNode() override;
	//! The base step, then doParticleSystem with the engine timer's time unless it is stopped.
	void onAnimate(std::uint32_t timeMs) override;
	//! Draws nothing.
	void render(void* renderData) override {}
	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	std::uint32_t getMaterialCount() const override { return 1; }
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override { return Material; }
	std::uint32_t getType() const override { return ESNT_PARTICLE_SYSTEM; }
	//! A node with the same settings, an emitter and affectors of its own, and no particles.
	ISceneNode* clone() override;

	//! A dimension that is not a number keeps the size as it was (with a log line).
	void setParticleSize(const core::dimension2d<float>& size) override;
	void setParticlesAreGlobal(bool global) override { ParticlesAreGlobal = global; }
	IParticleEmitter* getEmitter() const override { return Emitter; }
	void setEmitter(IParticleEmitter* emitter) override;
	void addAffector(IParticleAffector* affector) override;
	void removeAllAffectors() override;

	IParticleAnimatedMeshSceneNodeEmitter* createAnimatedMeshSceneNodeEmitter(
		IAnimatedMeshSceneNode* node, bool useNormalDirection, const core::vector3d<float>& direction,
		float normalDirectionModifier, std::int32_t meshBufferIndex, bool everyMeshVertex,
		std::uint32_t minParticlesPerSecond, std::uint32_t maxParticlesPerSecond, const video::SColor& minStartColor,
		const video::SColor& maxStartColor, std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax,
		std::int32_t maxAngleDegrees) override;
	IParticleBoxEmitter* createBoxEmitter(const core::aabbox3d<float>& box, const core::vector3d<float>& direction,
										  std::uint32_t minParticlesPerSecond, std::uint32_t maxParticlesPerSecond,
										  const video::SColor& minStartColor, const video::SColor& maxStartColor,
										  std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax,
										  std::int32_t maxAngleDegrees) override;
	IParticleCylinderEmitter* createCylinderEmitter(const core::vector3d<float>& center, float radius,
													const core::vector3d<float>& normal, float length, bool outlineOnly,
													const core::vector3d<float>& direction,
													std::uint32_t minParticlesPerSecond,
													std::uint32_t maxParticlesPerSecond,
													const video::SColor& minStartColor,
													const video::SColor& maxStartColor, std::uint32_t lifeTimeMin,
													std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees) override;
	IParticleMeshEmitter* createMeshEmitter(const IMesh* mesh, bool useNormalDirection,
											const core::vector3d<float>& direction, float normalDirectionModifier,
											std::int32_t meshBufferIndex, bool everyMeshVertex,
											std::uint32_t minParticlesPerSecond, std::uint32_t maxParticlesPerSecond,
											const video::SColor& minStartColor, const video::SColor& maxStartColor,
											std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax,
											std::int32_t maxAngleDegrees) override;
	IParticleEmitter* createPointEmitter(const core::vector3d<float>& direction, std::uint32_t minParticlesPerSecond,
										 std::uint32_t maxParticlesPerSecond, const video::SColor& minStartColor,
										 const video::SColor& maxStartColor, std::uint32_t lifeTimeMin,
										 std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees) override;
	IParticleRingEmitter* createRingEmitter(const core::vector3d<float>& center, float radius, float ringThickness,
											const core::vector3d<float>& direction,
											std::uint32_t minParticlesPerSecond, std::uint32_t maxParticlesPerSecond,
											const video::SColor& minStartColor, const video::SColor& maxStartColor,
											std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax,
											std::int32_t maxAngleDegrees) override;
	IParticleSphereEmitter* createSphereEmitter(const core::vector3d<float>& center, float radius,
												const core::vector3d<float>& direction,
												std::uint32_t minParticlesPerSecond,
												std::uint32_t maxParticlesPerSecond,
												const video::SColor& minStartColor,
												const video::SColor& maxStartColor, std::uint32_t lifeTimeMin,
												std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees) override;

	IParticleAttractionAffector* createAttractionAffector(const core::vector3d<float>& point, float speed,
														  bool attract, bool affectX, bool affectY,
														  bool affectZ) override;
	IParticleFadeOutAffector* createFadeOutParticleAffector(const video::SColor& targetColor,
															std::uint32_t timeNeededToFadeOut) override;
	IParticleGravityAffector* createGravityAffector(const core::vector3d<float>& gravity,
													std::uint32_t timeForceLost) override;
	IParticleRotationAffector* createRotationAffector(const core::vector3d<float>& speed,
													  const core::vector3d<float>& pivotPoint) override;
	IParticleSizeAffector* createSizeAffector(float targetSize, float variation, std::uint32_t growForTime,
											  std::uint32_t fadeForTime) override;
	IParticleSpinAffector* createSpinAffector(std::uint32_t spinTime, float variation) override;

	std::uint32_t getParticleCount() const override { return static_cast<std::uint32_t>(Particles.size()); }
	void setBillboardType(E_PARTICLE_BILLBOARD_TYPE type) override { BillboardType = type; }
	void setTransparency(float transparency) override { Transparency = transparency; }
	boost::intrusive_ptr<video::CMaterial>& getMaterialSlot(std::uint32_t index) override { return Material; }

	//! One step at timer value now (ms): records the time on the first call, else emits, affects,
	//! moves, removes the dead and rebuilds the box.
	void doParticleSystem(std::uint32_t now);

	const core::dimension2d<float>& getParticleSize() const { return ParticleSize; }
	bool getParticlesAreGlobal() const { return ParticlesAreGlobal; }
	const std::vector<IParticleAffector*>& getAffectors() const { return Affectors; }
	const std::vector<SParticle>& getParticles() const { return Particles; }
	E_PARTICLE_BILLBOARD_TYPE getBillboardType() const { return BillboardType; }
	float getTransparency() const { return Transparency; }
	//! The timer value of the previous step; 0 before the first.
	std::uint32_t getLastEmitTime() const { return LastEmitTime; }

private:
	//! A new emitter of the same kind with the same settings, one reference; null for none.
	IParticleEmitter* copyEmitter(IParticleEmitter* emitter);
	//! A new affector of the same kind with the same settings, one reference; null for an unknown kind.
	IParticleAffector* copyAffector(IParticleAffector* affector);

	std::vector<IParticleAffector*> Affectors;
	IParticleEmitter* Emitter = nullptr;
	std::vector<SParticle> Particles;
	core::dimension2d<float> ParticleSize{5.0f, 5.0f};
	std::uint32_t LastEmitTime = 0;
	core::aabbox3d<float> Box;
	boost::intrusive_ptr<video::CMaterial> Material;
	E_PARTICLE_BILLBOARD_TYPE BillboardType = EPBT_POINT;
	bool ParticlesAreGlobal = true;
	float Transparency = 1.0f;
};

} // namespace scene
} // namespace lumora

#endif
