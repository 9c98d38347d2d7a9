#ifndef LUMORA_SCENE_CSCENEMANAGERROOTNODE_H
#define LUMORA_SCENE_CSCENEMANAGERROOTNODE_H

#include "lumora/scene/CEmptySceneNode.h"

namespace lumora
{
namespace scene
{

//! The top of a scene manager's tree (id -1). Its attributes are the manager's.
class CSceneManagerRootNode : public CEmptySceneNode
{
public:
	explicit CSceneManagerRootNode(std::int32_t id = -1) : CEmptySceneNode(id) {}

	std::uint32_t getType() const override { return ESNT_SCENE_MANAGER; }
	//! The scene manager's attributes; nothing without a manager.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
	//! A root node with this node's members and a copy of its subtree, so a manager can take it
	//! as its root.
	CSceneManagerRootNode* clone() override;

protected:
	bool animatesAsBase() const override { return typeid(*this) == typeid(CSceneManagerRootNode); }
};

} // namespace scene
} // namespace lumora

#endif
