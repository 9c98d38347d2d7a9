#ifndef LUMORA_IO_CTEXTUREATTRIBUTE_H
#define LUMORA_IO_CTEXTUREATTRIBUTE_H

#include "lumora/io/CVideoDriverReference.h"
#include "lumora/io/IAttribute.h"

namespace lumora
{
namespace io
{

//! Text of a texture reference: the file it was loaded from (or "<null>"), ";", its name.
//! Empty when the driver or the texture is null.
core::stringc toString(video::ITexture* texture, video::IVideoDriver* driver);

//! The texture a text names, through the driver's texture manager: the part before the first ";"
//! is the file name, the part after it the texture name (both the whole text when there is no
//! ";"). Null when the driver is null, the text is empty or nothing can be found.
boost::intrusive_ptr<video::ITexture> fromString(const core::stringc& text, video::IVideoDriver* driver);

//! A texture ("texture"), named in text through the video driver it was made with. Holds one
//! reference to the texture and one to the driver.
class CTextureAttribute : public IAttribute
{
public:
	CTextureAttribute(const char* name, boost::intrusive_ptr<video::ITexture> texture, video::IVideoDriver* driver,
	                  bool readOnly);
	~CTextureAttribute() override;

	bool getBool() const override { return Texture != nullptr; }
	boost::intrusive_ptr<video::ITexture> getTexture() const override { return Texture; }
	void setTexture(boost::intrusive_ptr<video::ITexture> texture) override { setValue(texture); }
	core::stringc getString() const override;
	core::stringw getStringW() const override;
	//! fromString of a non-empty text; null or empty text clears the texture.
	void setString(const char* text) override;
	using IAttribute::setString;

	E_ATTRIBUTE_TYPE getType() const override { return EAT_TEXTURE; }
	const wchar_t* getTypeString() const override { return L"texture"; }

	//! Copies the narrow text into the buffer of bufferSize characters, cut to fit.
	std::int32_t getValueText(char* buffer, std::int32_t bufferSize) const;
	//! The new texture gains its reference before the old one is dropped.
	void setValue(const boost::intrusive_ptr<video::ITexture>& texture);

private:
	boost::intrusive_ptr<video::ITexture> Texture;
	CVideoDriverReference Driver;
};

} // namespace io
} // namespace lumora

#endif
