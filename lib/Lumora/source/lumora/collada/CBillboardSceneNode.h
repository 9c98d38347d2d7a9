#ifndef LUMORA_COLLADA_CBILLBOARDSCENENODE_H
#define LUMORA_COLLADA_CBILLBOARDSCENENODE_H

#include "lumora/collada/CSceneNode.h"

namespace lumora
{
namespace collada
{

//! A collada node whose absolute transformation turns towards the active camera each time it is
//! updated, as its billboard record asks: only about its upright axis B (orientation kind 2) or
//! freely, facing the camera's viewing plane (facing kind 2) or the camera's position. Without
//! a parent it turns as under an identity parent; without an active camera it is placed as an
//! ordinary node; without a scene manager its absolute transformation is left as it was.
class CBillboardSceneNode : public CSceneNode
{
public:
	CBillboardSceneNode(const CColladaDatabase& database, SNode* node);

	void updateAbsolutePosition(bool updateChildren) override;
};

} // namespace collada
} // namespace lumora

#endif
