#ifndef LUMORA_SCENE_CSCENEMANAGER_H
#define LUMORA_SCENE_CSCENEMANAGER_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SColor.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/vector3d.h"
#include "lumora/io/CAttributes.h"
#include "lumora/io/IAttributeExchangingObject.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/scene/CIntrusiveNodeList.h"
#include "lumora/scene/ECullingTypes.h"
#include "lumora/scene/EMeshWriterType.h"
#include "lumora/scene/ESceneNodeRenderPass.h"
#include "lumora/scene/ISceneManager.h"
#include "lumora/scene/SRenderListEntries.h"
#include "lumora/video/CMaterial.h"

namespace lumora
{
namespace gui
{
class ICursorControl;
class IGUIEnvironment;
} // namespace gui
namespace video
{
class CBatchDriver;
class ISplitSegmentChoiceCallback;
class IVideoDriver;
} // namespace video

namespace scene
{
class CBatchSceneNode;
class CSceneCollisionManager;
class CSceneManagerRootNode;
class ISegmentCompileCallback;
class ICameraSceneNode;
class IShadowReceiver;
class ISceneNode;
class IAnimatedMesh;
class IMeshCache;
class IMeshLoader;
class ISceneNodeFactory;
class ISceneNodeAnimatorFactory;
class ISceneUserDataSerializer;

//! Owns a scene: the root node, the active camera, the driver it draws with, a parameter bag of
//! statistics ("calls", "culled", "drawn") and options ("Allow_ZWrite_On_Transparent"), and a
//! deletion queue for nodes that must not vanish while the tree is walked.
//!
//! Each frame update advances the scene time and animates the tree; drawAll lets every visible,
//! not culled node register into the render passes, then draws the passes in the order camera,
//! lights, sky box, solid, shadow volumes, after shadows, transparent (each sorted by its own
//! order), and finally removes the queued nodes. While a list is drawn, a node's render can ask
//! which entry is drawn now and which comes next. Counted (one reference at construction);
//! main thread only. The registration counters are shared by every manager.
class CSceneManager : public io::IAttributeExchangingObject, public ISceneManager
{
public:
	//! Grabs the driver, file system, cursor control, GUI environment and mesh cache (a new mesh
	//! cache for the driver when none is given), sets the driver's clear stencil to 127 and makes
	//! the root (id -1).
	CSceneManager(video::IVideoDriver* driver, const boost::intrusive_ptr<io::IFileSystem>& fileSystem,
				  gui::ICursorControl* cursorControl, IMeshCache* meshCache, gui::IGUIEnvironment* gui);

	//! Writes "Name" and "Id" of the root and "AmbientLight".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! Reads them back (an entry missing or of another type changes nothing), then resets the
	//! root's transform, visibility, culling and debug flag.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	//! Empties the deletion queue, then releases everything it holds.
	~CSceneManager() override;

	// --- look-ups: depth first from start (the root when null), parent before children ---------
	virtual ISceneNode* getSceneNodeFromId(std::int32_t id, ISceneNode* start = nullptr);
	//! The unique id compared ignoring ASCII case.
	virtual ISceneNode* getSceneNodeFromUID(const char* uid, ISceneNode* start = nullptr);
	//! The name compared ignoring ASCII case.
	virtual ISceneNode* getSceneNodeFromName(const char* name, ISceneNode* start = nullptr);
	//! The first node of that type; any node for ESNT_ANY.
	virtual ISceneNode* getSceneNodeFromType(std::uint32_t type, ISceneNode* start = nullptr);
	//! Appends every node of that type (the vector is not cleared).
	virtual void getSceneNodesFromType(std::uint32_t type, std::vector<ISceneNode*>& out, ISceneNode* start = nullptr);

