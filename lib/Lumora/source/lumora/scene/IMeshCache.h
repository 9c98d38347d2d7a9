#ifndef LUMORA_SCENE_IMESHCACHE_H
#define LUMORA_SCENE_IMESHCACHE_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/core/SColor.h"
#include "lumora/core/dimension2d.h"
#include "lumora/scene/IAnimatedMesh.h"
#include "lumora/video/CImage.h"

namespace lumora
{
namespace scene
{

//! The scene manager's table of loaded and generated meshes by file name. Look-ups answer null, -1
//! or false when nothing matches; index arguments out of range give null, nothing or false.
class IMeshCache : public IObject
{
public:
	//! Keeps the mesh under the name; the name is stored with the ASCII capitals lowered.
	virtual void addMesh(const char* name, const boost::intrusive_ptr<IAnimatedMesh>& mesh) = 0;
	//! Removes the first entry of that mesh (null does nothing).
	virtual void removeMesh(const boost::intrusive_ptr<const IAnimatedMesh>& mesh) = 0;
	//! Removes the first entry whose frame 0 is that mesh.
	virtual void removeMesh(const boost::intrusive_ptr<const IMesh>& mesh) = 0;
	virtual std::uint32_t getMeshCount() const = 0;
	virtual std::int32_t getMeshIndex(const boost::intrusive_ptr<const IAnimatedMesh>& mesh) const = 0;
	virtual std::int32_t getMeshIndex(const boost::intrusive_ptr<const IMesh>& mesh) const = 0;
	virtual boost::intrusive_ptr<IAnimatedMesh> getMeshByIndex(std::uint32_t index) = 0;
	//! The mesh of the name with its ASCII capitals lowered.
	virtual boost::intrusive_ptr<IAnimatedMesh> getMeshByFilename(const char* name) = 0;
	virtual const char* getMeshFilename(std::uint32_t index) const = 0;
	virtual const char* getMeshFilename(const boost::intrusive_ptr<const IAnimatedMesh>& mesh) const = 0;
	virtual const char* getMeshFilename(const boost::intrusive_ptr<const IMesh>& mesh) const = 0;
	//! Renames an entry with the name exactly as given (not lowered) and sorts the entries again.
	virtual bool setMeshFilename(std::uint32_t index, const char* name) = 0;
	virtual bool setMeshFilename(const boost::intrusive_ptr<const IAnimatedMesh>& mesh, const char* name) = 0;
	virtual bool setMeshFilename(const boost::intrusive_ptr<const IMesh>& mesh, const char* name) = 0;
	virtual bool isMeshLoaded(const char* name) = 0;
	//! Releases every mesh.
	virtual void clear() = 0;
	//! Removes every mesh that only the cache holds.
	virtual void clearUnusedMeshes() = 0;

	// Generated meshes, kept under the name: a name already there answers its mesh and ignores the
	// other arguments; a null name gives null. Arguments as the geometry functions take them.
	virtual boost::intrusive_ptr<IAnimatedMesh> addHillPlaneMesh(
		std::uint32_t mask, const char* name, const core::dimension2d<float>& tileSize,
		const core::dimension2d<std::uint32_t>& tileCount, const boost::intrusive_ptr<video::CMaterial>& material,
		const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map, float hillHeight,
		const core::dimension2d<float>& hillCount, const core::dimension2d<float>& textureRepeat) = 0;
	virtual boost::intrusive_ptr<IAnimatedMesh> addTerrainMesh(const char* name,
															   const boost::intrusive_ptr<video::CImage>& texture,
															   const boost::intrusive_ptr<video::CImage>& heightMap,
															   const core::dimension2d<float>& stretchSize,
															   float maxHeight, const core::dimension2d<int>& blockSize) = 0;
	//! Note the colours before the tesselations.
	virtual boost::intrusive_ptr<IAnimatedMesh> addArrowMesh(std::uint32_t mask, const char* name,
															 video::SColor shaftColor, video::SColor headColor,
															 std::uint32_t shaftTesselation, std::uint32_t headTesselation,
															 float totalHeight, float shaftHeight, float shaftRadius,
															 float headRadius) = 0;
	virtual boost::intrusive_ptr<IAnimatedMesh> addSphereMesh(std::uint32_t mask, const char* name, float radius,
															  std::uint32_t polyCountX, std::uint32_t polyCountY) = 0;
};

} // namespace scene
} // namespace lumora

#endif
