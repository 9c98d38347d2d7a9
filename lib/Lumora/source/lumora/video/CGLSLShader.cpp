/*
 * Turns two compiled stages into a linked GL program and reads back what the linker kept.
 * linkProgram is the centre: it links, logs GL's text and calls discoverTables, which refills the
 * attribute and parameter vectors and then points the base class's raw pointers into them. Those
 * pointers are good only while the vectors are untouched, so deleteInfo clears both together. The
 * program name, the Valid flag and the lazily recomputed hash and size are the state shared by
 * construction, release and deserialization. Stages have to be attached before a link, and a
 * release drops them, so a released shader cannot rebuild itself.
 */
#include "lumora/video/CGLSLShader.h"

#include <algorithm>

#include "lumora/io/IAttributes.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CProgrammableGLProcSet.h"
#include "lumora/video/GLSLInfoLog.h"
#include "lumora/video/ShaderVocabulary.h"

namespace lumora
{
namespace video
{

namespace
{
//! The value type of a GL uniform type; ESPVT_UNKNOWN for the types the engine has no value for.
std::uint8_t valueTypeOf(GLenum type)
{
	// GL's boolean types share the integer value types, so a bvec3 uniform is typed exactly like
	// an ivec3.
	switch (type)
	{
	case GL_INT:
	case GL_BOOL:
		return ESPVT_INT;
	case GL_INT_VEC2:
	case GL_BOOL_VEC2:
		return ESPVT_INT2;
	case GL_INT_VEC3:
	case GL_BOOL_VEC3:
		return ESPVT_INT3;
	case GL_INT_VEC4:
	case GL_BOOL_VEC4:
		return ESPVT_INT4;
	case GL_FLOAT:
		return ESPVT_FLOAT;
	case GL_FLOAT_VEC2:
		return ESPVT_FLOAT2;
	case GL_FLOAT_VEC3:
		return ESPVT_FLOAT3;
	case GL_FLOAT_VEC4:
		return ESPVT_FLOAT4;
	case GL_FLOAT_MAT2:
		return ESPVT_FLOAT2X2;
	case GL_FLOAT_MAT3:
		return ESPVT_FLOAT3X3;
	case GL_FLOAT_MAT4:
		return ESPVT_FLOAT4X4;
	case GL_SAMPLER_2D:
		return ESPVT_SAMPLER2D;
	case 0x8B5F: // GL_SAMPLER_3D
		return ESPVT_SAMPLER3D;
	case GL_SAMPLER_CUBE:
		return ESPVT_SAMPLERCUBE;
	case 0x8B63: // GL_SAMPLER_2D_RECT
		return ESPVT_SAMPLERRECT;
	default:
		return ESPVT_UNKNOWN;
	}
}

// Relies on the order of the enumerators: whatever lies between ESPVT_SAMPLER2D and
// ESPVT_SAMPLERRECT counts as a sampler.
bool isSamplerValueType(std::uint8_t valueType) { return valueType >= ESPVT_SAMPLER2D && valueType <= ESPVT_SAMPLERRECT; }
} // namespace

CGLSLShader::CGLSLShader(unsigned short id, const char* name, const boost::intrusive_ptr<CGLSLShaderCode>& vertex,
						 const boost::intrusive_ptr<CGLSLShaderCode>& fragment, const CProgrammableGLProcSet* gl,
						 IVideoDriver* driver, bool link)
	: IShader(id, name, driver), VertexCode(vertex), FragmentCode(fragment), GL(gl)
{
	// Without a GL table Program stays 0, and a requested link then fails and leaves the shader
	// invalid.
	if (GL != nullptr)
	{
		Program = GL->glCreateProgram();
		if (VertexCode)
			GL->glAttachShader(Program, VertexCode->getGLName());
		if (FragmentCode)
			GL->glAttachShader(Program, FragmentCode->getGLName());
	}
	// The hash comes from the stages alone, so it is right whether or not the link below succeeds.
	updateHash();
	if (link && !linkProgram())
		fail();
}

CGLSLShader::CGLSLShader(unsigned short id, const char* name, const CProgrammableGLProcSet* gl, IVideoDriver* driver)
	: IShader(id, name, driver), GL(gl)
{
	updateHash();
}

CGLSLShader::~CGLSLShader()
{
	// fail and releaseDriverSpecificResources set Program to 0 after deleting it, so the same name
	// is not deleted twice here.
	if (Program != 0 && GL != nullptr)
		GL->glDeleteProgram(Program);
	deleteInfo();
}

void CGLSLShader::fail()
{
	Valid = 0;
	if (Program != 0 && GL != nullptr)
		GL->glDeleteProgram(Program);
	Program = 0;
}

bool CGLSLShader::linkProgram()
{
	if (GL == nullptr || Program == 0)
	{
		Valid = 0;
		return false;
	}
	// A failed link keeps the program name; it is the constructor that deletes it, through fail. A
	// successful link does not touch Valid.
	GL->glLinkProgram(Program);
	GLint status = GL_FALSE;
	GL->glGetProgramiv(Program, GL_LINK_STATUS, &status);
	core::SScopedProcessArray<char> log;
	// Read before the status is tested because both outcomes use it: as the error text, or as
	// warnings of a link that worked.
	const std::int32_t logLength = readGLSLInfoLog(*GL, Program, true, log);
	if (status != GL_TRUE)
	{
		os::Printer::logf(ELL_ERROR, "%s : GLSL shader program failed to link\n%s", Name.c_str(), log ? log.get() : "");
		Valid = 0;
		return false;
	}
	// GL counts the terminating NUL in a log's length, so a length of 1 is an empty log.
	if (logLength > 1 && log)
		os::Printer::logf(ELL_WARNING, "%s : GLSL shader program has warnings\n%s", Name.c_str(), log.get());
	if (!discoverTables())
	{
		Valid = 0;
		return false;
	}
	return true;
}

bool CGLSLShader::discoverTables()
{
	GLint attributeCount = 0;
	GLint uniformCount = 0;
	GL->glGetProgramiv(Program, GL_ACTIVE_ATTRIBUTES, &attributeCount);
	GL->glGetProgramiv(Program, GL_ACTIVE_UNIFORMS, &uniformCount);
	// The old tables go before the checks below, so a failure there leaves no tables rather than
	// those of the previous link.
	deleteInfo();
	GLint attributeNameLength = 0;
	GLint uniformNameLength = 0;
	GL->glGetProgramiv(Program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &attributeNameLength);
	GL->glGetProgramiv(Program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &uniformNameLength);
	// The counts end up in an 8-bit and a 16-bit field. Clamping first keeps them equal to the
	// table sizes: 300 attributes become 255 entries, where a bare cast would give 44.
	attributeCount = std::clamp<GLint>(attributeCount, 0, 255);
	uniformCount = std::clamp<GLint>(uniformCount, 0, 0xFFFF);
	// A kind with entries but no name length cannot be read; a program without uniforms reports
	// a length of 0 and is fine.
	if (attributeCount > 0 && attributeNameLength <= 0)
	{
		os::Printer::log(Name.c_str(), "failed to find attribute information", ELL_ERROR);
		return false;
	}
	if (uniformCount > 0 && uniformNameLength <= 0)
	{
		os::Printer::log(Name.c_str(), "failed to find uniform information", ELL_ERROR);
		return false;
	}

	// One buffer serves both loops. With longest names of 12 and 20 it holds 21 characters and GL
	// is told 20, so the last one stays NUL.
	std::vector<GLchar> name(static_cast<std::size_t>(std::max(attributeNameLength, uniformNameLength)) + 1);
	const GLsizei bufferSize = static_cast<GLsizei>(name.size() - 1);
	AttributeTable.resize(static_cast<std::size_t>(attributeCount));
	for (GLint i = 0; i < attributeCount; ++i)
	{
		GLint size = 0;
		GLenum type = 0;
		// Wiped each round so that nothing of a longer earlier name can show through.
		name.assign(name.size(), '\0');
		GL->glGetActiveAttrib(Program, static_cast<GLuint>(i), bufferSize, nullptr, &size, &type, name.data());
		const E_VERTEX_ATTRIBUTE attribute = guessShaderVertexAttribute(name.data());
		// An unknown attribute keeps its default entry instead of being skipped, so a table
		// position equals GL's active attribute index.
		if (attribute < EVA_COUNT)
		{
			SShaderVertexAttributeDef& entry = AttributeTable[static_cast<std::size_t>(i)];
			entry.Name = core::SSharedString(name.data());
			entry.Type = attribute;
			entry.Index = static_cast<std::uint16_t>(GL->glGetAttribLocation(Program, name.data()));
			// One bit per attribute kind: a kind of value 3 sets 8.
			VertexAttributeMask |= 1u << attribute;
		}
	}

	// 255 stands for no light parameter; the loop lowers it to the smallest SubID among the light
	// parameters.
	LowestLightIndex = 255;
	ParameterTable.resize(static_cast<std::size_t>(uniformCount));
	for (GLint j = 0; j < uniformCount; ++j)
	{
		GLint size = 0;
		GLenum glType = 0;
		name.assign(name.size(), '\0');
		GL->glGetActiveUniform(Program, static_cast<GLuint>(j), bufferSize, nullptr, &size, &glType, name.data());
		SShaderParameterDef& def = ParameterTable[static_cast<std::size_t>(j)];
		def.Name = core::SSharedString(name.data());
		def.ValueType = valueTypeOf(glType);
		// The name decides first. If the vocabulary does not know it, the GL type does: a sampler
		// becomes a texture, anything else a plain constant.
		E_SHADER_PARAMETER_TYPE type = guessShaderParameterType(name.data());
		if (type == ESPT_UNKNOWN)
			type = isSamplerValueType(def.ValueType) ? ESPT_TEXTURE : ESPT_CONSTANT;
		def.Type = type;
		def.SubID = guessSubIdFromName(name.data(), type);
		def.ArraySize = static_cast<std::uint32_t>(std::max<GLint>(size, 1));
		// GL answers -1 for a uniform without a location, which is stored here as 0xFFFFFFFF.
		def.Index = static_cast<std::uint32_t>(GL->glGetUniformLocation(Program, name.data()));
		if (type >= ESPT_LIGHT_POSITION && type <= ESPT_LIGHT_CONE_ANGLES)
			LowestLightIndex = std::min(LowestLightIndex, def.SubID);
	}

	// Taken after the last resize, since resizing a vector may move its elements. An empty table
	// is published as null.
	VertexAttributes = AttributeTable.empty() ? nullptr : AttributeTable.data();
	VertexAttributeCount = static_cast<std::uint8_t>(AttributeTable.size());
	Stages[0].Parameters = ParameterTable.empty() ? nullptr : ParameterTable.data();
	Stages[0].Count = static_cast<std::uint16_t>(ParameterTable.size());
	// Reorders the entries in place, so from here on a parameter's position no longer tells its GL
	// uniform index; use Index for the location.
	Stages[0].AutomaticCount = sortParameters(Stages[0].Parameters, Stages[0].Count);
	TablesDiscovered = 1;
	return true;
}

void CGLSLShader::deleteInfo()
{
	AttributeTable.clear();
	ParameterTable.clear();
	// These point into the vectors just cleared and would dangle if kept.
	VertexAttributes = nullptr;
	VertexAttributeCount = 0;
	Stages[0] = SStage();
	TablesDiscovered = 0;
}

void CGLSLShader::releaseShaderCode()
{
	VertexCode.reset();
	FragmentCode.reset();
	// The hash is left stale until a getter asks for it; with both stages gone it then becomes 0.
	HashDirty = 1;
}

void CGLSLShader::releaseDriverSpecificResources()
{
	if (Program != 0 && GL != nullptr)
		GL->glDeleteProgram(Program);
	// The tables are kept, so their locations outlive the program they were read from.
	Program = 0;
	releaseShaderCode();
}

void CGLSLShader::updateHash() const
{
	std::uint32_t hash = 0;
	std::uint32_t size = 0;
	// A missing stage adds nothing. A vertex hash of 0x00000102 gives bytes 2, 1, 0, 0 and folds
	// to 2, 27, 351, 4563; the fragment stage continues from there, so swapping the stages
	// generally changes the result.
	for (const CGLSLShaderCode* code : {VertexCode.get(), FragmentCode.get()})
	{
		if (code == nullptr)
			continue;
		size += code->getSize();
		const std::uint32_t h = code->getHashValue();
		for (int byte = 0; byte < 4; ++byte)
			hash = hash * 13u + ((h >> (8 * byte)) & 0xFF);
	}
	Hash = hash;
	Size = size;
	HashDirty = 0;
}

std::uint32_t CGLSLShader::getHashValue() const
{
	if (HashDirty)
		updateHash();
	return Hash;
}

std::uint32_t CGLSLShader::getShaderSize() const
{
	if (HashDirty)
		updateHash();
	return Size;
}

void CGLSLShader::serializeAttributes(io::IAttributes* out) const
{
	IShader::serializeAttributes(out);
	out->push(Name.c_str());
	if (VertexCode)
	{
		out->push("VertexShader");
		out->pop();
	}
	if (FragmentCode)
	{
		out->push("FragmentShader");
		out->pop();
	}
	out->pop();
}

void CGLSLShader::deserializeAttributes(io::IAttributes* in)
{
	IShader::deserializeAttributes(in);
	// An empty program (or one whose stages were released) has no sources to build from.
	if (!VertexCode || !FragmentCode || GL == nullptr)
	{
		os::Printer::log(Name.c_str(), "GLSL shader program has no shader code to rebuild from", ELL_WARNING);
		return;
	}
	// Enters the groups in the order serializeAttributes wrote them; each push needs its pop, or
	// later reads would start in the wrong group.
	in->push(Name.c_str());
	in->push("VertexShader");
	VertexCode->deserializeAttributes(in);
	in->pop();
	in->push("FragmentShader");
	FragmentCode->deserializeAttributes(in);
	in->pop();
	in->pop();
	// The results are not used because compileShader also answers false for a stage that is
	// already compiled; the link status decides.
	VertexCode->compileShader();
	FragmentCode->compileShader();
	// An existing program still has its stages attached. A new one is needed after a failed link
	// in the constructor set the name to 0.
	if (Program == 0)
	{
		Program = GL->glCreateProgram();
		GL->glAttachShader(Program, VertexCode->getGLName());
		GL->glAttachShader(Program, FragmentCode->getGLName());
	}
	// linkProgram can clear Valid but not set it, so this is where a shader that was invalid
	// becomes valid again.
	Valid = linkProgram() ? 1 : 0;
	HashDirty = 1;
	updateHash();
}

} // namespace video
} // namespace lumora