	// --- drawing ---------------------------------------------------------------------------------
	//! Adds an entry to the list of the pass for this frame. position (may be null) stands for the
	//! node's place in the transparent order; a layer of ISceneNode::kOwnRenderingLayer is the
	//! node's own. False (counted as culled) for a pass outside 0 to 8, a null node, or a camera
	//! already registered in this frame.
	virtual bool registerNodeForRendering(ISceneNode* node, const boost::intrusive_ptr<video::CMaterial>& material,
										  void* renderData, E_SCENE_NODE_RENDER_PASS pass,
										  const core::vector3d<float>* position, std::int32_t layer);
	//! The registration walk from start (the root when null): a visible node that is not culled
	//! and whose onRegisterSceneNode answers true leads on to its children; otherwise its whole
	//! subtree is skipped.
	virtual void registerSceneNodes(ISceneNode* start);
	virtual void registerSceneNodes(const std::vector<ISceneNode*>& starts);
	//! The same walk without culling, for compiling.
	virtual void registerSceneNodesCompile(ISceneNode* start);
	virtual void registerSceneNodesCompile(const std::vector<ISceneNode*>& starts);
	//! One frame of 3D drawing from each root, with the manager's video driver.
	virtual void drawAll(const std::vector<ISceneNode*>& roots);
	//! One frame of 3D drawing from root (the manager's root when null), with the drawing driver.
	virtual void drawAll(ISceneNode* root);
	//! The frame as the application's frame step draws it: from the manager's root.
	void drawAll() override { drawAll(static_cast<ISceneNode*>(nullptr)); }
	//! Makes driver the video driver, sets "drawn" to 0 and driver option 0x80 to the
	//! parameter "Allow_ZWrite_On_Transparent".
	virtual void drawInit(video::IVideoDriver* driver);
	//! Lets the active camera register itself and takes its position for the distance keys.
	virtual void setupCamera();
	//! Draws the pass lists in their order and empties them, then the deletion queue.
	virtual void renderLists(video::IVideoDriver* driver);
	//! Draws the shadow casters into every shadow receiver, once per view; without receivers
	//! the casters are dropped.
	virtual void drawShadowReceivers();

	// --- compiling static subtrees into batch nodes --------------------------------------------
	//! Draws the subtree once through the batch driver, in compile mode and without culling, and
	//! turns what it baked into the batches and segments of target's batch mesh (a new node of
	//! id -1, one reference for the caller, when target is null), each batch with its own
	//! buffers and a material of a one-pass renderer "ZeTechnique" holding the source's values;
	//! then sets the node up (postCompile unless deferred). Invisible nodes are left out. The
	//! size selects cutting by vertex bytes, the vector form cutting by grid cells.
	virtual CBatchSceneNode* compile(ISceneNode* root, CBatchSceneNode* target, bool deferPostCompile,
									 ISegmentCompileCallback* segmentCallback,
									 video::ISplitSegmentChoiceCallback* splitCallback, std::uint32_t splitSize);
	virtual CBatchSceneNode* compile(ISceneNode* root, CBatchSceneNode* target, bool deferPostCompile,
									 ISegmentCompileCallback* segmentCallback,
									 video::ISplitSegmentChoiceCallback* splitCallback,
									 const core::vector3d<float>& splitCellSize);
	virtual CBatchSceneNode* compile(const std::vector<ISceneNode*>& roots, CBatchSceneNode* target,
									 bool deferPostCompile, ISegmentCompileCallback* segmentCallback,
									 video::ISplitSegmentChoiceCallback* splitCallback, std::uint32_t splitSize);
	virtual CBatchSceneNode* compile(const std::vector<ISceneNode*>& roots, CBatchSceneNode* target,
									 bool deferPostCompile, ISegmentCompileCallback* segmentCallback,
									 video::ISplitSegmentChoiceCallback* splitCallback,
									 const core::vector3d<float>& splitCellSize);

	// --- time, input, content ---------------------------------------------------------------------
	//! Adds deltaMs to the scene time (kTimeFromEngineTimer takes the engine clock's time), then
	//! passes the time in whole milliseconds to the root: onUpdateTime when timeOnly, else onAnimate.
	void update(float deltaMs, bool timeOnly) override;
	//! The active camera's answer to the event; false without one.
	bool postEventFromUser(const SEvent& event) override;
	//! Removes every child of the root and drops the shadow receivers.
	virtual void clear();
	//! The mesh of the file name: the mesh cache's, else the one a mesh loader makes of the file
	//! (kept in the cache), asking the loaders from the last added with the lower-cased name. Null
	//! with an error line when the file cannot be opened or no loader takes it; null without one
	//! when a loader put the file's scene under the root instead, which also ends the search (a
	//! later call loads it again).
	virtual boost::intrusive_ptr<IAnimatedMesh> getMesh(const char* fileName);
	//! A node of the type name under parent (the root when null) from the node factories, the
	//! last added first; null when none makes it.
	virtual ISceneNode* addSceneNode(const char* typeName, ISceneNode* parent);
	//! A new manager (one reference) on the same driver, file system, cursor control, mesh cache and GUI;
	//! with cloneContent its root is a copy of this manager's root.
	virtual CSceneManager* createNewSceneManager(bool cloneContent);

