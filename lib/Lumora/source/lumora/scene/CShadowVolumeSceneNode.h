#ifndef LUMORA_SCENE_CSHADOWVOLUMESCENENODE_H
#define LUMORA_SCENE_CSHADOWVOLUMESCENENODE_H

#include <cstdint>
#include <vector>

#include "lumora/core/aabbox3d.h"
#include "lumora/scene/IShadowVolumeSceneNode.h"
#include "lumora/scene/SShadowVolume.h"
#include "lumora/scene/ShadowMeshData.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace scene
{

//! Extrudes its shadow mesh away from every shadow-casting light of the driver into volumes and
//! draws them into the stencil buffer in two passes (all nodes' first passes before any second
//! pass); the scene manager then darkens where the stencil says. The type's bits say whether the
//! mesh is static (positions and silhouettes kept while the light stays), whether volumes are
//! capped and drawn depth-fail, and whether sides come from silhouette edges or from every edge
//! of the lit triangles. Works in its parent's space; culled never. Holds a reference on the mesh.
//!
//! A buffer that cannot be read (no triangle list, indices past its vertices or leaving their
//! buffer) casts no volume, with a log line. The export ("STSV") holds 16-bit indices: volumes
//! with more distinct vertices than they can number are refused with a log line.
class CShadowVolumeSceneNode : public IShadowVolumeSceneNode
{
public:
	CShadowVolumeSceneNode(video::IVideoDriver* driver, const boost::intrusive_ptr<IMesh>& shadowMesh, std::int32_t id,
						   std::uint32_t type, float infinity);
	~CShadowVolumeSceneNode() override;

	//! Loads the shared material from "ShadowVolume.bdae" on first need (through the material
	//! renderer manager's effect-file reader) and counts the node; the last unSetup releases it.
	static void setupMaterials(video::IVideoDriver* driver);
	static void unSetupMaterials();

	std::uint32_t getType() const override { return ESNT_SHADOW_VOLUME; }
	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	void setShadowMesh(const boost::intrusive_ptr<IMesh>& mesh) override;
	void updateShadowVolumes() override;
	//! Registers in the shadow-volume pass twice: render data 1 (first pass) and 2 (second).
	bool onRegisterSceneNode() override;
	void render(void* renderData) override;
	std::int32_t load(io::IReadFile* file) override;
	std::int32_t save(const char* fileName, bool enabled, const core::CMatrix4<float>& transform) override;
	std::int32_t save(io::IWriteFile* file, bool enabled, const core::CMatrix4<float>& transform,
					  os::E_ENDIAN byteOrder) override;

	bool isStatic() const { return Static; }
	bool usesZFail() const { return ZFail; }
	bool usesSilhouette() const { return Silhouette; }
	//! Slots filled by the latest update, and all slots kept.
	std::uint32_t getShadowVolumesUsed() const { return ShadowVolumesUsed; }
	const std::vector<SShadowVolume>& getShadowVolumes() const { return ShadowVolumes; }

private:
	void createShadowVolume(const boost::intrusive_ptr<CMeshBuffer>& meshBuffer, const core::vector3d<float>& light,
							std::uint16_t lightType);
	void createFacingTriangleVolume(SShadowVolume& volume, const core::vector3d<float>& light,
									std::uint16_t lightType, bool caps);
	void createSilhouetteVolume(SShadowVolume& volume, const boost::intrusive_ptr<CMeshBuffer>& meshBuffer,
								const core::vector3d<float>& light, std::uint16_t lightType, bool caps);
	//! Caps one lit triangle: near corners pushed off the mesh, extruded copies, both caps.
	void capTriangle(SShadowVolume& volume, const std::uint32_t (&corners)[3], const core::vector3d<float>& farLight,
					 std::uint16_t lightType);
	void addSideQuad(SShadowVolume& volume, std::uint32_t e0, std::uint32_t e1, const core::vector3d<float>& farLight,
					 std::uint16_t lightType, bool normalize);
	core::vector3d<float> getProjectedVertex(const core::vector3d<float>& vertex, const core::vector3d<float>& light,
											 std::uint16_t lightType, bool normalize) const;
	//! Creates the slot's driver objects on first use, else points them at the current arrays.
	void updateDriverObjects(SShadowVolume& volume, video::IVideoDriver* driver);

	std::vector<SShadowVolume> ShadowVolumes;
	boost::intrusive_ptr<IMesh> ShadowMesh;
	std::vector<std::uint32_t> EdgeScratch;
	std::uint32_t ShadowVolumesUsed = 0;
	core::aabbox3d<float> Box;
	float Infinity;
	bool Static, Dirty, ZFail, Silhouette;
	float CapOffset = 0.5f;
	//! Reused for every buffer read.
	SShadowMeshData MeshData;
};

} // namespace scene
} // namespace lumora

#endif
