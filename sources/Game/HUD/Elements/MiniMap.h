#ifndef GAME_HUD_ELEMENTS_MINIMAP_H
#define GAME_HUD_ELEMENTS_MINIMAP_H

#include <cstdint>
#include <list>

#include "Data/ASprite/SpriteAnimPlayer.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "lumora/core/position2d.h"
#include "lumora/core/vector3d.h"

class LevelObject;

//! One registered object on the minimap with its map icon's animation; only blips of a non-zero
//! kind animate.
struct MiniMapBlip
{
	LevelObject* object = nullptr;
	SpriteAnimPlayer player;
	std::uint8_t kind = 0;
};

//! The player arrow in the window's centre: the shadow two units right and down, then the arrow,
//! both turned by the angle about the centre. One record shared by the minimap.
struct MiniMapArrow
{
	ASprite* sheet = nullptr;
	int arrowFrame = 6;
	int shadowFrame = 7;
	float angle = 0.0f;
	bool visible = true;
	std::int32_t centreX = 0;
	std::int32_t centreY = 0;

	//! Nothing while the visible flag is clear.
	void draw() const;
	static MiniMapArrow& instance();
};

//! The HUD's map window, also the button with id 9 that opens the full map: the map image around
//! the followed object turned so that the view direction points up and zoomed out with speed, the
//! north marker on the border, a blip per registered object (pinned to the border when outside the
//! window) and the player arrow in the centre. Draws opaque, without the idle fade.
class MiniMap : public TouchButton
{
public:
	static constexpr int kMargin = 4;
	static constexpr float kMinimumSpeed = 20.0f;
	static constexpr float kMaximumSpeed = 100.0f;
	static constexpr float kMinimumZoom = 0.6f;
	static constexpr float kMaximumZoom = 1.5f;

	//! What one frame's placements are computed from: the view direction in the ground plane, the
	//! followed object's position, the zoom, the map's pixels per world unit, the followed point in
	//! texture space and the source rectangle of the map window in texture pixels.
	struct SView
	{
		float dx = 0.0f;
		float dy = 1.0f;
		float px = 0.0f;
		float py = 0.0f;
		float zoom = 1.0f;
		float pixelsPerUnit = 0.0f;
		//! The followed point in the map's texture space.
		float u = 0.0f;
		float v = 0.0f;
		std::int32_t srcLeft = 0;
		std::int32_t srcTop = 0;
		std::int32_t srcRight = 0;
		std::int32_t srcBottom = 0;
	};

	//! The window frame, the arrow and its shadow, the north marker (the HUD gives 5, 6, 7, 25).
	MiniMap(ASprite* sheet, int frame, int arrowFrame, int shadowFrame, int northFrame);
	~MiniMap() override;

	//! The zoom follows the followed object's speed; blips of a non-zero kind animate.
	void update(double frameMs) override;
	void draw() override;

	//! A blip for an object with a map icon and none yet, playing the icon's animation.
	void addBlip(LevelObject* object, int kind = 0);
	void removeBlip(LevelObject* object);
	//! Drops the object's blip whatever its icon now; objects call it as they go.
	void forgetObject(const LevelObject* object);
	//! The first blip of a vehicle without a loaded model.
	void removeFirstVehicleBlip();
	//! Every blip but those of categories 21 and 22 and of category 24 in state 5.
	void removeTransientBlips();
	bool hasBlip(const LevelObject* object) const;
	int getBlipCount() const { return static_cast<int>(blips.size()); }
	const std::list<MiniMapBlip>& getBlips() const { return blips; }
	//! Blips of a non-zero kind run their icon's animation; the pause map calls it while it is up.
	void advanceBlipAnimations(double frameMs);

	//! The object the map centres on (the player, or the vehicle the player drives).
	void setReferenceObject(LevelObject* object) { reference = object; }
	LevelObject* getReferenceObject() const { return reference; }
	float getZoom() const { return zoom; }
	int getNorthFrame() const { return northFrame; }

	//! The view of this frame: the camera's direction, the followed object, the map's scale and
	//! the window's source rectangle about the followed point.
	SView currentView() const;
	//! Where a point lands on screen (design units): in direction mode q is a direction from the
	//! centre, else a world position. Outside the window it is pinned to the border by its bearing,
	//! or (-1, -1) when asked to hide it.
	lumora::core::position2d<std::int32_t> place(const SView& view, float qx, float qy, bool directionMode,
												 bool hideOutside) const;
	//! The arrow's turn: the followed object's facing against the view direction.
	float arrowAngle(const SView& view) const;

private:
	//! Whether and how a blip is drawn this frame; false when it is not.
	bool blipPlace(const SView& view, const MiniMapBlip& blip, lumora::core::position2d<std::int32_t>& out) const;

	std::list<MiniMapBlip> blips;
	LevelObject* reference = nullptr;
	std::int32_t margin = kMargin;
	float zoom = 1.0f;
	float minimumSpeed = kMinimumSpeed;
	float maximumSpeed = kMaximumSpeed;
	float minimumZoom = kMinimumZoom;
	float maximumZoom = kMaximumZoom;
	int northFrame = 25;
	// The window frame's first module: its place and size.
	std::int32_t windowX = 0;
	std::int32_t windowY = 0;
	std::int32_t windowW = 0;
	std::int32_t windowH = 0;
};

#endif
