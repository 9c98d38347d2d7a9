/*
 * Holds one scene together: the root node, the factories and mesh loaders that fill it, the active
 * camera, and the drivers and helpers it works with. Most of these are kept by manual reference
 * counting, so what the constructor grabs or creates the destructor drops, in an order that keeps
 * the video driver alive until the things depending on it are gone. Node factories and mesh
 * loaders are searched from the last added to the first, which lets later registrations override
 * the defaults made in the constructor. Nodes queued for deletion stay alive until
 * clearDeletionList() takes them out of the tree.
 */
#include "lumora/scene/CSceneManager.h"

#include <cstdint>

#include "lumora/ICursorControl.h"
#include "lumora/gui/IGUIEnvironment.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CDefaultSceneNodeAnimatorFactory.h"
#include "lumora/scene/CDefaultSceneNodeFactory.h"
#include "lumora/scene/CMeshCache.h"
#include "lumora/scene/CSceneCollisionManager.h"
#include "lumora/scene/IMeshLoader.h"
#include "lumora/scene/CSceneManagerRootNode.h"
#include "lumora/scene/HeldReference.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/IShadowReceiver.h"
#include "lumora/scene/NameCompare.h"
#include "lumora/video/CBatchDriver.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
constexpr unsigned char kClearStencil = 127;
constexpr std::uint32_t kShadowAlpha = 150;

// Takes the pointer by reference and nulls it, so a repeated call does nothing.
template <class T>
void dropIfSet(T*& object)
{
	if (object != nullptr)
		object->drop();
	object = nullptr;
}

// Each entry must be non-null and stand for one reference owned by the list.
template <class T>
void dropAll(std::vector<T*>& list)
{
	for (T* entry : list)
		entry->drop();
	list.clear();
}

// The list takes a reference of its own and the caller keeps his. Adding the same object twice
// gives two entries with a reference each, which dropAll() balances.
template <class T>
void grabAndAppend(std::vector<T*>& list, T* entry)
{
	if (entry == nullptr)
		return;
	entry->grab();
	list.push_back(entry);
}

// Shared by all managers and read only in the constructor, so setting it affects just the managers
// made afterwards.
CSceneManager::DefaultMeshLoaderMaker DefaultLoaderMaker = nullptr;

// The node if it matches, else the first match below it; recurse searches one child's subtree
// through the manager's own (virtual) look-up, so a derived manager sees every level.
template <class TMatch, class TRecurse>
ISceneNode* findNode(ISceneNode* node, TMatch matches, TRecurse recurse)
{
	// The node is tested before its children, so of several matches the one that comes first in
	// depth-first order is returned.
	if (matches(node))
		return node;
	for (ISceneNode* child : node->getChildren())
	{
		if (ISceneNode* found = recurse(child))
			return found;
	}
	return nullptr;
}
} // namespace

CSceneManager::CSceneManager(video::IVideoDriver* driver, const boost::intrusive_ptr<io::IFileSystem>& fileSystem,
							 gui::ICursorControl* cursorControl, IMeshCache* meshCache, gui::IGUIEnvironment* gui)
	: VideoDriver(driver), DrawingDriver(driver), FileSystem(fileSystem), GUIEnvironment(gui),
	  CursorControl(cursorControl), MeshCache(meshCache)
{
	std::uint32_t vertexBytes = 0, indexBytes = 0;
	video::CBatchDriver::getAppendBufferSizes(driver, vertexBytes, indexBytes);
	if (driver != nullptr)
		BatchDriver = new video::CBatchDriver(vertexBytes, indexBytes, driver);

	if (driver != nullptr)
		driver->setClearStencil(kClearStencil);

	Root = new CSceneManagerRootNode(-1);
	Root->setSceneManager(this);
	RootList.push_back(Root);

	// Objects handed in are grabbed, as the caller keeps his own reference. The mesh cache created
	// below when none is given needs no grab: the reference it was made with is the one the
	// destructor drops.
	if (VideoDriver != nullptr)
		VideoDriver->grab();
	if (CursorControl != nullptr)
		CursorControl->grab();
	if (GUIEnvironment != nullptr)
		GUIEnvironment->grab();
	if (MeshCache != nullptr)
		MeshCache->grab();
	else
		MeshCache = new CMeshCache(driver);

	// Loader and factories made here enter their lists without a grab, since the list takes over
	// their first reference. Being first in the list, the default loader and node factory are
	// asked last.
	if (DefaultLoaderMaker != nullptr)
		if (IMeshLoader* loader = DefaultLoaderMaker(this, FileSystem))
			MeshLoaders.push_back(loader);
	NodeFactories.push_back(new CDefaultSceneNodeFactory(this, CursorControl, FileSystem));
	AnimatorFactories.push_back(new CDefaultSceneNodeAnimatorFactory(this, CursorControl));

	setShadowColor(video::SColor(0, 0, 0, kShadowAlpha));
	CollisionManager = new CSceneCollisionManager(this, driver);
}

