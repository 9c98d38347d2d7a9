#ifndef LUMORA_SCENE_CMESHCACHE_H
#define LUMORA_SCENE_CMESHCACHE_H

#include <vector>

#include "lumora/core/lumoraString.h"
#include "lumora/scene/IMeshCache.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace scene
{

//! The mesh cache: entries kept sorted by name, the bytes compared as signed 8-bit values (so a
//! byte of 0x80 or above sorts before every ASCII name) and a prefix before the longer name. Names
//! are found by binary search; meshes by a walk from the first entry. One reference at
//! construction (the creator's); it holds one on every mesh.
class CMeshCache : public IMeshCache
{
public:
	//! The driver is given to the geometry functions; it is not held.
	explicit CMeshCache(video::IVideoDriver* driver) : Driver(driver) {}
	~CMeshCache() override { clear(); }

	struct MeshEntry
	{
		core::stringc Name;
		boost::intrusive_ptr<IAnimatedMesh> Mesh;
	};

	void addMesh(const char* name, const boost::intrusive_ptr<IAnimatedMesh>& mesh) override;
	void removeMesh(const boost::intrusive_ptr<const IAnimatedMesh>& mesh) override;
	void removeMesh(const boost::intrusive_ptr<const IMesh>& mesh) override;
	std::uint32_t getMeshCount() const override { return static_cast<std::uint32_t>(Entries.size()); }
	std::int32_t getMeshIndex(const boost::intrusive_ptr<const IAnimatedMesh>& mesh) const override;
	std::int32_t getMeshIndex(const boost::intrusive_ptr<const IMesh>& mesh) const override;
	boost::intrusive_ptr<IAnimatedMesh> getMeshByIndex(std::uint32_t index) override;
	boost::intrusive_ptr<IAnimatedMesh> getMeshByFilename(const char* name) override;
	const char* getMeshFilename(std::uint32_t index) const override;
	const char* getMeshFilename(const boost::intrusive_ptr<const IAnimatedMesh>& mesh) const override;
	const char* getMeshFilename(const boost::intrusive_ptr<const IMesh>& mesh) const override;
	bool setMeshFilename(std::uint32_t index, const char* name) override;
	bool setMeshFilename(const boost::intrusive_ptr<const IAnimatedMesh>& mesh, const char* name) override;
	bool setMeshFilename(const boost::intrusive_ptr<const IMesh>& mesh, const char* name) override;
	bool isMeshLoaded(const char* name) override { return getMeshByFilename(name) != nullptr; }
	void clear() override { Entries.clear(); }
	void clearUnusedMeshes() override;

	boost::intrusive_ptr<IAnimatedMesh> addHillPlaneMesh(
		std::uint32_t mask, const char* name, const core::dimension2d<float>& tileSize,
		const core::dimension2d<std::uint32_t>& tileCount, const boost::intrusive_ptr<video::CMaterial>& material,
		const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map, float hillHeight,
		const core::dimension2d<float>& hillCount, const core::dimension2d<float>& textureRepeat) override;
	boost::intrusive_ptr<IAnimatedMesh> addTerrainMesh(const char* name, const boost::intrusive_ptr<video::CImage>& texture,
													   const boost::intrusive_ptr<video::CImage>& heightMap,
													   const core::dimension2d<float>& stretchSize, float maxHeight,
													   const core::dimension2d<int>& blockSize) override;
	boost::intrusive_ptr<IAnimatedMesh> addArrowMesh(std::uint32_t mask, const char* name, video::SColor shaftColor,
													 video::SColor headColor, std::uint32_t shaftTesselation,
													 std::uint32_t headTesselation, float totalHeight,
													 float shaftHeight, float shaftRadius, float headRadius) override;
	boost::intrusive_ptr<IAnimatedMesh> addSphereMesh(std::uint32_t mask, const char* name, float radius,
													  std::uint32_t polyCountX, std::uint32_t polyCountY) override;

	//! The name order of the entries.
	static bool nameLess(const core::stringc& a, const core::stringc& b);

private:
	//! The index of the first entry holding the mesh, or of the first whose frame 0 is it; -1.
	std::int32_t findAnimated(const IAnimatedMesh* mesh) const;
	std::int32_t findFrame(const IMesh* mesh) const;
	bool rename(std::int32_t index, const char* name);
	//! The cached mesh of the name, or the one the generator builds (wrapped and added); null for
	//! a null name or when the generator gives nothing.
	template <class TGenerate>
	boost::intrusive_ptr<IAnimatedMesh> addGenerated(const char* name, TGenerate generate);

	std::vector<MeshEntry> Entries;
	video::IVideoDriver* Driver;
};

} // namespace scene
} // namespace lumora

#endif