	// --- scene files: the tree as XML (see CSceneFileWriter and CSceneFileReader) ------------------
	//! Writes the tree to a new file of that name; false when it cannot be created.
	virtual bool saveScene(const char* fileName, ISceneUserDataSerializer* userData = nullptr);
	//! Writes the tree to the file; false for a null file or when no XML writer can be made on it.
	virtual bool saveScene(io::IWriteFile* file, ISceneUserDataSerializer* userData = nullptr);
	//! Adds the file's nodes under the root (nothing is cleared first); false with an error line
	//! when the file cannot be opened.
	virtual bool loadScene(const char* fileName, ISceneUserDataSerializer* userData = nullptr);
	//! The same from an open file; false with an error line for a null file or one no XML reader
	//! can be made on. Whatever the file holds past that is logged, never refused.
	virtual bool loadScene(io::IReadFile* file, ISceneUserDataSerializer* userData = nullptr);
	//! Always null: there are no mesh writers.
	virtual IMeshWriter* createMeshWriter(EMESH_WRITER_TYPE type);

	// --- plug-ins: each list holds one reference per entry -----------------------------------------
	void addExternalMeshLoader(IMeshLoader* loader);
	std::uint32_t getMeshLoaderCount() const { return static_cast<std::uint32_t>(MeshLoaders.size()); }
	IMeshLoader* getMeshLoader(std::uint32_t index) const;
	void registerSceneNodeFactory(ISceneNodeFactory* factory);
	std::uint32_t getRegisteredSceneNodeFactoryCount() const { return static_cast<std::uint32_t>(NodeFactories.size()); }
	ISceneNodeFactory* getSceneNodeFactory(std::uint32_t index) const;
	void registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* factory);
	std::uint32_t getRegisteredSceneNodeAnimatorFactoryCount() const
	{
		return static_cast<std::uint32_t>(AnimatorFactories.size());
	}
	ISceneNodeAnimatorFactory* getSceneNodeAnimatorFactory(std::uint32_t index) const;
	//! Makes the mesh loader every new manager starts with (the binary collada loader, which this
	//! library cannot name): the device installs it; null installs none.
	using DefaultMeshLoaderMaker = IMeshLoader* (*)(CSceneManager* manager,
												   const boost::intrusive_ptr<io::IFileSystem>& fileSystem);
	static void setDefaultMeshLoaderMaker(DefaultMeshLoaderMaker maker);
	static DefaultMeshLoaderMaker getDefaultMeshLoaderMaker();

	//! Takes a reference on the node; it leaves its parent after the frame is drawn. The same
	//! node may be queued twice. Null is ignored.
	void addToDeletionQueue(ISceneNode* node);
	//! Removes every queued node from its parent and drops the queue's references.
	void clearDeletionList();

	//! Culled for the active camera by the node's culling type; false while culling is off or
	//! without an active camera.
	bool isCulled(const ISceneNode* node) const;
	//! The same test of a world box with a given type; needs an active camera, ignores the switch.
	bool isCulled(const core::aabbox3d<float>& box, std::int32_t type) const;

	//! Holds the camera (the previous one released) and marks the visibility as changed.
	void setActiveCamera(ICameraSceneNode* camera);
	ICameraSceneNode* getActiveCamera() const { return ActiveCamera; }

	//! The entry being drawn and the one after it in the same list; either out may be null.
	ISceneNode* getCurrentRenderedNode(void** renderData = nullptr, std::int32_t* extra = nullptr) const;
	ISceneNode* getNextRenderedNode(void** renderData = nullptr, std::int32_t* extra = nullptr) const;
	//! The pass being drawn, ESNRP_NONE outside drawing.
	E_SCENE_NODE_RENDER_PASS getCurrentRenderPass() const { return CurrentRenderPass; }

	void notifyHierarchyChanged()
	{
		HierarchyChanged = true;
		VisibilityChanged = true;
	}
	void notifyVisibilityChanged() { VisibilityChanged = true; }
	bool getHierarchyChanged() const { return HierarchyChanged; }
	bool getVisibilityChanged() const { return VisibilityChanged; }
	//! Derived managers clear the change flags once they used them.
	void clearChangeFlags()
	{
		HierarchyChanged = false;
		VisibilityChanged = false;
	}

	void setCullingEnabled(bool enabled) { CullingEnabled = enabled; }
	bool isCullingEnabled() const { return CullingEnabled; }