CSceneManager::~CSceneManager()
{
	// Comes first, while the root and the rest of the manager are still whole, because taking
	// nodes out of the tree can run further code on them.
	clearDeletionList();
	dropIfSet(CollisionManager);
	dropIfSet(CursorControl);
	dropIfSet(GUIEnvironment);
	dropAll(MeshLoaders);
	dropIfSet(ActiveCamera);
	dropIfSet(MeshCache);
	dropAll(NodeFactories);
	dropAll(AnimatorFactories);

	// Taken off the list before the drop, which may destroy the root.
	RootList.erase(Root);
	// Nodes kept by others beyond this manager must not point back at it.
	Root->setSceneManager(nullptr);
	Root->drop();
	Root = nullptr;
	DeletionQueue.clear();
	dropIfSet(BatchDriver);

	for (IShadowReceiver* receiver : ShadowReceivers)
		receiver->drop();
	ShadowReceivers.clear();
	// Entries still listed release their materials while the driver they belong to lives.
	CameraList.clear();
	LightList.clear();
	SkyBoxList.clear();
	SolidList.clear();
	ShadowVolumeList.clear();
	AfterShadowsList.clear();
	ShadowCasterList.clear();
	TransparentList.clear();
	dropIfSet(VideoDriver);
	// Only cleared, not dropped: the constructor set it without a grab, so VideoDriver held the
	// reference.
	DrawingDriver = nullptr;
	FileSystem.reset();
}

boost::intrusive_ptr<IAnimatedMesh> CSceneManager::getMesh(const char* fileName)
{
	if (fileName == nullptr)
		return nullptr;
	// The cache is asked with the name exactly as given; the lower-case copy made further down
	// serves only the extension test.
	if (boost::intrusive_ptr<IAnimatedMesh> cached = MeshCache->getMeshByFilename(fileName))
		return cached;
	io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(fileName) : nullptr;
	if (file == nullptr)
	{
		os::Printer::log("Could not load mesh, because file could not be opened.", fileName, ELL_ERROR);
		return nullptr;
	}
	core::stringc lowerName(fileName);
	for (char& c : lowerName)
		if (c >= 'A' && c <= 'Z')
			c = static_cast<char>(c - 'A' + 'a');
	boost::intrusive_ptr<IAnimatedMesh> mesh;
	// A loader may hang the file's scene under the root and answer no mesh: that is a load too.
	const std::uint32_t childrenBefore = Root->getChildCount();
	// Compares the root's child count with the one taken before loading, the only sign that a
	// loader added a scene instead of returning a mesh.
	const auto addedScene = [&] { return Root->getChildCount() != childrenBefore; };
	// Goes from the last loader to the first and stops at the first one that yields a mesh or a
	// scene. A loader that accepts the extension but produces neither lets the next one try.
	for (std::size_t i = MeshLoaders.size(); i-- > 0 && !mesh && !addedScene();)
	{
		if (!MeshLoaders[i]->isALoadableFileExtension(lowerName.c_str()))
			continue;
		// Rewound for each attempt, as an earlier loader may have read part of the file.
		file->seek(0, false);
		mesh = MeshLoaders[i]->createMesh(file);
	}
	file->drop();
	if (mesh)
	{
		// Only meshes are cached. A scene file returns null although it loaded, and asking for it
		// again reads it again and adds its nodes once more.
		MeshCache->addMesh(fileName, mesh);
		os::Printer::log("Loaded mesh", fileName, ELL_INFORMATION);
	}
	else if (addedScene())
		os::Printer::log("Loaded scene", fileName, ELL_INFORMATION);
	else
		os::Printer::log("Could not load mesh, file format seems to be unsupported", fileName, ELL_ERROR);
	return mesh;
}

