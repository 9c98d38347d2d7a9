#ifndef LUMORA_COLLADA_CCOLLADADATABASE_H
#define LUMORA_COLLADA_CCOLLADADATABASE_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/collada/CColladaFactory.h"
#include "lumora/collada/SColladaScene.h"

namespace lumora
{
namespace io
{
class IReadFile;
}

namespace collada
{
class CResFile;
namespace animation_track
{
class IAnimationTrack;
}

//! The one way into a loaded container: a light handle holding a counted reference to its
//! CResFile (none when loading failed, or for a file whose count is 0) and naming the factory that
//! builds live objects. Lookups read the container's records in place and never follow a count or
//! pointer that leaves the container: such a record reads as absent. Main thread only.
class CColladaDatabase
{
public:
	//! Kinds of find(): one bit per table, searched in this order.
	enum E_KIND : unsigned int
	{
		EK_ANIMATION = 1,
		EK_ANIMATION_CLIP = 2,
		EK_IMAGE = 4,
		EK_EFFECT = 8,
		EK_MATERIAL = 16,
		EK_GEOMETRY = 32,
		EK_CONTROLLER = 64,
		EK_VISUAL_SCENE = 128,
		EK_ALL = 255
	};

	//! Loads (or shares) the container by name through the resource-file manager.
	CColladaDatabase(const char* fileName, CColladaFactory* factory);
	CColladaDatabase(io::IReadFile* file, CColladaFactory* factory);
	//! A handle on a file already loaded (a reference is taken unless its count is 0).
	CColladaDatabase(CResFile* file, CColladaFactory* factory);
	CColladaDatabase(const CColladaDatabase& other);
	CColladaDatabase& operator=(const CColladaDatabase& other);
	//! Drops the reference; with the manager's auto-unload flag set, the last handle (only the
	//! registry still holding the file) unloads the container.
	~CColladaDatabase();

	CResFile* getResFile() const { return File; }
	CColladaFactory* getFactory() const { return Factory; }
	//! The root record, or null without a loaded file.
	SCollada* getRoot() const;
	//! The root's version string, or null.
	const char* getVersion() const;

	// --- lookups -------------------------------------------------------------------------------
	//! Record index of its table; null outside the table.
	SAnimation* getAnimation(int index) const;
	SAnimationClip* getAnimationClip(int index) const;
	SGeometry* getGeometry(int index) const;
	SController* getController(int index) const;
	SEmitter* getEmitter(int index) const;
	//! The root's animation-clip library, or null.
	res::vector<SAnimationClip>* getAnimationClipLibrary() const;
	//! The first segment with start <= time < end; the last one when none holds the time; null
	//! without segments.
	const SAnimationSegment* getAnimationSegment(int time) const;
	//! Pre-order search of the first visual scene's node trees; null without a visual scene.
	SNode* getNode(const char* id) const;
	//! The same search below one node (the node itself first).
	SNode* getNode(const char* id, SNode& node) const;
	SMaterial* getMaterial(const char* id) const;
	SEffect* getEffect(const char* id) const;
	SGeometry* getGeometry(const char* id) const;
	SController* getController(const char* id) const;
	SVisualScene* getVisualScene(const char* id) const;
	//! The first record with the id in the tables whose bits are set in kinds, in bit order; kinds
	//! becomes that table's bit. Null (kinds unchanged) when none has it.
	void* find(const char* id, unsigned int& kinds) const;
	//! Pushes the instance material on the root's list of materials with a cached map.
	void linkInstanceMaterial(SInstanceMaterial* instanceMaterial) const;

	// --- animation binding ---------------------------------------------------------------------
	//! The shared track object that evaluates the animation, or null when none fits it.
	static animation_track::IAnimationTrack* getAnimationTrackEx(const SAnimation* animation);
	//! The first animation whose first channel drives the target as the type says (position and
	//! rotation forms match each other, 256 any texture transform), with that sub-target byte
	//! where the type is not one of those groups.
	SAnimation* getAnimation(const char* targetId, SChannel::Type type, unsigned char sub) const;
	//! The first animation whose first channel has exactly the type, the sub-target name (case
	//! ignored) and the target id.
	SAnimation* getAnimation(const char* targetId, SChannel::Type type, const char* subName) const;
	SAnimation* getBlendableAnimation(const SChannel* channel) const;
	//! 1 with out pointing at the target's rest value in the records, else 0 with out null.
	int getDefaultValue(const char* targetId, SChannel::Type type, void** out, void* sub) const;
	int getDefaultValue(const SChannel* channel, void** out) const;

	// --- construction: new nodes carry one reference for the caller ----------------------------
	//! A root holding the visual scenes of the scene list, post-loaded and its URLs resolved; null
	//! without a file.
	CRootSceneNode* constructScene(video::IVideoDriver* driver);
	//! The same, with the database's animator attached when asked and one exists.
	CRootSceneNode* constructScene(video::IVideoDriver* driver, bool withAnimator);
	//! Loads the file (keeping it registered) and builds its scene; the default factory when none.
	static CRootSceneNode* constructScene(video::IVideoDriver* driver, const char* fileName, CColladaFactory* factory);
	static CRootSceneNode* constructScene(video::IVideoDriver* driver, const char* fileName, bool withAnimator,
										  CColladaFactory* factory);
	//! The root (a new one when null) with the visual scene's name and its nodes as children.
	CRootSceneNode* constructVisualScene(video::IVideoDriver* driver, SVisualScene* scene, CRootSceneNode* root);
	//! One node subtree; null for a null record or when the factory builds nothing.
	scene::ISceneNode* constructNode(video::IVideoDriver* driver, SNode* node, CRootSceneNode* root);
	//! A new root holding one node subtree, post-loaded.
	CRootSceneNode* constructNode(video::IVideoDriver* driver, SNode* node);
	static CRootSceneNode* constructNode(video::IVideoDriver* driver, const char* fileName, const char* nodeId,
										 CColladaFactory* factory);
	//! The mesh of a geometry of kind 0 through the factory; null otherwise.
	boost::intrusive_ptr<IMesh> constructGeometry(video::IVideoDriver* driver, SGeometry* geometry);
	boost::intrusive_ptr<IMesh> constructGeometry(video::IVideoDriver* driver, const char* id);
	//! A geometry of another file, looked up beside this one ("File not found" or "Geometry not
	//! found" at the error level when it is not there).
	boost::intrusive_ptr<IMesh> constructGeometry(video::IVideoDriver* driver, const char* fileName, const char* id);
	//! The mesh of a geometry instance.
	boost::intrusive_ptr<IMesh> constructGeometry(video::IVideoDriver* driver, SInstanceGeometry* instance,
												  CRootSceneNode* root);
	//! The factory's animator when the container animates anything, else null.
	scene::ISceneNodeAnimator* constructAnimator();
	static scene::ISceneNodeAnimator* constructAnimator(const char* fileName, CColladaFactory* factory);

	//! The factory of the static operations and of the engine's temporary handles.
	static CColladaFactory DefaultFactory;

private:
	void take(CResFile* file);
	void release();
	scene::ISceneNode* constructNode(video::IVideoDriver* driver, SNode* node, CRootSceneNode* root, int depth);
	void constructInstances(video::IVideoDriver* driver, SNode& node, scene::ISceneNode& target, CRootSceneNode* root);

	CResFile* File = nullptr;
	CColladaFactory* Factory = nullptr;
};

} // namespace collada
} // namespace lumora

#endif
