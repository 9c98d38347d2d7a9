#ifndef LUMORA_COLLADA_CCORONASSCENENODE_H
#define LUMORA_COLLADA_CCORONASSCENENODE_H

#include <cstdint>

#include "lumora/core/dimension2d.h"
#include "lumora/scene/CFacingQuad.h"
#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace scene
{
class ICameraSceneNode;
}
namespace collada
{
class CColladaDatabase;
class CRootSceneNode;
struct SCoronas;

//! The glow sprite of a light: a quad of 4 x width by 4 x height at view depth 2 over the node's
//! screen position, parallel to the screen, turned about the viewing direction by the roll base
//! plus roll factor half-turns per 50 units of distance to the camera, and drawn with the depth
//! test always passing (the previous depth function restored after). A node whose projected
//! depth is 0 has no screen position and is not drawn in that frame. Culling off; box ±1.
class CCoronasSceneNode : public scene::ISceneNode
{
public:
	//! What a registration filter is asked about.
	struct SFilterQuery
	{
		core::vector3d<float> NodePosition;
		core::vector3d<float> CameraPosition;
	};
	//! True keeps the node out of the render passes for the frame.
	using RegistrationFilter = bool (*)(const SFilterQuery* query);

	//! Name, size (a 0 kept), roll and the record's other values from the record; white corners.
	CCoronasSceneNode(const CColladaDatabase& database, video::IVideoDriver* driver, SCoronas* coronas,
					  CRootSceneNode* root);

	//! Size = d with a 0 replaced by 1; the box stays.
	virtual void setSize(const core::dimension2d<float>& size);
	const core::dimension2d<float>& getSize() const { return Size; }

	//! Registers in the automatic pass unless the filter refuses (the filter is asked only with
	//! an active camera); true either way.
	bool onRegisterSceneNode() override;
	//! Rebuilds the quad from the driver's view and projection; draws when renderData is not
	//! null. Nothing without an active camera or a driver.
	void render(void* renderData) override;
	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	std::uint32_t getType() const override { return scene::ESNT_COLLADA_CORONAS; }
	std::uint32_t getMaterialCount() const override { return 1; }
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t) const override { return Material; }
	void setMaterial(const boost::intrusive_ptr<video::CMaterial>& material) { Material = material; }

	//! "Width", "Height" and "VColor" (corner 0's colour) only.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! The same names (VColor to corner 0 only), then setSize.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	void setRegistrationFilter(RegistrationFilter filter) { Filter = filter; }
	float getRollFactor() const { return RollFactor; }
	float getRollBase() const { return RollBase; }
	CRootSceneNode* getRoot() const { return Root; }
	//! The record's two further values and its flag, kept for the game.
	std::uint32_t getRecordValue(std::uint32_t index) const { return RecordValues[index & 1]; }
	bool getRecordFlag() const { return RecordFlag; }
	//! The corners as last rebuilt.
	const scene::CFacingQuad& getQuad() const { return Quad; }

private:
	//! False when the node has no screen position (projected depth 0).
	bool rebuildQuad(const scene::ICameraSceneNode& camera, const video::IVideoDriver& driver);

	RegistrationFilter Filter = nullptr;
	float RollFactor;
	float RollBase;
	std::uint32_t RecordValues[2];
	bool RecordFlag;
	core::dimension2d<float> Size;
	core::aabbox3d<float> Box;
	boost::intrusive_ptr<video::CMaterial> Material;
	scene::CFacingQuad Quad;
	CRootSceneNode* Root;
};

} // namespace collada
} // namespace lumora

#endif
