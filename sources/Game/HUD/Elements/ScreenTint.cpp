/*
 * Paints one vertical gradient band along the bottom of the current render target. The constructor
 * builds the material once from the files it finds and leaves the element hidden, so nothing is
 * drawn until it is shown. Each draw reads the switches, intensity, colours and band ratio afresh,
 * binds the material, paints and unbinds it. A missing resource is remembered, as an empty
 * material or in textureMissing, so it is not looked for again every frame.
 */
#include "Game/HUD/Elements/ScreenTint.h"

#include <cmath>

#include "Data/ASprite/ASprite.h"
#include "Game/Performance/PerformanceProfile.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Utils/Tweak/EnvZoneTweakGroup.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/IDevice.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/SColor.h"
#include "lumora/core/rect.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/os/Printer.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/ETextureTypes.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

namespace screentint
{
// No device or no file system counts as a missing file, so callers need no null checks of their
// own.
bool fileThere(lumora::IDevice* device, const char* name)
{
	return device != nullptr && device->getFileSystem() != nullptr && device->getFileSystem()->existFile(name);
}
} // namespace screentint

ScreenTint::ScreenTint() : HudElement(nullptr, 0, true)
{
	// This is the only call, so without a driver at construction the material stays empty and draw
	// goes on with kNoTechnique.
	makeMaterial(driver());
	hide();
}

// Here, where the material's type is whole.
ScreenTint::~ScreenTint() = default;

lumora::video::IVideoDriver* ScreenTint::driver()
{
	lumora::IDevice* device = ASprite::device();
	return device != nullptr ? device->getVideoDriver() : nullptr;
}

void ScreenTint::makeMaterial(lumora::video::IVideoDriver* d)
{
	if (d == nullptr)
		return;
	lumora::IDevice* device = d->getDevice() != nullptr ? d->getDevice() : ASprite::device();
	// Checked first so that each missing file gives one line of ours, not the loaders' as well.
	if (!screentint::fileThere(device, kEffectFile))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "ScreenTint: no \"%s\"; the tint draws with technique 255",
								  kEffectFile);
	}
	else
	{
		lumora::collada::CColladaDatabase database(kEffectFile, &lumora::collada::CColladaDatabase::DefaultFactory);
		// A missing effect would give the engine's fallback renderer: none is better here.
		if (database.getResFile() == nullptr || database.getEffect(kEffectName) == nullptr)
			lumora::os::Printer::logf(lumora::ELL_WARNING,
									  "ScreenTint: \"%s\" has no effect \"%s\"; the tint draws with technique 255",
									  kEffectFile, kEffectName);
		else
			material = lumora::video::CMaterial::allocate(database.constructEffect(d, kEffectName, nullptr));
	}
	if (!screentint::fileThere(device, kTextureFile))
	{
		textureMissing = true;
		lumora::os::Printer::logf(lumora::ELL_WARNING, "ScreenTint: no \"%s\"; the tint draws without its texture",
								  kTextureFile);
		return;
	}
	// Without a material there is no parameter to bind the texture to. textureMissing stays false
	// here, so draw can still fetch the texture itself.
	if (!material || d->getTextureManager() == nullptr)
		return;
	const boost::intrusive_ptr<lumora::video::ITexture> texture = d->getTextureManager()->getTexture(kTextureFile);
	// The column is spread over the whole width: filtered, its left edge would take in the
	// column before it, so the texels are taken as they are.
	if (texture)
	{
		texture->setMinFilter(lumora::video::ETFT_NEAREST);
		texture->setMagFilter(lumora::video::ETFT_NEAREST);
	}
	// An effect without a texture parameter gives INVALID_ID; the material is then kept and just
	// has no texture bound.
	const std::uint16_t parameter = material->getMaterialRenderer()->getParameterID(lumora::video::ESPT_TEXTURE, 0);
	if (texture && parameter != lumora::video::INVALID_ID)
		material->setParameter(parameter, 0, texture);
}

void ScreenTint::setColours(std::uint32_t topColour, std::uint32_t middleColour, std::uint32_t bottomColour)
{
	top = topColour;
	middle = middleColour;
	bottom = bottomColour;
}

std::uint8_t ScreenTint::alphaOf(float value)
{
	// The range is checked before the cast, because converting an out-of-range or NaN float to an
	// integer is undefined. In between the result is cut, not rounded: 0.5 gives 127.5 and so 127.
	if (!std::isfinite(value) || value <= 0.0f)
		return 0;
	if (value >= 1.0f)
		return 255;
	return static_cast<std::uint8_t>(static_cast<int>(value * 255.0f));
}

int ScreenTint::bandHeight(int targetHeight, float ratioPercent)
{
	if (targetHeight <= 0 || !std::isfinite(ratioPercent) || ratioPercent <= 0.0f)
		return 0;
	if (ratioPercent >= 100.0f)
		return targetHeight;
	// A height of 720 at 35 percent gives 252 pixels.
	return static_cast<int>(static_cast<float>(targetHeight) * ratioPercent / 100.0f);
}

void ScreenTint::draw()
{
	if (!gPerformanceProfile.switches[PerformanceProfile::kScreenTintSwitch] || !TweakEnableRetroEffect || !isVisible())
		return;
	lumora::video::IVideoDriver* d = driver();
	if (d == nullptr)
		return;
	// A world transform left by earlier drawing would otherwise still be in force for the
	// rectangle.
	d->setTransform(lumora::video::ETS_WORLD, lumora::core::CMatrix4<float>());
	const lumora::core::dimension2d<std::int32_t> size = d->getCurrentRenderTargetSize();
	const std::uint8_t a = alphaOf(intensity);
	lumora::video::SColor m = lumora::video::colorFromARGB(middle);
	lumora::video::SColor b = lumora::video::colorFromARGB(bottom);
	// The intensity replaces the alpha byte of both colour words: 0x80FF0000 at intensity 0.5 is
	// drawn with alpha 127, not 128.
	m.setAlpha(a);
	b.setAlpha(a);
	const int band = bandHeight(size.Height, gEnvZoneTopBottomRatio);

	d->setMaterial(material, material ? material->getTechnique() : kNoTechnique, nullptr);
	boost::intrusive_ptr<lumora::video::ITexture> texture;
	// A missing texture manager does not set textureMissing, so the next frame tries again; only a
	// failed load stops the attempts.
	if (!textureMissing && d->getTextureManager() != nullptr)
	{
		texture = d->getTextureManager()->getTexture(kTextureFile);
		// A driver that refuses the image refuses it every frame: asking again would read the file
		// and log each time.
		textureMissing = !texture;
	}
	const int textureHeight = texture ? static_cast<int>(texture->getHeight()) : 0;
	// The band is anchored to the bottom edge: height 720 and band 252 cover rows 468 to 720.
	const lumora::core::rect<std::int32_t> dest(0, size.Height - band, size.Width, size.Height);
	const lumora::core::rect<std::int32_t> source(kSourceLeft, 0, kSourceRight, textureHeight);
	// Corners upper-left, lower-left, lower-right, upper-right.
	const lumora::video::SColor corners[4] = {m, b, b, m};
	if (lumora::video::C2DDriver* d2 = lumora::video::C2DDriver::of(d))
		d2->draw2DRectangle(dest, source, corners, nullptr);
	else
		d->draw2DRectangle(dest, source, corners, nullptr);
	texture.reset();
	// Unbinds the material so that whatever is drawn next does not inherit the tint's effect.
	d->setMaterial(boost::intrusive_ptr<lumora::video::CMaterial>(), kNoTechnique, nullptr);
}
