/*
 * Turns a stored material record into a live material: each parameter record is matched by name
 * against the renderer and its values are copied in, and what matches no parameter may still
 * select a technique.
 */
#include "lumora/collada/MaterialFromRecord.h"

#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/EffectParameterValues.h"
#include "lumora/collada/SColladaResources.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{

namespace
{
// The technique name a "technique" record holds: its first string.
const char* techniqueNameOf(const SValueRecord& record)
{
	if (record.Code != EEVC_TECHNIQUE || record.Values == nullptr || record.Count == 0)
		return nullptr;
	return res::File::string(*static_cast<const res::String*>(record.Values));
}
} // namespace

boost::intrusive_ptr<video::CMaterial> createMaterial(const boost::intrusive_ptr<video::CMaterialRenderer>& renderer,
													  const SMaterial* material, CRootSceneNode* root)
{
	if (!renderer || material == nullptr)
		return nullptr;
	const char* name = res::File::string(material->Id);
	boost::intrusive_ptr<video::CMaterial> result = video::CMaterial::allocate(renderer, name, 0);
	// An unreadable parameter table is not a failure: the material comes back without any of the
	// record's values.
	const SMaterialParameter* parameters = res::File::table(material->Parameters);
	if (!result || parameters == nullptr)
		return result;
	for (std::int32_t i = 0; i < material->Parameters.Count; ++i)
	{
		const SValueRecord record = SValueRecord::of(parameters[i]);
		const std::uint16_t id = record.Name != nullptr ? renderer->getParameterID(record.Name) : 0xFFFF;
		// The parameter lookup goes first, so a technique record whose name is also a parameter
		// sets that parameter instead.
		if (id != 0xFFFF)
		{
			setValues(*result, name, id, record, root);
			continue;
		}
		const char* technique = techniqueNameOf(record);
		const std::uint8_t techniqueId = technique != nullptr ? renderer->getTechniqueID(technique) : 0xFF;
		// Unknown technique names are passed over; of several known ones the last wins.
		if (techniqueId != 0xFF)
			result->setTechnique(techniqueId);
	}
	return result;
}

} // namespace collada
} // namespace lumora
