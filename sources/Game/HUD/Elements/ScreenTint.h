#ifndef GAME_HUD_ELEMENTS_SCREENTINT_H
#define GAME_HUD_ELEMENTS_SCREENTINT_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "Game/HUD/Elements/HudElement.h"

namespace lumora
{
namespace video
{
class CMaterial;
class IVideoDriver;
} // namespace video
} // namespace lumora

//! The gradient multiplied over the lower part of the view, drawn before every other HUD element
//! (layer 0). Its colours come from the environment zone the player is in, its strength from the
//! time of day; it draws one rectangle in the "Multiply" effect of "./AlphaTest.bdae" over a
//! column of "./effect.tga", fading from the middle colour to the bottom one.
class ScreenTint : public HudElement
{
public:
	static constexpr const char* kEffectFile = "./AlphaTest.bdae";
	static constexpr const char* kEffectName = "Multiply";
	static constexpr const char* kTextureFile = "./effect.tga";
	//! The texture column the band samples.
	static constexpr int kSourceLeft = 64;
	static constexpr int kSourceRight = 96;
	//! The technique set when there is no material, and after the draw.
	static constexpr std::uint8_t kNoTechnique = 0xFF;

	//! Builds the material from the sheet device's driver; a missing container, effect or
	//! texture is logged once and the tint draws without it.
	ScreenTint();
	~ScreenTint() override;
	ScreenTint(const ScreenTint&) = delete;
	ScreenTint& operator=(const ScreenTint&) = delete;

	void draw() override;
	int getDrawLayer() const override { return 0; }

	//! The three ARGB colour words (0xAARRGGBB); only their colour bytes are drawn.
	void setColours(std::uint32_t topColour, std::uint32_t middleColour, std::uint32_t bottomColour);
	void setIntensity(float value) { intensity = value; }
	std::uint32_t getTop() const { return top; }
	std::uint32_t getMiddle() const { return middle; }
	std::uint32_t getBottom() const { return bottom; }
	float getIntensity() const { return intensity; }
	const boost::intrusive_ptr<lumora::video::CMaterial>& getMaterial() const { return material; }

	//! The corner alpha of an intensity: clamped to 0..1 first (a non-finite one reads as 0), so
	//! an intensity past 1 stays opaque instead of wrapping.
	static std::uint8_t alphaOf(float intensity);
	//! The band's height on a target of that height for a ratio in percent (none for a
	//! non-positive or non-finite ratio, the whole target at most).
	static int bandHeight(int targetHeight, float ratioPercent);

private:
	static lumora::video::IVideoDriver* driver();
	void makeMaterial(lumora::video::IVideoDriver* d);

	boost::intrusive_ptr<lumora::video::CMaterial> material;
	float intensity = 1.0f;
	std::uint32_t top = 0;
	std::uint32_t middle = 0;
	std::uint32_t bottom = 0;
	//! Set when the texture was missing at construction: the draw then goes without it and
	//! does not ask again (the manager would log each time).
	bool textureMissing = false;
};

#endif
