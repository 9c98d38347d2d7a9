#ifndef LUMORA_COLLADA_CCAMERASCENENODE_H
#define LUMORA_COLLADA_CCAMERASCENENODE_H

#include "lumora/collada/IObject.h"
#include "lumora/scene/CCameraSceneNode.h"

namespace lumora
{
namespace collada
{
struct SCamera;

//! The camera of a camera record: perspective from the record's horizontal field of view and
//! aspect ratio, or orthographic from its x magnification, with the record's clip distances and
//! the document's up axis. It looks at its target node when the scene bound one, else 100 units
//! down its own local -z axis. A record value that would give no finite projection (an aspect,
//! field of view or magnification not above 0, a far distance not beyond the near one) is
//! logged and the camera keeps its default for it. Its unique id is the record's id.
class CCameraSceneNode : public scene::CCameraSceneNode, public collada::IObject
{
public:
	CCameraSceneNode(const CColladaDatabase& database, SCamera* camera);
	~CCameraSceneNode() override;

	//! Aims at the target node (or down local -z), then registers as a camera; true.
	bool onRegisterSceneNode() override;
	const char* getUID() const override { return Id; }
	std::uint32_t getType() const override { return scene::ESNT_COLLADA_CAMERA; }
	scene::ISceneNode* getTargetNode() const override { return TargetNode; }
	//! Holds the node (null unbinds), releasing the previous one.
	void setTargetNode(scene::ISceneNode* node);
	SCamera* getCameraRecord() const { return Record; }

private:
	void applyRecord(const SCamera& camera);

	scene::ISceneNode* TargetNode = nullptr;
	SCamera* Record;
};

} // namespace collada
} // namespace lumora

#endif
