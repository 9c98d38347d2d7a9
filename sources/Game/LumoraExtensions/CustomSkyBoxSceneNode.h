#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_CUSTOMSKYBOXSCENENODE_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_CUSTOMSKYBOXSCENENODE_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SColor.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/video/CMaterial.h"

class SkyBillboardSceneNode;

//! The level's sky: the dome, the far city ring and the sun and moon, drawn around the camera
//! behind everything else in the far part of the depth range.
class CustomSkyBoxSceneNode : public lumora::scene::ISceneNode
{
public:
	CustomSkyBoxSceneNode(const char* backgroundTextureName, std::int32_t id);
	~CustomSkyBoxSceneNode() override;

	bool onRegisterSceneNode() override;
	void render(void* renderData) override;
	const lumora::core::aabbox3d<float>& getBoundingBox() const override;
	std::uint32_t getMaterialCount() const override;
	std::uint32_t getType() const override;
	virtual boost::intrusive_ptr<lumora::video::CMaterial>& getMaterialRef(bool city);
	ISceneNode* clone() override;

	void setBackgroundTexture(const char* name);
	void setSkyColors(lumora::video::SColor c0, lumora::video::SColor c1, lumora::video::SColor c2,
					  lumora::video::SColor c3, lumora::video::SColor c4);
	void setCityColor(lumora::video::SColor color);
	void setNight(bool night);

	SkyBillboardSceneNode* sunBillboard = nullptr;
	SkyBillboardSceneNode* moonBillboard = nullptr;
};

#endif
