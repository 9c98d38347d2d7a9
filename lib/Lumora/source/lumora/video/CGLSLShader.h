#ifndef LUMORA_VIDEO_CGLSLSHADER_H
#define LUMORA_VIDEO_CGLSLSHADER_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CGLSLShaderCode.h"
#include "lumora/video/IShader.h"

namespace lumora
{
namespace video
{

//! A linked GLSL program of a vertex and a fragment stage. Linking discovers its attributes and
//! uniforms and types them with the parameter vocabulary: every uniform becomes a stage-0
//! parameter whose Index is its GL location, the automatic ones first. An attribute the vocabulary
//! does not know keeps an entry of type INVALID_ID with an empty name. Counted from 0.
class CGLSLShader : public IShader
{
public:
	//! Attaches both stages to a new GL program and links it when asked; a failed link deletes
	//! the program (name 0) and leaves the shader invalid. The table must outlive the shader.
	CGLSLShader(unsigned short id, const char* name, const boost::intrusive_ptr<CGLSLShaderCode>& vertex,
				const boost::intrusive_ptr<CGLSLShaderCode>& fragment, const CProgrammableGLProcSet* gl,
				IVideoDriver* driver, bool link);
	//! An empty program: no stages, no GL program, no tables.
	CGLSLShader(unsigned short id, const char* name, const CProgrammableGLProcSet* gl, IVideoDriver* driver);
	//! Deletes the program and the tables, drops the stages.
	~CGLSLShader() override;

	//! Links and rebuilds the tables. False, logged with GL's info log, when the link fails; false,
	//! logged, when a kind of entry exists but GL gives no name length for it. Both make the
	//! shader invalid.
	bool linkProgram();

	//! The base's attributes, then a group named after the shader with an empty "VertexShader"
	//! and "FragmentShader" group for the stages it has.
	void serializeAttributes(io::IAttributes* out) const override;
	//! The base's attributes, then the stages re-submitted, compiled and linked again. A program
	//! without both stages stays as it is (logged).
	void deserializeAttributes(io::IAttributes* in) override;
	//! Deletes the GL program and drops the stages.
	void releaseDriverSpecificResources() override;
	//! Folds the stages' hashes, vertex first, byte by byte from the lowest; 0 without stages.
	std::uint32_t getHashValue() const override;
	//! The sum of the stages' sizes.
	std::uint32_t getShaderSize() const override;

	const CGLSLShader* asGLSLShader() const override { return this; }

	void releaseShaderCode();
	//! Frees the attribute and parameter tables.
	void deleteInfo();

	std::uint32_t getProgram() const { return Program; }
	const boost::intrusive_ptr<CGLSLShaderCode>& getVertexCode() const { return VertexCode; }
	const boost::intrusive_ptr<CGLSLShaderCode>& getFragmentCode() const { return FragmentCode; }
	bool hasDiscoveredTables() const { return TablesDiscovered != 0; }

private:
	void updateHash() const;
	//! Reads the active attributes and uniforms into the tables; false when GL gives no name
	//! length for a kind that has entries.
	bool discoverTables();
	//! Marks the shader invalid and deletes its program.
	void fail();

	boost::intrusive_ptr<CGLSLShaderCode> VertexCode;
	boost::intrusive_ptr<CGLSLShaderCode> FragmentCode;
	const CProgrammableGLProcSet* GL;
	std::uint32_t Program = 0;
	mutable std::uint32_t Size = 0;
	mutable std::uint32_t Hash = 0;
	mutable std::uint8_t HashDirty = 1;
	std::uint8_t TablesDiscovered = 0;
	std::vector<SShaderVertexAttributeDef> AttributeTable;
	std::vector<SShaderParameterDef> ParameterTable;
};

} // namespace video
} // namespace lumora

#endif
