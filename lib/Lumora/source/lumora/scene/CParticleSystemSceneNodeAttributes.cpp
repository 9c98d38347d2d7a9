// The node's save and restore as scene-file attributes.
#include "lumora/scene/CParticleSystemSceneNode.h"

namespace lumora
{
namespace scene
{

void CParticleSystemSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	ISceneNode::serializeAttributes(out, options);
}

void CParticleSystemSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	ISceneNode::deserializeAttributes(in, options);
}

} // namespace scene
} // namespace lumora
