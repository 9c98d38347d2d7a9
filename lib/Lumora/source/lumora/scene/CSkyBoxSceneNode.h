#ifndef LUMORA_SCENE_CSKYBOXSCENENODE_H
#define LUMORA_SCENE_CSKYBOXSCENENODE_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/ISceneNode.h"
#include "lumora/video/CMaterialVertexAttributeMap.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/ITexture.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}
namespace scene
{

//! A cube of edge 20 centred on the active camera every frame, six faces of the built-in
//! "Unlit Textured No Depth" material drawn in the sky-box pass; the node's own rotation turns
//! the faces around the camera. Under an orthographic camera it instead draws the one face
//! texture the camera looks at over the render target. A face without a texture is not drawn.
//! Faces: 0 -Z, 1 +X, 2 +Z, 3 -X, 4 +Y, 5 -Y. Culling off; an all-zero box.
class CSkyBoxSceneNode : public ISceneNode
{
public:
	//! The textures by side: top (+Y), bottom (-Y), right (+X), left (-X), back (-Z) and front
	//! (+Z); each may be null. Textures are clamped to their edges.
	CSkyBoxSceneNode(video::IVideoDriver* driver, const boost::intrusive_ptr<video::ITexture>& top,
					 const boost::intrusive_ptr<video::ITexture>& bottom,
					 const boost::intrusive_ptr<video::ITexture>& right, const boost::intrusive_ptr<video::ITexture>& left,
					 const boost::intrusive_ptr<video::ITexture>& back,
					 const boost::intrusive_ptr<video::ITexture>& front, std::int32_t id = -1);
	~CSkyBoxSceneNode() override;

	//! Registers in the sky-box pass; always true.
	bool onRegisterSceneNode() override;
	//! Nothing without an active camera or a driver.
	void render(void* renderData) override;
	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	std::uint32_t getType() const override { return ESNT_SKY_BOX; }
	std::uint32_t getMaterialCount() const override { return 6; }
	//! The material of face i (null past 5).
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override;

	//! A new unattached sky box on the driver of newManager (this node's manager when null) with
	//! this node's members, sharing its six face materials; the parent is not used. Null without
	//! any manager.
	virtual CSkyBoxSceneNode* clone(ISceneNode* newParent, class CSceneManager* newManager);
	using ISceneNode::clone;

	//! The face an orthographic camera looking along the direction shows (0 for a NaN direction).
	static std::uint32_t getOrthographicFace(const core::vector3d<float>& direction);
	//! The vertex streams of the 24 face vertices (fan i is vertices 4i to 4i + 3).
	const boost::intrusive_ptr<video::CVertexStreams>& getVertexStreams() const { return VertexStreams; }

private:
	//! The texture the face material holds, or null.
	boost::intrusive_ptr<video::ITexture> getFaceTexture(std::uint32_t face) const;
	void renderOrthographic(video::IVideoDriver& driver, const core::vector3d<float>& direction) const;
	void renderCube(video::IVideoDriver& driver, const core::vector3d<float>& cameraPosition) const;
	//! The 24 vertices in a buffer of the driver, and streams over it.
	void createVertices(video::IVideoDriver& driver);

	core::aabbox3d<float> Box;
	boost::intrusive_ptr<video::CVertexStreams> VertexStreams;
	boost::intrusive_ptr<video::CMaterial> FaceMaterials[6];
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> AttributeMap;
	std::uint16_t TextureParameterId = 0xFFFF;
};

} // namespace scene
} // namespace lumora

#endif
