#ifndef LUMORA_VIDEO_CGLSLSHADERCODE_H
#define LUMORA_VIDEO_CGLSLSHADERCODE_H

#include <cstdint>

#include "lumora/core/IObject.h"
#include "lumora/core/lumoraString.h"

namespace lumora
{
namespace io
{
class IAttributes;
}

namespace video
{
struct CProgrammableGLProcSet;

//! The two kinds of GLSL stage.
enum E_SHADER_TYPE : std::uint32_t
{
	EST_VERTEX = 4,
	EST_FRAGMENT = 14
};

//! One GLSL vertex or fragment stage: a GL shader object holding the stage's defines, the engine's
//! prologue and the source, compiled once. Programs and the shader manager's cache share it;
//! the last reference deletes the GL object. Counted from 0: hold it in a boost::intrusive_ptr.
class CGLSLShaderCode : public IObject
{
public:
	//! Put after the defines of every stage, before the source.
	static constexpr const char* Prologue = "#define LUMORA_OPENGLES_1_1\n#define LUMORA_OPENGLES_2\n";

	//! Makes the GL object and hands it the header (defines, then the prologue) and the source;
	//! compiles when asked. The table must outlive the code.
	CGLSLShaderCode(const char* source, E_SHADER_TYPE type, const char* defines, const CProgrammableGLProcSet* gl,
					bool compile);
	//! Deletes the GL object.
	~CGLSLShaderCode() override;

	//! Writes nothing: a stage is re-made from its program's sources.
	void serializeAttributes(io::IAttributes* out) const {}
	//! Re-makes a missing GL object and hands it header and source again, uncompiled.
	void deserializeAttributes(io::IAttributes* in);
	//! Recomputes size and hash: from the type, hash x 13 + byte over header, then source.
	void updateHashValue() const;

	//! False when already compiled (nothing is done) or when GL refuses the stage (logged with
	//! GL's info log); true once compiled, warnings logged.
	bool compileShader() const;

	//! Whether the other stage has the same type, header and source (a hash match is not enough).
	bool isSameStage(const CGLSLShaderCode& other) const;

	std::uint32_t getHashValue() const;
	//! Header length plus source length.
	std::uint32_t getSize() const;
	std::uint32_t getGLName() const { return GLName; }
	bool isCompiled() const { return Compiled != 0; }
	E_SHADER_TYPE getType() const { return Type; }
	const core::stringc& getSource() const { return Source; }
	const core::stringc& getHeader() const { return Header; }

private:
	//! Creates the GL object when missing and gives it header and source.
	void submit();
	//! "vertex" or "fargment", as the log lines name a stage.
	const char* stageWord() const;

	mutable std::uint32_t Hash = 0;
	mutable std::uint8_t HashDirty = 1;
	mutable std::uint32_t Size = 0;
	const CProgrammableGLProcSet* GL;
	std::uint32_t GLName = 0;
	mutable std::uint8_t Compiled = 0;
	core::stringc Source;
	core::stringc Header;
	E_SHADER_TYPE Type;
};

} // namespace video
} // namespace lumora

#endif
