#ifndef LUMORA_COLLADA_MATERIALFROMRECORD_H
#define LUMORA_COLLADA_MATERIALFROMRECORD_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"

namespace lumora
{
namespace collada
{
struct SMaterial;
class CRootSceneNode;

//! A new material of the renderer named after the record, with the record's parameter values;
//! a "technique" record naming no parameter picks the technique of that name. Null without a
//! renderer or record. Light values are registered with the root.
boost::intrusive_ptr<video::CMaterial> createMaterial(const boost::intrusive_ptr<video::CMaterialRenderer>& renderer,
													  const SMaterial* material, CRootSceneNode* root = nullptr);

} // namespace collada
} // namespace lumora

#endif
