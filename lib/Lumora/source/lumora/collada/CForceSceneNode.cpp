/*
 * Holds what the force nodes share: access to the record's values, and reading and writing of
 * named floats. A derived node fetches its values through recordValues and passes its own name
 * lists to the two float helpers, which handle the base attributes first.
 */
#include "lumora/collada/CForceSceneNode.h"

#include "lumora/collada/SColladaGeometry.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Printer.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace particle_system
{

CForceSceneNode::CForceSceneNode(const CColladaDatabase& database, SForce* force)
	: scene::ISceneNode(-1),
	  collada::IObject(database, force != nullptr ? res::File::string(force->Id) : nullptr), Record(force)
{
}

const core::aabbox3d<float>& CForceSceneNode::getBoundingBox() const
{
	static const core::aabbox3d<float> box(-1, -1, -1, 1, 1, 1);
	return box;
}

const float* CForceSceneNode::recordValues(std::uint32_t count) const
{
	// A null record takes the same path as values outside the container: a warning and a null
	// result. Otherwise the pointer leads into the record's own data, so it is not the caller's to
	// free.
	const float* values = Record != nullptr ? res::File::record(Record->Values, count) : nullptr;
	if (values == nullptr)
		os::Printer::logf(ELL_WARNING, "Force \"%s\" has no %u values inside its container; they stay 0", Id, count);
	return values;
}

void CForceSceneNode::serializeFloats(io::IAttributes* out, io::SAttributeReadWriteOptions* options,
									  std::initializer_list<SFloatValue> floats) const
{
	if (out == nullptr)
		return;
	scene::ISceneNode::serializeAttributes(out, options);
	for (const auto& [name, value] : floats)
		out->addFloat(name, value);
}

void CForceSceneNode::deserializeFloats(io::IAttributes* in, io::SAttributeReadWriteOptions* options,
										std::initializer_list<SFloatAttribute> floats)
{
	if (in == nullptr)
		return;
	scene::ISceneNode::deserializeAttributes(in, options);
	// An attribute that is missing or stored as another type, such as an integer, leaves its float
	// unchanged.
	for (const auto& [name, value] : floats)
		if (in->getAttributeType(name) == io::EAT_FLOAT)
			*value = in->getFloat(name);
}

} // namespace particle_system
} // namespace collada
} // namespace lumora
