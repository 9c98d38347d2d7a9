#ifndef LUMORA_COLLADA_CFORCESCENENODE_H
#define LUMORA_COLLADA_CFORCESCENENODE_H

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "lumora/collada/IObject.h"
#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace ps
{
class IParticleContext;
}
namespace collada
{
struct SForce;

namespace particle_system
{

//! The base of the nodes that turn a container's force record into a parameter block (a pointer to
//! the node's absolute transformation, then the kind's values) and hand forces reading that block
//! to particle systems. Draws nothing; one box of ±1 shared by every force node.
class CForceSceneNode : public scene::ISceneNode, public collada::IObject
{
public:
	static constexpr std::uint32_t TypeCode = 0x66656164;

	//! Adds one force of this node's kind to the system; each call adds one more. The force holds
	//! a reference on this node, so the block it reads stays valid while the system has it.
	virtual void attachToParticleSystem(ps::IParticleContext* system) = 0;

	void render(void*) override {}
	const core::aabbox3d<float>& getBoundingBox() const override;
	std::uint32_t getType() const override { return TypeCode; }
	const SForce* getRecord() const { return Record; }

protected:
	using SFloatValue = std::pair<const char*, float>;
	using SFloatAttribute = std::pair<const char*, float*>;

	//! Id -1, at the origin, unrotated, scale 1.
	CForceSceneNode(const CColladaDatabase& database, SForce* force);

	//! The record's first count values, or null with a log line when they do not lie inside a
	//! container (the record gives no count, so only that can be checked).
	const float* recordValues(std::uint32_t count) const;
	//! The base node's attributes, then each named float.
	void serializeFloats(io::IAttributes* out, io::SAttributeReadWriteOptions* options,
						 std::initializer_list<SFloatValue> floats) const;
	//! The base node's attributes, then each named float present as a float.
	void deserializeFloats(io::IAttributes* in, io::SAttributeReadWriteOptions* options,
						   std::initializer_list<SFloatAttribute> floats);

	SForce* Record;
};

} // namespace particle_system
} // namespace collada
} // namespace lumora

#endif
