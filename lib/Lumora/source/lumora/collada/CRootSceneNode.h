#ifndef LUMORA_COLLADA_CROOTSCENENODE_H
#define LUMORA_COLLADA_CROOTSCENENODE_H

#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/collada/CSceneNode.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"

namespace lumora
{
namespace collada
{
class CCameraSceneNode;
class CLightSceneNode;
class CMorphingMesh;
class CParticleSystemSceneNode;
class CSkinnedMesh;
struct SMaterial;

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

	//! The materials built for this scene, in the order they were built.
	std::uint32_t getMaterialCount() const override { return static_cast<std::uint32_t>(Materials.size()); }
	//! Material i of the list (null past the end).
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override;
	//! The material built for the record of that name (compared exactly), or null.
	boost::intrusive_ptr<video::CMaterial> hasMaterial(const char* name) const;
	//! Builds the record's material through the database (and so the factory) and keeps it; null
	//! when nothing was built.
	boost::intrusive_ptr<video::CMaterial> addMaterial(SMaterial* record, video::IVideoDriver* driver);
	//! The material kept for a record of that name; without one, and given a driver, it is built
	//! now: so each material record is built once per scene.
	boost::intrusive_ptr<video::CMaterial> getMaterial(SMaterial* record, video::IVideoDriver* driver);
	//! The same by name, looking a missing one up in the container's material library.
	boost::intrusive_ptr<video::CMaterial> getMaterial(const char* name, video::IVideoDriver* driver);

	void addLight(CLightSceneNode* light) { Lights.push_back(light); }
	//! The first light whose unique id is the name (compared exactly), or null.
	CLightSceneNode* getLight(const char* name) const;
	void addCamera(CCameraSceneNode* camera) { Cameras.push_back(camera); }
	const std::vector<CCameraSceneNode*>& getCameras() const { return Cameras; }

	//! Before post-load the skin waits (held) for its joints; afterwards it is attached at once.
	void attachSkin(CSkinnedMesh* skin);
	std::size_t getPendingSkinCount() const { return PendingSkins.size(); }
	//! The morphing meshes of the scene; a morphing mesh removes itself when it goes.
	void addMorphingMesh(CMorphingMesh* mesh) { MorphingMeshes.push_back(mesh); }
	//! The particle nodes of the scene (not held; a node removes itself when it goes).
	void addParticleSystem(CParticleSystemSceneNode* node) { ParticleSystems.push_back(node); }
	void removeParticleSystem(CParticleSystemSceneNode* node);
	//! The first particle node whose UID is the name, compared without regard to case, or null.
	CParticleSystemSceneNode* getParticleSystem(const char* uid) const;
	const std::vector<CParticleSystemSceneNode*>& getParticleSystems() const { return ParticleSystems; }
	void removeMorphingMesh(CMorphingMesh* mesh);
	//! The first morphing mesh of that id (compared exactly), or null.
	CMorphingMesh* getMorphingMesh(const char* name) const;

	//! Attaches the pending skins to their joints, the particle nodes to their forces, binds each camera's target node, then the whole
	//! tree's absolute positions, then the box of what is below into the root's own.
	void onPostLoad();
	//! Light parameter element (id, index) of the owner names a light by URL: set once the tree
	//! exists. The owner is held until then.
	void addURLToResolve(video::CMaterialRenderer* renderer, std::uint16_t id, std::uint32_t index, const char* url);
	void addURLToResolve(video::CMaterial* material, std::uint16_t id, std::uint32_t index, const char* url);
	//! Sets each registered light parameter to the light "#id" names in this scene; the others are
	//! logged as unresolved.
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
	//! Each camera's target: the node under the root whose unique id its record names after "#".
	void bindCameraTargets();

	struct SURLToResolve
	{
		boost::intrusive_ptr<video::CMaterial> Material;         // one of the two owners
		boost::intrusive_ptr<video::CMaterialRenderer> Renderer;
		const char* URL;
		std::uint16_t Id;
		std::uint32_t Index;
	};

	struct SBuiltMaterial
	{
		// The record's name, copied: a record of another container may go before the root does.
		core::stringc Name;
		boost::intrusive_ptr<video::CMaterial> Material;
	};

	std::vector<SBuiltMaterial> Materials;
	std::vector<CLightSceneNode*> Lights;
	// Held until attached, so that a skin its builder dropped cannot be attached after it went.
	std::vector<boost::intrusive_ptr<IMesh>> PendingSkins;
	std::vector<CMorphingMesh*> MorphingMeshes;
	std::vector<CParticleSystemSceneNode*> ParticleSystems;
	std::vector<CCameraSceneNode*> Cameras;
	std::vector<SURLToResolve> URLsToResolve;
	bool PostLoaded = false;
	std::uint32_t AnimationMode = 1;
	std::uint32_t LastAnimationTime = 0;
};

} // namespace collada
} // namespace lumora

#endif
