#ifndef LUMORA_GUI_CGUIIMAGE_H
#define LUMORA_GUI_CGUIIMAGE_H

#include "lumora/gui/IGUIImage.h"
#include "lumora/video/ITexture.h"

namespace lumora
{
namespace gui
{

//! The image element; without a texture it fills its rectangle with "3DDarkShadow".
class CGUIImage : public IGUIImage
{
public:
	CGUIImage(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
			  const core::rect<std::int32_t>& rectangle);

	void setImage(const boost::intrusive_ptr<video::ITexture>& image) override { Texture = image; }
	void setColor(video::SColor color) override { Color = color; }
	void setScaleImage(bool scale) override { ScaleImage = scale; }
	void setUseAlphaChannel(bool use) override { UseAlphaChannel = use; }
	bool isImageScaled() const override { return ScaleImage; }
	bool isAlphaChannelUsed() const override { return UseAlphaChannel; }

	void draw() override;
	//! "Texture", "UseAlphaChannel", "Color" and "ScaleImage" after the common attributes.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	const boost::intrusive_ptr<video::ITexture>& getImage() const { return Texture; }
	video::SColor getColor() const { return Color; }

private:
	video::SColor Color{255, 255, 255, 255};
	boost::intrusive_ptr<video::ITexture> Texture;
	bool UseAlphaChannel = false;
	bool ScaleImage = false;
};

} // namespace gui
} // namespace lumora

#endif
