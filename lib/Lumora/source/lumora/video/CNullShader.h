#ifndef LUMORA_VIDEO_CNULLSHADER_H
#define LUMORA_VIDEO_CNULLSHADER_H

#include <cstdint>

#include "lumora/video/IShader.h"

namespace lumora
{
namespace video
{
class IVideoDriver;

//! The null driver's inert shader: its hash is its id, it binds nothing.
class CNullShader : public IShader
{
public:
	//! Anonymous: id 0, name "", no attributes.
	explicit CNullShader(IVideoDriver* driver);
	//! Reads the position attribute only.
	CNullShader(unsigned short id, const char* name, IVideoDriver* driver);

	void deserializeAttributes(io::IAttributes* in) override;
	void releaseDriverSpecificResources() override {}
	std::uint32_t getHashValue() const override;
	std::uint32_t getShaderSize() const override;
	virtual void bindShader() const {}

private:
	void refreshHash() const;

	mutable std::uint32_t Hash;
	mutable std::uint8_t HashDirty = 0;
	std::uint32_t ShaderSize = 0; // nothing sets it: the null shader describes nothing
};

} // namespace video
} // namespace lumora

#endif
