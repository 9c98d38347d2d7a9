/*
 * Gives counted access to a loaded container and looks up its records in place. Every constructor
 * ends in take and the destructor in release, which together keep the file's reference count
 * balanced and may unload the container with its last handle. Lookups by index or id start at the
 * root record, so they answer null when no file was loaded. The records belong to the container: a
 * returned pointer is good only while the container stays loaded.
 */
#include "lumora/collada/CColladaDatabase.h"
#include "resFile.h"

#include <utility>

#include "lumora/collada/CAnimationStreamingManager.h"
#include "lumora/collada/CResFile.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/RecordLookup.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace collada
{
namespace
{
// Node trees deeper than this are taken as damaged (a child table pointing back up would
// otherwise never end).
constexpr int kMaxNodeDepth = 256;

// Tests the node itself before its children, and finishes each child's subtree before the next
// child. A node at depth 256 is still compared, but its children are not. Hitting the limit ends
// only that branch; the search goes on with the siblings further up.
SNode* findNode(const char* id, SNode& node, int depth)
{
	if (hasId(node.Uid, id))
		return &node;
	if (depth >= kMaxNodeDepth)
	{
		os::Printer::log("Collada node tree too deep; the rest is not searched", ELL_ERROR);
		return nullptr;
	}
	SNode* children = res::File::table(node.Children);
	for (std::int32_t i = 0; children != nullptr && i < node.Children.Count; ++i)
		if (SNode* found = findNode(id, children[i], depth + 1))
			return found;
	return nullptr;
}
} // namespace

CColladaFactory CColladaDatabase::DefaultFactory;

// A null factory is stored as it is, not replaced by the default one, so code using Factory has to
// test it.
CColladaDatabase::CColladaDatabase(const char* fileName, CColladaFactory* factory) : Factory(factory)
{
	take(CResFileManager::Inst != nullptr ? CResFileManager::Inst->load(fileName, false, nullptr) : nullptr);
}

CColladaDatabase::CColladaDatabase(io::IReadFile* file, CColladaFactory* factory) : Factory(factory)
{
	take(CResFileManager::Inst != nullptr ? CResFileManager::Inst->load(file, false, nullptr, false) : nullptr);
}

CColladaDatabase::CColladaDatabase(CResFile* file, CColladaFactory* factory) : Factory(factory) { take(file); }

CColladaDatabase::CColladaDatabase(const CColladaDatabase& other) : Factory(other.Factory) { take(other.File); }

// Copies first, then swaps, so assigning a handle to itself is harmless. The old file leaves with
// the temporary, whose destructor may unload its container.
CColladaDatabase& CColladaDatabase::operator=(const CColladaDatabase& other)
{
	CColladaDatabase copy(other);
	std::swap(File, copy.File);
	std::swap(Factory, copy.Factory);
	return *this;
}

CColladaDatabase::~CColladaDatabase() { release(); }

// Overwrites File without releasing it, so it is only for a handle that holds nothing yet. A file
// with count 0 is not counted at all, and release leaves its count alone in the same way.
void CColladaDatabase::take(CResFile* file)
{
	File = file;
	if (File != nullptr && File->getReferenceCount() != 0)
		File->grab();
}

void CColladaDatabase::release()
{
	// A true result from drop means the file object is gone, so it must not be touched after that.
	if (File == nullptr || File->getReferenceCount() == 0 || File->drop())
	{
		File = nullptr;
		return;
	}
	CResFileManager* manager = CResFileManager::Inst;
	// With the registry and two handles the count is 3: the first release leaves 2 and does
	// nothing more, the second leaves 1 and unloads. The streaming manager is told while File is
	// still set, as it is given this handle.
	if (manager != nullptr && manager->getAutoUnload() && File->getReferenceCount() == 1)
	{
		// Only the registry holds it now.
		if (CAnimationStreamingManager* streaming = CAnimationStreamingManager::Instance)
			streaming->release(*this);
		// The name is copied because unloading can destroy the file that owns it.
		const core::stringc name = File->getName();
		File = nullptr;
		manager->unload(name.c_str(), false);
	}
	File = nullptr;
}

SCollada* CColladaDatabase::getRoot() const { return File != nullptr ? File->getRoot() : nullptr; }

const char* CColladaDatabase::getVersion() const
{
	SCollada* root = getRoot();
	return root != nullptr ? res::File::string(root->Version) : nullptr;
}

SAnimation* CColladaDatabase::getAnimation(int index) const
{
	SCollada* root = getRoot();
	return root != nullptr ? recordAt(root->Animations, index) : nullptr;
}

SAnimationClip* CColladaDatabase::getAnimationClip(int index) const
{
	SCollada* root = getRoot();
	return root != nullptr ? recordAt(root->Clips, index) : nullptr;
}

SGeometry* CColladaDatabase::getGeometry(int index) const
{
	SCollada* root = getRoot();
	return root != nullptr ? recordAt(root->Geometries, index) : nullptr;
}

SController* CColladaDatabase::getController(int index) const
{
	SCollada* root = getRoot();
	return root != nullptr ? recordAt(root->Controllers, index) : nullptr;
}

SEmitter* CColladaDatabase::getEmitter(int index) const
{
	SCollada* root = getRoot();
	return root != nullptr ? recordAt(root->Emitters, index) : nullptr;
}

res::vector<SAnimationClip>* CColladaDatabase::getAnimationClipLibrary() const
{
	SCollada* root = getRoot();
	return root != nullptr ? &root->Clips : nullptr;
}

const SAnimationSegment* CColladaDatabase::getAnimationSegment(int time) const
{
	SCollada* root = getRoot();
	const SAnimationSegments* table = root != nullptr ? res::File::record(root->Segments) : nullptr;
	const SAnimationSegment* segments = table != nullptr ? res::File::table(table->Segments) : nullptr;
	// An empty table has no last segment to fall back on.
	if (segments == nullptr || table->Segments.Count <= 0 ||
		!res::File::isReadable(segments, static_cast<std::size_t>(table->Segments.Count) * sizeof(SAnimationSegment)))
		return nullptr;
	// The end is exclusive: with segments 0 to 10 and 10 to 20, time 10 finds the second. Times 25
	// and -1 both fall through to the last one, so a time before the first segment does not get
	// the first.
	for (std::int32_t i = 0; i < table->Segments.Count; ++i)
		if (segments[i].Start <= time && time < segments[i].End)
			return &segments[i];
	return &segments[table->Segments.Count - 1];
}

// Only visual scene 0 is searched, one top-level tree after another; nodes of further scenes are
// not found.
SNode* CColladaDatabase::getNode(const char* id) const
{
	SCollada* root = getRoot();
	SVisualScene* scene = root != nullptr ? recordAt(root->VisualScenes, 0) : nullptr;
	SNode* nodes = scene != nullptr ? res::File::table(scene->Nodes) : nullptr;
	for (std::int32_t i = 0; nodes != nullptr && i < scene->Nodes.Count; ++i)
		if (SNode* found = findNode(id, nodes[i], 0))
			return found;
	return nullptr;
}

SNode* CColladaDatabase::getNode(const char* id, SNode& node) const { return findNode(id, node, 0); }

SMaterial* CColladaDatabase::getMaterial(const char* id) const
{
	SCollada* root = getRoot();
	return root != nullptr ? findRecordById(root->Materials, id) : nullptr;
}

SEffect* CColladaDatabase::getEffect(const char* id) const
{
	SCollada* root = getRoot();
	return root != nullptr ? findRecordById(root->Effects, id) : nullptr;
}

SGeometry* CColladaDatabase::getGeometry(const char* id) const
{
	SCollada* root = getRoot();
	return root != nullptr ? findRecordById(root->Geometries, id) : nullptr;
}

SController* CColladaDatabase::getController(const char* id) const
{
	SCollada* root = getRoot();
	return root != nullptr ? findRecordById(root->Controllers, id) : nullptr;
}

SVisualScene* CColladaDatabase::getVisualScene(const char* id) const
{
	SCollada* root = getRoot();
	return root != nullptr ? findRecordById(root->VisualScenes, id) : nullptr;
}

// The bits in kinds say which tables may answer, and on success the single bit left tells the
// caller which record type to cast the result to. With kinds 48 and an id present in both
// materials and geometries, the material is returned and kinds becomes 16.
void* CColladaDatabase::find(const char* id, unsigned int& kinds) const
{
	SCollada* root = getRoot();
	if (root == nullptr)
		return nullptr;
	void* found = nullptr;
	unsigned int kind = 0;
	// Keeps the first match only, so the order of the calls below decides between tables sharing
	// an id. Each table is searched even when its bit is clear, because the lookup is evaluated as
	// an argument before the bit is tested.
	const auto tryKind = [&](unsigned int bit, void* record) {
		if (found == nullptr && (kinds & bit) != 0 && record != nullptr)
		{
			found = record;
			kind = bit;
		}
	};
	tryKind(EK_ANIMATION, findRecordById(root->Animations, id));
	tryKind(EK_ANIMATION_CLIP, findRecordById(root->Clips, id));
	tryKind(EK_IMAGE, findRecordById(root->Images, id));
	tryKind(EK_EFFECT, findRecordById(root->Effects, id));
	tryKind(EK_MATERIAL, findRecordById(root->Materials, id));
	tryKind(EK_GEOMETRY, findRecordById(root->Geometries, id));
	tryKind(EK_CONTROLLER, findRecordById(root->Controllers, id));
	tryKind(EK_VISUAL_SCENE, findRecordById(root->VisualScenes, id));
	if (found != nullptr)
		kinds = kind;
	return found;
}

// Passes the request to the factory together with this handle; without a factory there is no
// light.
scene::CLightSceneNode* CColladaDatabase::getExternalLightSceneNode(const video::CMaterial* material, std::uint16_t id,
																   std::uint32_t index, const char* url) const
{
	return Factory != nullptr ? Factory->getExternalLightSceneNode(*this, material, id, index, url) : nullptr;
}

scene::CLightSceneNode* CColladaDatabase::getExternalLightSceneNode(const video::CMaterialRenderer* renderer,
																   std::uint16_t id, std::uint32_t index,
																   const char* url) const
{
	return Factory != nullptr ? Factory->getExternalLightSceneNode(*this, renderer, id, index, url) : nullptr;
}

// Changes the container itself although the method is const, so every handle on the same file sees
// the longer list. An instance material must be linked only once: pushing the current head again
// would make it its own successor.
void CColladaDatabase::linkInstanceMaterial(SInstanceMaterial* instanceMaterial) const
{
	SCollada* root = getRoot();
	if (root == nullptr || instanceMaterial == nullptr)
		return;
	// The old head is saved in the new entry before the head is overwritten; the other way round
	// the rest of the list would be lost.
	instanceMaterial->Next = root->MaterialsWithMaps;
	root->MaterialsWithMaps.Value = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(instanceMaterial));
}

} // namespace collada
} // namespace lumora