	ISceneNode* getRootSceneNode() const;
	//! Picking and collision queries for this scene (made by the constructor).
	CSceneCollisionManager* getSceneCollisionManager() const { return CollisionManager; }
	IMeshCache* getMeshCache() const { return MeshCache; }
	//! True while compile registers and draws every buffer of the scene for batching.
	bool isCompiling() const { return CompileMode; }
	video::IVideoDriver* getVideoDriver() const { return VideoDriver; }
	io::IFileSystem* getFileSystem() const { return FileSystem.get(); }
	gui::ICursorControl* getCursorControl() const { return CursorControl; }
	gui::IGUIEnvironment* getGUIEnvironment() const { return GUIEnvironment; }
	video::CBatchDriver* getBatchDriver() const { return BatchDriver; }
	//! Statistics and options.
	io::IAttributes* getParameters() { return &Parameters; }
	const core::vector3d<float>& getCameraPosition() const { return CameraPosition; }
	void setAmbientLight(const video::SColorf& color) { AmbientLight = color; }
	const video::SColorf& getAmbientLight() const { return AmbientLight; }
	//! The four corner colours of the quad drawn over the shadow volumes.
	void setShadowColor(const video::SColor& color);
	const video::SColor* getShadowColors() const { return ShadowColors; }
	//! Accumulated scene time (ms).
	double getSceneTime() const { return Time; }

protected:
	//! Walks one pass list: keeps the current and next entry up to date, renders each entry (only
	//! when not culled if cull is set), then empties the list when clear is set.
	template <class TEntry>
	void renderNodeList(E_SCENE_NODE_RENDER_PASS pass, std::vector<TEntry>& list, bool clear, bool cull);

	//! What every compile overload shares, once the batch driver knows how to cut.
	CBatchSceneNode* compileRoots(const std::vector<ISceneNode*>& roots, CBatchSceneNode* target, bool deferPostCompile,
								  ISegmentCompileCallback* segmentCallback,
								  video::ISplitSegmentChoiceCallback* splitCallback);

	//! The registration walk; with cull the culling test decides too.
	void walkRegistration(ISceneNode* start, bool cull);
	//! Draws the frame's lists through the given driver after registering from the roots.
	template <class TRegister>
	void drawFrame(video::IVideoDriver* driver, TRegister registerRoots);

	CSceneManagerRootNode* Root = nullptr;
	CIntrusiveNodeList<ISceneNode> RootList;
	video::IVideoDriver* VideoDriver = nullptr;
	video::IVideoDriver* DrawingDriver = nullptr;
	video::CBatchDriver* BatchDriver = nullptr;
	boost::intrusive_ptr<io::IFileSystem> FileSystem;
	gui::IGUIEnvironment* GUIEnvironment = nullptr;
	gui::ICursorControl* CursorControl = nullptr;
	std::vector<ISceneNode*> DeletionQueue;
	ICameraSceneNode* ActiveCamera = nullptr;
	IMeshCache* MeshCache = nullptr;
	CSceneCollisionManager* CollisionManager = nullptr;
	std::vector<IMeshLoader*> MeshLoaders;
	std::vector<ISceneNodeFactory*> NodeFactories;
	std::vector<ISceneNodeAnimatorFactory*> AnimatorFactories;

	E_SCENE_NODE_RENDER_PASS CurrentRenderPass = ESNRP_NONE;
	core::vector3d<float> CameraPosition;
	bool CullingEnabled = true;
	bool CompileMode = false;
	bool HierarchyChanged = true;
	bool VisibilityChanged = true;
	SRenderedNode CurrentRenderedNode;
	SRenderedNode NextRenderedNode;
	std::vector<SNodeEntry> CameraList;
	std::vector<SLightEntry> LightList;
	std::vector<SNodeEntry> SkyBoxList;
	std::vector<SSolidEntry> SolidList;
	std::vector<SRenderDataSortNodeEntry> ShadowVolumeList;
	std::vector<SRenderDataSortNodeEntry> AfterShadowsList;
	std::vector<SNodeEntry> ShadowCasterList;
	std::vector<STransparentEntry> TransparentList;
	std::vector<IShadowReceiver*> ShadowReceivers;
	video::SColor ShadowColors[4];
	video::SColorf AmbientLight{0.0f, 0.0f, 0.0f, 0.0f};

	io::CAttributes Parameters;
	//! Kept in double precision: a float of milliseconds stops advancing by 16 ms steps after hours.
	double Time = 0.0;
};

} // namespace scene
} // namespace lumora

#endif
