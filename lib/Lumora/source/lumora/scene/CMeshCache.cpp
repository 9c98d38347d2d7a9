/*
 * Keeps named animated meshes in one vector ordered by nameLess, so a name is found by binary
 * search while a mesh pointer takes a linear scan. Adding inserts at the right place and renaming
 * sorts again, because the searches rely on that order. An index is therefore good only until the
 * next addition, removal or rename. The generating methods pass a lambda to addGenerated, which
 * runs it for a name not yet present and stores the result wrapped in an animated mesh.
 */
#include "lumora/scene/CMeshCache.h"

#include <algorithm>

#include "lumora/core/heapsort.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/scene/SAnimatedMesh.h"

namespace lumora
{
namespace scene
{
namespace
{
// Folds only A to Z, by adding 32: 'A' (65) becomes 'a' (97). Other bytes pass unchanged, so names
// that differ in the case of an accented letter stay distinct.
core::stringc lowerCased(const char* name)
{
	core::stringc lowered(name);
	for (char& c : lowered)
	{
		if (c >= 'A' && c <= 'Z')
			c = static_cast<char>(c + 32);
	}
	return lowered;
}

// The result carries no reference and serves only to compare addresses.
IMesh* frameZero(const boost::intrusive_ptr<IAnimatedMesh>& mesh)
{
	return mesh ? mesh->getMesh(0, 255, -1, -1).get() : nullptr;
}
} // namespace

// The one ordering that insertion, search and sorting must share. Where the common part is equal
// the shorter name comes first, so "box" sorts before "box2".
bool CMeshCache::nameLess(const core::stringc& a, const core::stringc& b)
{
	const std::size_t common = std::min(a.size(), b.size());
	for (std::size_t i = 0; i < common; ++i)
	{
		// Plain char is signed on some platforms and unsigned on others; the cast fixes one order.
		// Byte 0xE9 counts as -23 and sorts before 'a'.
		const auto left = static_cast<signed char>(a[i]);
		const auto right = static_cast<signed char>(b[i]);
		if (left != right)
			return left < right;
	}
	return a.size() < b.size();
}

void CMeshCache::addMesh(const char* name, const boost::intrusive_ptr<IAnimatedMesh>& mesh)
{
	MeshEntry entry{lowerCased(name != nullptr ? name : ""), mesh};
	// A name already present is not replaced: upper_bound puts the new entry after its equals,
	// while the lower_bound in getMeshByFilename finds the first of them.
	auto place = std::upper_bound(Entries.begin(), Entries.end(), entry,
								  [](const MeshEntry& a, const MeshEntry& b) { return nameLess(a.Name, b.Name); });
	Entries.insert(place, std::move(entry));
}

// Null is compared like any other pointer and finds the first entry stored without a mesh, if
// there is one; removeMesh turns null away beforehand.
std::int32_t CMeshCache::findAnimated(const IAnimatedMesh* mesh) const
{
	for (std::size_t i = 0; i < Entries.size(); ++i)
	{
		if (Entries[i].Mesh.get() == mesh)
			return static_cast<std::int32_t>(i);
	}
	return -1;
}

std::int32_t CMeshCache::findFrame(const IMesh* mesh) const
{
	for (std::size_t i = 0; i < Entries.size(); ++i)
	{
		// Entries without a mesh are skipped, since frameZero gives null for them and would match
		// a null argument.
		if (Entries[i].Mesh && frameZero(Entries[i].Mesh) == mesh)
			return static_cast<std::int32_t>(i);
	}
	return -1;
}

void CMeshCache::removeMesh(const boost::intrusive_ptr<const IAnimatedMesh>& mesh)
{
	if (!mesh)
		return;
	const std::int32_t index = findAnimated(mesh.get());
	if (index >= 0)
		Entries.erase(Entries.begin() + index);
}

void CMeshCache::removeMesh(const boost::intrusive_ptr<const IMesh>& mesh)
{
	if (!mesh)
		return;
	const std::int32_t index = findFrame(mesh.get());
	if (index >= 0)
		Entries.erase(Entries.begin() + index);
}

std::int32_t CMeshCache::getMeshIndex(const boost::intrusive_ptr<const IAnimatedMesh>& mesh) const
{
	return findAnimated(mesh.get());
}

std::int32_t CMeshCache::getMeshIndex(const boost::intrusive_ptr<const IMesh>& mesh) const
{
	return findFrame(mesh.get());
}

boost::intrusive_ptr<IAnimatedMesh> CMeshCache::getMeshByIndex(std::uint32_t index)
{
	return index < Entries.size() ? Entries[index].Mesh : nullptr;
}

boost::intrusive_ptr<IAnimatedMesh> CMeshCache::getMeshByFilename(const char* name)
{
	if (name == nullptr)
		return nullptr;
	const core::stringc key = lowerCased(name);
	auto found = std::lower_bound(Entries.begin(), Entries.end(), key,
								  [](const MeshEntry& entry, const core::stringc& k) { return nameLess(entry.Name, k); });
	// lower_bound yields the first name not less than the key; only if the key is not less than
	// that name either are the two equal. Without the second test, looking up "box" could return
	// "box2".
	if (found == Entries.end() || nameLess(key, found->Name))
		return nullptr;
	return found->Mesh;
}

const char* CMeshCache::getMeshFilename(std::uint32_t index) const
{
	// The pointer leads into the entry's own string, so it must not be kept across a change of the
	// cache.
	return index < Entries.size() ? Entries[index].Name.c_str() : nullptr;
}

const char* CMeshCache::getMeshFilename(const boost::intrusive_ptr<const IAnimatedMesh>& mesh) const
{
	const std::int32_t index = findAnimated(mesh.get());
	return index >= 0 ? Entries[static_cast<std::size_t>(index)].Name.c_str() : nullptr;
}

const char* CMeshCache::getMeshFilename(const boost::intrusive_ptr<const IMesh>& mesh) const
{
	const std::int32_t index = mesh ? findFrame(mesh.get()) : -1;
	return index >= 0 ? Entries[static_cast<std::size_t>(index)].Name.c_str() : nullptr;
}

// The index is signed so that the -1 of a failed search can be passed straight in and is refused
// here.
bool CMeshCache::rename(std::int32_t index, const char* name)
{
	if (index < 0 || static_cast<std::size_t>(index) >= Entries.size())
		return false;
	Entries[static_cast<std::size_t>(index)].Name = name != nullptr ? name : "";
	// The new name may belong anywhere, so the whole array is sorted again; afterwards the given
	// index may denote another entry.
	if (Entries.size() >= 2)
		core::heapsort(Entries.data(), Entries.size(),
					   [](const MeshEntry& a, const MeshEntry& b) { return nameLess(a.Name, b.Name); });
	return true;
}

bool CMeshCache::setMeshFilename(std::uint32_t index, const char* name)
{
	return index < Entries.size() && rename(static_cast<std::int32_t>(index), name);
}

bool CMeshCache::setMeshFilename(const boost::intrusive_ptr<const IAnimatedMesh>& mesh, const char* name)
{
	return rename(findAnimated(mesh.get()), name);
}

bool CMeshCache::setMeshFilename(const boost::intrusive_ptr<const IMesh>& mesh, const char* name)
{
	return mesh && rename(findFrame(mesh.get()), name);
}

void CMeshCache::clearUnusedMeshes()
{
	// After an erase i stays, because the next entry has moved into its place and would otherwise
	// be skipped.
	for (std::size_t i = 0; i < Entries.size();)
	{
		// A count of 1 is the cache's own reference. A mesh stored under two names counts at least
		// 2 and stays.
		if (Entries[i].Mesh && Entries[i].Mesh->getReferenceCount() == 1)
			Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(i));
		else
			++i;
	}
}

// The name alone decides: when it is taken, generate does not run and the new arguments have no
// effect. Asking for a sphere of radius 5 under the name of one of radius 1 returns the existing
// one. A null name or a failed generation gives null and stores nothing.
template <class TGenerate>
boost::intrusive_ptr<IAnimatedMesh> CMeshCache::addGenerated(const char* name, TGenerate generate)
{
	if (name == nullptr)
		return nullptr;
	if (isMeshLoaded(name))
		return getMeshByFilename(name);
	boost::intrusive_ptr<IMesh> mesh = generate();
	if (!mesh)
		return nullptr;
	boost::intrusive_ptr<SAnimatedMesh> animated(new SAnimatedMesh(0));
	animated->recalculateBoundingBox();
	animated->addMesh(mesh);
	animated->recalculateBoundingBox();
	addMesh(name, animated);
	return animated;
}

boost::intrusive_ptr<IAnimatedMesh> CMeshCache::addHillPlaneMesh(
	std::uint32_t mask, const char* name, const core::dimension2d<float>& tileSize,
	const core::dimension2d<std::uint32_t>& tileCount, const boost::intrusive_ptr<video::CMaterial>& material,
	const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map, float hillHeight,
	const core::dimension2d<float>& hillCount, const core::dimension2d<float>& textureRepeat)
{
	// Capturing by reference works because addGenerated calls the lambda before it returns and
	// does not keep it.
	return addGenerated(name, [&] {
		return createHillPlaneMesh(mask, Driver, tileSize, tileCount, material, map, hillHeight, hillCount,
								   textureRepeat);
	});
}

boost::intrusive_ptr<IAnimatedMesh> CMeshCache::addTerrainMesh(const char* name,
															   const boost::intrusive_ptr<video::CImage>& texture,
															   const boost::intrusive_ptr<video::CImage>& heightMap,
															   const core::dimension2d<float>& stretchSize,
															   float maxHeight, const core::dimension2d<int>& blockSize)
{
	return addGenerated(name, [&] {
		return createTerrainMesh(texture, heightMap, stretchSize, maxHeight, Driver, blockSize, false);
	});
}

boost::intrusive_ptr<IAnimatedMesh> CMeshCache::addArrowMesh(std::uint32_t mask, const char* name,
															 video::SColor shaftColor, video::SColor headColor,
															 std::uint32_t shaftTesselation,
															 std::uint32_t headTesselation, float totalHeight,
															 float shaftHeight, float shaftRadius, float headRadius)
{
	// createArrowMesh takes the colours last and the tesselations first, unlike this method's own
	// parameter order.
	return addGenerated(name, [&] {
		return createArrowMesh(mask, Driver, shaftTesselation, headTesselation, totalHeight, shaftHeight, shaftRadius,
							   headRadius, shaftColor, headColor);
	});
}

boost::intrusive_ptr<IAnimatedMesh> CMeshCache::addSphereMesh(std::uint32_t mask, const char* name, float radius,
															  std::uint32_t polyCountX, std::uint32_t polyCountY)
{
	return addGenerated(name, [&] { return createSphereMesh(mask, Driver, radius, polyCountX, polyCountY); });
}

} // namespace scene
} // namespace lumora