ISceneNode* CSceneManager::addSceneNode(const char* typeName, ISceneNode* parent)
{
	// Without a parent the node goes directly under the root.
	if (parent == nullptr)
		parent = Root;
	for (std::size_t i = NodeFactories.size(); i-- > 0;)
		if (ISceneNode* node = NodeFactories[i]->addSceneNode(typeName, parent))
			return node;
	return nullptr;
}

void CSceneManager::addExternalMeshLoader(IMeshLoader* loader)
{
	grabAndAppend(MeshLoaders, loader);
}

// An index out of range gives null, as in the two factory getters below.
IMeshLoader* CSceneManager::getMeshLoader(std::uint32_t index) const
{
	return index < MeshLoaders.size() ? MeshLoaders[index] : nullptr;
}

void CSceneManager::registerSceneNodeFactory(ISceneNodeFactory* factory)
{
	grabAndAppend(NodeFactories, factory);
}

ISceneNodeFactory* CSceneManager::getSceneNodeFactory(std::uint32_t index) const
{
	return index < NodeFactories.size() ? NodeFactories[index] : nullptr;
}

void CSceneManager::registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* factory)
{
	grabAndAppend(AnimatorFactories, factory);
}

ISceneNodeAnimatorFactory* CSceneManager::getSceneNodeAnimatorFactory(std::uint32_t index) const
{
	return index < AnimatorFactories.size() ? AnimatorFactories[index] : nullptr;
}

void CSceneManager::setDefaultMeshLoaderMaker(DefaultMeshLoaderMaker maker)
{
	DefaultLoaderMaker = maker;
}

CSceneManager::DefaultMeshLoaderMaker CSceneManager::getDefaultMeshLoaderMaker()
{
	return DefaultLoaderMaker;
}

ISceneNode* CSceneManager::getRootSceneNode() const
{
	return Root;
}

void CSceneManager::setShadowColor(const video::SColor& color)
{
	for (video::SColor& corner : ShadowColors)
		corner = color;
}

// --- look-ups ----------------------------------------------------------------------------------

ISceneNode* CSceneManager::getSceneNodeFromId(std::int32_t id, ISceneNode* start)
{
	// Without a start node the search covers the whole tree from the root, and the start node
	// itself can be the result. The same holds for the three look-ups that follow.
	return findNode(
		start != nullptr ? start : Root, [id](ISceneNode* node) { return node->getID() == id; },
		[this, id](ISceneNode* child) { return getSceneNodeFromId(id, child); });
}

ISceneNode* CSceneManager::getSceneNodeFromUID(const char* uid, ISceneNode* start)
{
	return findNode(
		start != nullptr ? start : Root, [uid](ISceneNode* node) { return namesEqualIgnoringCase(node->getUID(), uid); },
		[this, uid](ISceneNode* child) { return getSceneNodeFromUID(uid, child); });
}

ISceneNode* CSceneManager::getSceneNodeFromName(const char* name, ISceneNode* start)
{
	return findNode(
		start != nullptr ? start : Root, [name](ISceneNode* node) { return namesEqualIgnoringCase(node->getName(), name); },
		[this, name](ISceneNode* child) { return getSceneNodeFromName(name, child); });
}

ISceneNode* CSceneManager::getSceneNodeFromType(std::uint32_t type, ISceneNode* start)
{
	// ESNT_ANY matches at once, so it returns the start node itself.
	return findNode(
		start != nullptr ? start : Root, [type](ISceneNode* node) { return type == ESNT_ANY || node->getType() == type; },
		[this, type](ISceneNode* child) { return getSceneNodeFromType(type, child); });
}

void CSceneManager::getSceneNodesFromType(std::uint32_t type, std::vector<ISceneNode*>& out, ISceneNode* start)
{
	if (start == nullptr)
		start = Root;
	// Results are appended in depth-first order, parents before children. The vector is not
	// cleared first, and the nodes are not grabbed for the caller.
	if (type == ESNT_ANY || start->getType() == type)
		out.push_back(start);
	for (ISceneNode* child : start->getChildren())
		getSceneNodesFromType(type, out, child);
}

// --- time, input, content ------------------------------------------------------------------------

