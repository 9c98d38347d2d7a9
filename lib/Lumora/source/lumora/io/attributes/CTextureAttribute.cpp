#include "lumora/io/attributes/CTextureAttribute.h"

#include "lumora/core/TextConversions.h"

namespace lumora
{
namespace io
{

core::stringc toString(video::ITexture* texture, video::IVideoDriver* driver)
{
	core::stringc text;
	if (!driver || !texture)
		return text;
	const SAttributeVideoHooks& hooks = getAttributeVideoHooks();
	const char* fileName = hooks.getTextureFileName ? hooks.getTextureFileName(driver, texture) : nullptr;
	const char* textureName = hooks.getTextureName ? hooks.getTextureName(texture) : nullptr;
	text = (fileName && *fileName) ? fileName : "<null>";
	text += ';';
	if (textureName)
		text += textureName;
	return text;
}

boost::intrusive_ptr<video::ITexture> fromString(const core::stringc& text, video::IVideoDriver* driver)
{
	if (!driver || text.empty())
		return nullptr;
	const SAttributeVideoHooks& hooks = getAttributeVideoHooks();
	if (!hooks.getTexture)
		return nullptr;
	const std::size_t cut = text.find(';');
	if (cut == core::stringc::npos)
		return hooks.getTexture(driver, text.c_str(), text.c_str());
	const core::stringc fileName = text.substr(0, cut);
	const core::stringc textureName = text.substr(cut + 1);
	return hooks.getTexture(driver, fileName.c_str(), textureName.c_str());
}

CTextureAttribute::CTextureAttribute(const char* name, boost::intrusive_ptr<video::ITexture> texture,
                                     video::IVideoDriver* driver, bool readOnly)
	: IAttribute(name, readOnly), Driver(driver)
{
	setValue(texture);
}

CTextureAttribute::~CTextureAttribute()
{
	Driver.reset();
	Texture.reset();
}

core::stringc CTextureAttribute::getString() const { return toString(Texture.get(), Driver.get()); }

core::stringw CTextureAttribute::getStringW() const
{
	if (!Texture)
		return core::stringw();
	return core::widenString(getString().c_str());
}

void CTextureAttribute::setString(const char* text)
{
	if (!text || !*text)
	{
		setValue(nullptr);
		return;
	}
	setValue(fromString(core::stringc(text), Driver.get()));
}

std::int32_t CTextureAttribute::getValueText(char* buffer, std::int32_t bufferSize) const
{
	return copyAttributeText(getString().c_str(), buffer, bufferSize);
}

void CTextureAttribute::setValue(const boost::intrusive_ptr<video::ITexture>& texture) { Texture = texture; }

} // namespace io
} // namespace lumora
