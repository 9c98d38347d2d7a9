#ifndef LUMORA_COLLADA_CROOTSCENENODE_H
#define LUMORA_COLLADA_CROOTSCENENODE_H

#include <vector>

#include "lumora/collada/CSceneNode.h"

namespace lumora
{
namespace collada
{
class CLightSceneNode;

//! The top node of every scene built from a container and the scene's registry: the lights built
//! inside it (found by id), and the post-load step that runs once the whole tree exists. The
//! lists keep plain pointers: the nodes live in the tree. Culling is off.
class CRootSceneNode : public CSceneNode
{
public:
	explicit CRootSceneNode(const CColladaDatabase& database);
	~CRootSceneNode() override;

	//! The container's registered name, or null without a file.
	const char* getUID() const override;
	std::uint32_t getType() const override { return ESNT_COLLADA_ROOT; }

	void addLight(CLightSceneNode* light) { Lights.push_back(light); }
	//! The first light whose unique id is the name (compared exactly), or null.
	CLightSceneNode* getLight(const char* name) const;

	//! The whole tree's absolute positions, then the box of what is below into the root's own.
	void onPostLoad();
	//! The light references of material parameters, once the tree exists (none are kept yet).
	void resolveURLs();
	bool isPostLoaded() const { return PostLoaded; }

	//! Mode 1 (the default) animates here; any other mode only updates the absolute position and
	//! leaves the animation to registration.
	void onAnimate(std::uint32_t timeMs) override;
	//! In mode 0 the deferred animation, unless the scene manager culls the root's box.
	bool onRegisterSceneNode() override;
	void setAnimationMode(std::uint32_t mode) { AnimationMode = mode; }
	std::uint32_t getAnimationMode() const { return AnimationMode; }

private:
	std::vector<CLightSceneNode*> Lights;
	bool PostLoaded = false;
	std::uint32_t AnimationMode = 1;
	std::uint32_t LastAnimationTime = 0;
};

} // namespace collada
} // namespace lumora

#endif
