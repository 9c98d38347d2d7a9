#ifndef GAME_LUMORAEXTENSIONS_CUSTOMSKYBOXSCENENODE_H
#define GAME_LUMORAEXTENSIONS_CUSTOMSKYBOXSCENENODE_H

#include <array>
#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SColor.h"
#include "lumora/core/dimension2d.h"
#include "lumora/core/lumoraString.h"
#include "lumora/core/vector2d.h"
#include "lumora/core/vector3d.h"
#include "lumora/scene/CBillboardSceneNode.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/video/CMaterial.h"

namespace lumora::scene
{
class ICameraSceneNode;
} // namespace lumora::scene

//! The sun or the moon of the sky: a billboard the day/night cycle places at `direction` from the
//! camera and sizes from `baseSize`.
class SkyBillboardSceneNode : public lumora::scene::CBillboardSceneNode
{
public:
	using CBillboardSceneNode::CBillboardSceneNode;

	lumora::core::dimension2d<float> baseSize = lumora::core::dimension2d<float>(1024.0f, 1024.0f);
	lumora::core::vector3d<float> direction = lumora::core::vector3d<float>(0, 0, 0); // from the camera
};

//! The game's sky: the scene "./skybox.bdae" (a dome "sky-mesh" recoloured band by band and a
//! ring of far city silhouettes "farcity-mesh" that switches to its night image) and the sun and
//! moon billboards, all drawn around the camera in the far slice of the depth range. It is
//! invisible outside its own render, so the scene manager's normal passes never draw it.
class CustomSkyBoxSceneNode : public lumora::scene::ISceneNode
{
public:
	//! Heights of the dome kept apart; a dome with more keeps the lowest.
	static constexpr std::size_t kMaxColorBands = 256;
	//! The characters s, k, y, _ from the low byte up.
	static constexpr std::uint32_t kNodeType = 1601792883u;
	//! The far value the sky is drawn with.
	static constexpr float kSkyFarValue = 153000.0f;
	//! How far the night image lies above the day image in the far city's texture.
	static constexpr float kNightTexCoordShift = -0.25f;

	//! Loads the sky scene through the application's device; backgroundTextureName may be null.
	//! Without a device, or a scene without "sky-mesh", the node stays empty and draws nothing.
	CustomSkyBoxSceneNode(const char* backgroundTextureName, std::int32_t id);
	~CustomSkyBoxSceneNode() override;

	//! Registers in the automatic pass with the largest key; answers true.
	bool onRegisterSceneNode() override;
	//! Draws the dome, the visible bodies and the far city with the sky's far value in
	//! [depthSplit, 1], then leaves the camera and the depth range as the near layer wants them.
	void render(void* renderData) override;
	const lumora::core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	std::uint32_t getMaterialCount() const override { return 2; }
	std::uint32_t getType() const override { return kNodeType; }
	//! The far city's material when first is set, else the second, always empty, material.
	virtual boost::intrusive_ptr<lumora::video::CMaterial>& getMaterialRef(bool first);
	//! Not supported: logs and answers null.
	ISceneNode* clone() override;

	//! Gives the far city the texture of that name (loaded once per change of name).
	void setBackgroundTexture(const char* name);
	//! Recolours the dome's bands c0, c1, c2, c3, c2, c1, c0 from the bottom, the lowest three
	//! with c4's blue added (saturating); bands above the seventh white.
	void setSkyColors(lumora::video::SColor c0, lumora::video::SColor c1, lumora::video::SColor c2,
					  lumora::video::SColor c3, lumora::video::SColor c4);
	//! Every vertex colour of the far city.
	void setCityColor(lumora::video::SColor color);
	//! The far city's night image (texture v shifted by -0.25 from the saved coordinates) or its
	//! day image; nothing when the state does not change.
	void setNight(bool night);

	// What the day/night cycle and the tests read.
	lumora::scene::ISceneNode* getSkyMesh() const { return skyMesh; }
	lumora::scene::ISceneNode* getCityMesh() const { return cityMesh; }
	std::size_t getColorBandCount() const { return colorBandCount; }
	const std::vector<std::uint32_t>& getColorBand(std::size_t band) const { return skyColorGroups[band]; }
	bool getNight() const { return isNight; }
	//! How many times the dome's colours were written and handed back to the driver.
	std::uint32_t getColorCommits() const { return colorCommits; }
	const lumora::core::stringc& getBackgroundTextureName() const { return backgroundTextureName; }

	SkyBillboardSceneNode* sunBillboard = nullptr;  // one reference; null when disabled
	SkyBillboardSceneNode* moonBillboard = nullptr; // one reference; null when disabled

private:
	//! A billboard of the texture under the scene root, invisible, on layer 100.
	SkyBillboardSceneNode* createSkyBillboard(const char* textureName);
	//! The dome's vertex indices by height band, lowest first.
	void buildColorBands();
	void saveCityTexCoords();
	//! Shows the body when its direction is above the horizon and puts it at the camera plus it.
	void placeBody(SkyBillboardSceneNode* body, lumora::scene::ICameraSceneNode& camera);

	std::array<std::vector<std::uint32_t>, kMaxColorBands> skyColorGroups;
	std::size_t colorBandCount = 0;
	std::vector<lumora::core::vector2d<float>> savedCityTexCoords;
	lumora::core::aabbox3d<float> Box;
	boost::intrusive_ptr<lumora::video::CMaterial> cityMaterial;
	boost::intrusive_ptr<lumora::video::CMaterial> secondMaterial;
	lumora::scene::ISceneNode* skyMesh = nullptr;  // not owned
	lumora::scene::ISceneNode* cityMesh = nullptr; // not owned
	boost::intrusive_ptr<lumora::scene::CMeshBuffer> domeBuffer; // first buffers of the two meshes
	boost::intrusive_ptr<lumora::scene::CMeshBuffer> cityBuffer;
	std::uint32_t colorCommits = 0;
	bool isNight = false;
	lumora::core::stringc backgroundTextureName;
};

#endif
