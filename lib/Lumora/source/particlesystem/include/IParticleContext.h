#ifndef LUMORA_PS_IPARTICLECONTEXT_H
#define LUMORA_PS_IPARTICLECONTEXT_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/SAllocator.h"
#include "lumora/core/vector3d.h"
#include "particlesystem/include/PSParameterType.h"
#include "particlesystem/include/SParticle.h"
#include "particlesystem/include/SRenderData.h"

namespace lumora
{
namespace ps
{
class IColorTrackEvaluator;
class PForce;
class PSRandom;

//! The shared virtual base of every model of a particle system: the particles, the time step and
//! the table of named parameters, and every model's operations as virtual functions so models can
//! call each other. Each operation is implemented by exactly one model of the composed system
//! (PSManager). Ranges [first, last) are contiguous particles of `Particles`. Main thread only.
class IParticleContext
{
public:
	using ParticleArray = std::vector<SParticle, core::SAllocator<SParticle>>;

	//! A named parameter: the address its owner registered, what it holds, and whether it may be written.
	struct SParameter
	{
		void* Storage = nullptr;
		E_PS_PARAMETER_TYPE Type = EPSPT_NONE;
		bool ReadOnly = false;
	};
	using ParameterMap = std::map<std::uint32_t, SParameter, std::less<std::uint32_t>,
	                              core::SAllocator<std::pair<const std::uint32_t, SParameter>>>;

	//! Registers "AnimationDatabase"; flags false, fixed vectors (0.5, 0, 0) and (0, 0.5, 0).
	IParticleContext();
	virtual ~IParticleContext();

	IParticleContext(const IParticleContext&) = delete;
	IParticleContext& operator=(const IParticleContext&) = delete;

	// --- render data ----------------------------------------------------------------------------
	//! The output streams and range, baked first when the id differs from the last bake's.
	virtual const SRenderData& getRenderData(std::int32_t bakeId) = 0;
	virtual const boost::intrusive_ptr<video::CVertexStreams>& getVertexStreams() const = 0;
	//! Bytes a render buffer needs for the maximum number of particles.
	virtual std::int32_t getRenderBufferSizeNeeded() const = 0;
	//! Bakes into the caller's memory from now on; null memory is ignored.
	virtual void setRenderBuffer(void* memory, std::int32_t size) = 0;

	// --- system ---------------------------------------------------------------------------------
	//! The emission generator: every random value except the wind's turbulence.
	virtual PSRandom& getRandom() = 0;
	//! The wind's turbulence generator, seeded and reset with the system.
	virtual PSRandom& getTurbulenceRandom() = 0;
	//! The owning node's absolute transformation; null until the node sets it.
	virtual const core::CMatrix4<float>* getTransform() const = 0;

	// --- colour ---------------------------------------------------------------------------------
	virtual bool hasColorTrack() const = 0;
	//! The evaluator of the colour track (not owned; null evaluates nothing).
	virtual void setColorTrackEvaluator(IColorTrackEvaluator* evaluator) = 0;

	// --- generation -----------------------------------------------------------------------------
	virtual void resetGeneration() = 0;
	//! Appends the particles born in this step; the first of them, or the end of the array.
	virtual SParticle* generate() = 0;

	// --- per-particle models, each reset, initialise (new particles) and update (all) -----------
	virtual void resetSize() = 0;
	virtual void initSize(SParticle* first, SParticle* last) = 0;
	virtual void updateSize(SParticle* first, SParticle* last) = 0;
	virtual void resetColor() = 0;
	virtual void initColor(SParticle* first, SParticle* last) = 0;
	virtual void updateColor(SParticle* first, SParticle* last) = 0;
	virtual void resetEmitter() = 0;
	virtual void initPosition(SParticle* first, SParticle* last) = 0;
	virtual void resetMotion() = 0;
	virtual void initMotion(SParticle* first, SParticle* last) = 0;
	virtual void updateMotion(SParticle* first, SParticle* last) = 0;

	// --- forces ---------------------------------------------------------------------------------
	//! Takes ownership; the new number of forces.
	virtual std::int32_t addForce(PForce* force) = 0;
	//! Deletes the first force of the same owner key.
	virtual void removeForce(const PForce& force) = 0;
	//! Deletes the force at 1 <= position < count; other positions do nothing.
	virtual void removeForceAt(std::int32_t position) = 0;
	virtual void sortForces() = 0;
	virtual void initForces(SParticle* first, SParticle* last) = 0;
	virtual void applyForces(SParticle* first, SParticle* last) = 0;
	virtual std::int32_t getForceCount() const = 0;

	virtual void resetSpin() = 0;
	virtual void initSpin(SParticle* first, SParticle* last) = 0;
	virtual void updateSpin(SParticle* first, SParticle* last) = 0;
	virtual void resetLife() = 0;
	virtual void initLife(SParticle* first, SParticle* last) = 0;
	virtual void updateLife(SParticle* first, SParticle* last) = 0;

	virtual void prepareRenderData() = 0;
	virtual void initRenderData(SParticle* first, SParticle* last) = 0;
	virtual void updateRenderData(SParticle* first, SParticle* last) = 0;

	// --- named parameters -----------------------------------------------------------------------
	//! Writes through the storage registered under the name (references: takes the new one, drops
	//! the old). A name nobody registered only gains an empty entry; false then, and false with a
	//! log line for a read-only parameter or one of another type.
	template <class T>
	bool setParameter(const char* name, const T& value)
	{
		return writeParameter(name, SPSParameterTraits<T>::Type, &value);
	}
	//! The storage of a registered parameter of that type; null otherwise.
	template <class T>
	T* getParameter(const char* name)
	{
		return static_cast<T*>(findStorage(name, SPSParameterTraits<T>::Type));
	}
	//! The entry of a key, added empty when absent (how the animation binding finds a target).
	SParameter& getParameterEntry(std::uint32_t key);
	const ParameterMap& getParameters() const { return Parameters; }

	SParticle* begin() { return Particles.data(); }
	SParticle* end() { return Particles.data() + Particles.size(); }

	bool fixedRight = false;    // billboard right axis along the fixed-right vector
	bool fixedUp = false;       // billboard up axis along the fixed-up vector
	core::vector3d<float> FixedRightVector{0.5f, 0, 0};
	core::vector3d<float> FixedUpVector{0, 0.5f, 0};
	bool alignToVelocity = false; // billboard up axis along the particle velocity
	ParticleArray Particles;      // after each update sorted farthest from the viewer first
	ParameterMap Parameters;
	float Time = 0;               // absolute time of the last update, seconds
	float PreviousTime = 0;       // time of the update before
	float deltaTime = 0;          // Time - PreviousTime
	const void* AnimationDatabase = nullptr; // the animation data colour tracks are evaluated against

protected:
	//! Registers a member under a name (done by each model's constructor).
	void registerParameter(const char* name, E_PS_PARAMETER_TYPE type, void* storage, bool readOnly = false);

private:
	bool writeParameter(const char* name, E_PS_PARAMETER_TYPE type, const void* value);
	void* findStorage(const char* name, E_PS_PARAMETER_TYPE type) const;
};

} // namespace ps
} // namespace lumora

#endif
