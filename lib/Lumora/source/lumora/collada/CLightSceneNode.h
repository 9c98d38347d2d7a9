#ifndef LUMORA_COLLADA_CLIGHTSCENENODE_H
#define LUMORA_COLLADA_CLIGHTSCENENODE_H

#include "lumora/collada/IObject.h"
#include "lumora/scene/CLightSceneNode.h"

namespace lumora
{
namespace collada
{
struct SLight;

//! The light node of a light record: the record's colour scaled by its intensity, its type, and
//! for point and spot lights its attenuation (and cone); a type outside 0-3 keeps the defaults
//! but for the specular colour. Its unique id is the record's id.
class CLightSceneNode : public scene::CLightSceneNode, public collada::IObject
{
public:
	CLightSceneNode(const CColladaDatabase& database, SLight* light);

	const char* getUID() const override;
	SLight* getLightRecord() const { return Record; }

private:
	SLight* Record;
};

} // namespace collada
} // namespace lumora

#endif