void CSceneManager::update(float deltaMs, bool timeOnly)
{
	// The special value is compared exactly and sets the time from the engine timer; any other
	// delta is added. Time keeps the fractions, so from 0 three steps of 16.6 give 49.8 and the
	// nodes see 49, where cutting each step would give 48.
	if (deltaMs == kTimeFromEngineTimer)
		Time = static_cast<double>(os::Timer::getTime());
	else
		Time += deltaMs;
	// Whole milliseconds, wrapping like the engine clock.
	const std::uint32_t timeMs = static_cast<std::uint32_t>(static_cast<std::int64_t>(Time));
	if (timeOnly)
		Root->onUpdateTime(timeMs);
	else
		Root->onAnimate(timeMs);
}

bool CSceneManager::postEventFromUser(const SEvent& event)
{
	// Without an active camera the event counts as not handled.
	return ActiveCamera != nullptr && ActiveCamera->onEvent(event);
}

void CSceneManager::clear()
{
	// Empties the tree but keeps the root itself, along with the factories, loaders, mesh cache
	// and active camera.
	Root->removeAll();
	for (IShadowReceiver* receiver : ShadowReceivers)
		receiver->drop();
	ShadowReceivers.clear();
}

IMeshWriter* CSceneManager::createMeshWriter(EMESH_WRITER_TYPE) { return nullptr; }

CSceneManager* CSceneManager::createNewSceneManager(bool cloneContent)
{
	// The new manager shares this one's driver, file system, cursor control, mesh cache and GUI.
	// Its factories and loaders are just the constructor's defaults; those registered here are not
	// carried over.
	CSceneManager* manager = new CSceneManager(VideoDriver, FileSystem, CursorControl, MeshCache, GUIEnvironment);
	if (!cloneContent)
		return manager;
	CSceneManagerRootNode* copy = Root->clone();
	// The copy takes the new manager's own root's place, as the constructor placed that one.
	manager->RootList.erase(manager->Root);
	// Releases the reference held since the constructor. The copy is stored without a grab, so the
	// reference from clone() becomes the manager's own.
	manager->Root->drop();
	manager->Root = copy;
	copy->setSceneManager(manager);
	manager->RootList.push_back(copy);
	return manager;
}

void CSceneManager::addToDeletionQueue(ISceneNode* node)
{
	if (node == nullptr)
		return;
	// Keeps the node alive until the queue is worked off, even if it leaves the tree before that.
	// Queuing a node twice takes two references, and clearDeletionList() drops both.
	node->grab();
	DeletionQueue.push_back(node);
}

void CSceneManager::clearDeletionList()
{
	// Indexed: a node leaving its parent may queue further nodes.
	for (std::size_t i = 0; i < DeletionQueue.size(); ++i)
	{
		ISceneNode* node = DeletionQueue[i];
		// Removed before it is dropped, because the queue's reference may be the last one and the
		// node gone afterwards.
		node->remove();
		node->drop();
	}
	DeletionQueue.clear();
}

void CSceneManager::setActiveCamera(ICameraSceneNode* camera)
{
	// Setting the same camera again changes nothing, so VisibilityChanged is raised only by a real
	// change.
	if (camera == ActiveCamera)
		return;
	replaceHeld(ActiveCamera, camera);
	VisibilityChanged = true;
}

// --- attributes ------------------------------------------------------------------------------

void CSceneManager::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	if (out == nullptr)
		return;
	out->addString("Name", Root->getName());
	out->addInt("Id", Root->getID());
	out->addColorf("AmbientLight", AmbientLight);
}

void CSceneManager::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	if (in == nullptr)
		return;
	// Each value is taken only when present with the expected type; otherwise the current one
	// stays.
	if (in->getAttributeType("Name") == io::EAT_STRING)
		Root->setName(in->getString("Name"));
	if (in->getAttributeType("Id") == io::EAT_INT)
		Root->setID(in->getInt("Id"));
	if (in->getAttributeType("AmbientLight") == io::EAT_COLORF)
		AmbientLight = in->getColorf("AmbientLight");
	// Whatever the attributes say, the root ends up with no offset, no rotation and unit scale,
	// visible, unculled and not a debug object, which writeNode() would leave out with the whole
	// scene. The absolute position is updated last, so that it follows from the values just set.
	Root->setPosition(core::vector3d<float>(0, 0, 0));
	Root->setRotation(core::quaternion(0, 0, 0, 1));
	Root->setScale(core::vector3d<float>(1, 1, 1));
	Root->setVisible(true);
	Root->setAutomaticCulling(EAC_OFF);
	Root->setIsDebugObject(false);
	Root->updateAbsolutePosition(false);
}

} // namespace scene
} // namespace lumora
