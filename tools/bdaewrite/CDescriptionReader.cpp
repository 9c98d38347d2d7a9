/*
 * Turns a line-based text description into the bytes of a container. read() splits the text into
 * numbered word lists, and readTopLine takes them in order, handing blocks to field readers
 * through readBlock; nested blocks share the position Next. define gives names their numbers,
 * while refer queues uses of names until checkReferences runs after the last line, so a name may
 * be used before it is described. file() calls build() only after a successful read, which lets
 * build() look names up with at() as it turns them into indexes and feeds copies of the records to
 * the writers.
 */
#include "CDescriptionReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "fixtures/ContainerWriterZip.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "lumora/collada/ContainerReadFile.h"
#include "lumora/collada/SColladaOpenRecords.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/SFixedGLShaderStates.h"

namespace
{
// The whole word must be a number: strtof stops at the x of "1.5x", so *end has to be the
// terminator. An empty word ends there too, hence its own test. errno catches overflow, and
// isfinite turns away "inf" and "nan", which strtof accepts. value is overwritten even when the
// result is false.
bool toFloat(const std::string& word, float& value)
{
	char* end = nullptr;
	errno = 0;
	value = std::strtof(word.c_str(), &end);
	return !word.empty() && *end == '\0' && errno == 0 && std::isfinite(value);
}

// Base 10 is fixed, so "010" is ten and "0x10" is refused. Both bounds are included, and a low
// above high refuses every word: skinField passes 0 to -1 while a skin has no joints. value is
// written on failure too, so callers have to test the result first.
bool toInt(const std::string& word, std::int64_t low, std::int64_t high, std::int64_t& value)
{
	char* end = nullptr;
	errno = 0;
	const long long parsed = std::strtoll(word.c_str(), &end, 10);
	value = parsed;
	return !word.empty() && *end == '\0' && errno == 0 && parsed >= low && parsed <= high;
}

//! Floats from word `first` on; false at the first that is not a number.
bool floatsFrom(const std::vector<std::string>& words, std::size_t first, std::vector<float>& out)
{
	// Values are appended, which lets several lines fill one list. On failure the numbers before
	// the bad word stay in out. When first is past the last word the call succeeds and adds
	// nothing.
	for (std::size_t i = first; i < words.size(); ++i)
	{
		float v;
		if (!toFloat(words[i], v))
			return false;
		out.push_back(v);
	}
	return true;
}

// A name's place in these two lists is the number stored in the record: "lines" gives a part the
// Kind 2 and "spot" gives a light the Type 2. Reordering them would change the files written.
const char* const kPrimitiveNames[] = {"triangles", "trianglestrip", "lines", "linestrip", "lineloop", "points"};
const char* const kLightTypes[] = {"ambient", "point", "spot", "directional"};
// In the bit order of the built-in effects' looks.
// In the bit order of the built-in effects' looks, then "lit" of our own: the fixed pipeline
// lights the pass with one light.
const char* const kLookNames[] = {"blend",   "additive",      "nodepth", "noculling", "texture",
								  "twotextures", "cubemap", "materialcolor", "lerp", "lit"};
// effectField makes a look's flag from its place in the list. "lerp" stands at index 8, so its
// flag has to be bit 8.
static_assert(default_effects::LERP == 1u << 8, "one name per look");
// The place of "lit" in the list, index 9. This bit is masked off before the looks go to
// default_effects.
constexpr unsigned kLit = 1u << 9;

// The material colours a description names, and the engine's parameter names they are stored as.
const char* const kColorNames[] = {"ambient", "diffuse", "specular", "emission"};
// Runs parallel to kColorNames: the index found there picks the type here, so both lists must keep
// the same order.
const lumora::video::E_SHADER_PARAMETER_TYPE kColorTypes[] = {lumora::video::ESPT_AMBIENT_COLOR, lumora::video::ESPT_DIFFUSE_COLOR,
															  lumora::video::ESPT_SPECULAR_COLOR, lumora::video::ESPT_EMISSION_COLOR};
constexpr std::int32_t kColorValueType = 15, kFloatValueType = 4;

// The null pointer serves through its type, which selects the string table of this enumeration;
// the enumerator then indexes that table.
const char* parameterName(lumora::video::E_SHADER_PARAMETER_TYPE type)
{
	return lumora::video::getStringsInternal(static_cast<lumora::video::E_SHADER_PARAMETER_TYPE*>(nullptr))[type];
}

//! The passes of the technique of that name, added at the end when there is none yet.
template <class Technique>
auto& passOf(std::vector<Technique>& techniques, const std::string& name)
{
	for (Technique& t : techniques)
		if (t.Name == name)
			return t.Passes;
	// The reference returned points into the vector, so it has to be used before another technique
	// is added.
	techniques.push_back({name, {}});
	return techniques.back().Passes;
}

//! The index of the word in the list of names, or -1.
template <std::size_t N>
int nameIndex(const char* const (&names)[N], const std::string& word)
{
	for (std::size_t i = 0; i < N; ++i)
		if (word == names[i])
			return static_cast<int>(i);
	return -1;
}

std::string packed(const std::vector<float>& values) { return ColladaWriter::floats(values); }
} // namespace

// The first message is kept, so a later failure on the way out cannot hide the cause. The result
// is false in any case, which lets callers return the call itself.
bool CDescriptionReader::fail(const SLine& line, const std::string& message)
{
	if (Error.empty())
		Error = "line " + std::to_string(line.Number) + ": " + message;
	return false;
}

// The number of a name is the table's size before the insertion, so the first name gets 0 and the
// second 1. For images, effects, materials, geometries and emitters this is also the index into
// their vector, because each record is pushed right after its name. Skins and morphs share one
// table, so there it is not. A repeated id leaves the table unchanged.
bool CDescriptionReader::define(const SLine& line, std::map<std::string, std::int32_t>& table, const std::string& id,
								const char* kind)
{
	if (!table.emplace(id, static_cast<std::int32_t>(table.size())).second)
		return fail(line, std::string("the ") + kind + " \"" + id + "\" is described twice");
	return true;
}

// Stores the address of the table rather than looking the id up now, because the table may still
// grow. The line number is kept for the message that checkReferences may have to give.
void CDescriptionReader::refer(const SLine& line, const std::map<std::string, std::int32_t>& table, const std::string& id,
							   const char* kind)
{
	References.push_back({line.Number, &table, id, kind});
}

// Starts from a fresh reader, so nothing of an earlier read stays. Blank and comment lines are
// dropped but still counted, which keeps the numbers in messages equal to those of the text. Done
// is set last, after the references have been checked, so a failure at any step leaves file() with
// nothing to return.
bool CDescriptionReader::read(const std::string& text)
{
	*this = CDescriptionReader();
	std::istringstream in(text);
	std::string raw;
	for (int number = 1; std::getline(in, raw); ++number)
	{
		// Only whole lines are comments: URLs start with '#'.
		std::istringstream words(raw);
		// Words are split at whitespace, so no value can hold a space, and a carriage return at
		// the end of a line vanishes.
		SLine line{number, {}};
		for (std::string w; words >> w;)
			line.Words.push_back(w);
		if (!line.Words.empty() && line.Words[0][0] != '#')
			Lines.push_back(std::move(line));
	}
	// Next moves on before the line is read, because a block's reader takes up at the line after
	// the opening one. Lines no longer changes from here on, so references to its elements stay
	// valid.
	while (Next < Lines.size())
		if (!readTopLine(Lines[Next++]))
			return false;
	if (!checkReferences())
		return false;
	Done = true;
	return true;
}

// Passes lines to the field method up to the block's own "end". A nested block moves the same Next
// past its "end", so the outer one resumes behind it. The record travels as void* and the field
// method casts it back, so each method must be paired with the record type it expects. When the
// lines run out, the message names the opening line.
bool CDescriptionReader::readBlock(const SLine& opening, bool (CDescriptionReader::*field)(const SLine&, void*), void* record)
{
	while (Next < Lines.size())
	{
		// The first word exists, since read() keeps no line without words.
		const SLine& line = Lines[Next++];
		if (line.Words[0] == "end")
			return line.Words.size() == 1 || fail(line, "\"end\" takes nothing after it");
		if (!(this->*field)(line, record))
			return false;
	}
	return fail(opening, "\"" + opening.Words[0] + "\" has no \"end\"");
}

// The keyword and the number of words together pick the branch, so a known keyword with a wrong
// count ends in the last else. A record with a block is pushed before its block is read, and the
// block's reader gets a pointer to it. That pointer holds because no field method adds to the
// vector the record is in.
bool CDescriptionReader::readTopLine(const SLine& line)
{
	const std::vector<std::string>& w = line.Words;
	const std::string& key = w[0];
	const std::size_t n = w.size();
	if (key == "version" && n == 2)
		Version = w[1];
	else if (key == "upaxis" && n == 2)
	{
		std::int64_t axis;
		if (!toInt(w[1], 0, 2, axis))
			return fail(line, "the up axis is 0, 1 or 2");
		UpAxis = static_cast<std::int32_t>(axis);
	}
	else if (key == "scene" && n == 2)
		SceneId = w[1];
	else if (key == "zip" && n == 1)
		ZipMember = lumora::collada::kNotQuantizedMemberName; // the member every driver reads unquantized data from
	else if (key == "image" && (n == 3 || (n == 4 && w[3] == "animated")))
	{
		if (!define(line, ImageIds, w[1], "image"))
			return false;
		Images.push_back({w[1], w[2], n == 4 ? 1 : 0});
	}
	else if (key == "effect" && n == 2)
	{
		if (!define(line, EffectIds, w[1], "effect"))
			return false;
		Effects.push_back({w[1], {}});
		return readBlock(line, &CDescriptionReader::effectField, &Effects.back());
	}
	else if (key == "material" && (n == 3 || (n == 5 && w[2] == "file")))
	{
		if (!define(line, MaterialIds, w[1], "material"))
			return false;
		ColladaWriter::SMaterial material{w[1], 0, "", "", {}};
		// Five words name an effect in another file: the index -1 marks it, and build() passes its
		// file and url on as given. With three words the index 0 stands until build() looks up the
		// effect's id.
		if (n == 5)
		{
			material.EffectIndex = -1;
			material.EffectFile = w[3];
			material.EffectUrl = w[4];
		}
		else
		{
			refer(line, EffectIds, w[2], "effect");
			material.EffectUrl = w[2]; // resolved to an index once every effect is read
		}
		Materials.push_back(material);
		return readBlock(line, &CDescriptionReader::materialField, &Materials.back());
	}
	else if (key == "geometry" && (n == 2 || (n == 3 && w[2] == "interleaved")))
	{
		if (!define(line, GeometryIds, w[1], "geometry"))
			return false;
		Geometries.emplace_back();
		Geometries.back().Id = w[1];
		Geometries.back().Interleaved = n == 3;
		GeometryLines.push_back(line.Number);
		if (!readBlock(line, &CDescriptionReader::geometryField, &Geometries.back()))
			return false;
		// The counts can be compared only once the block has ended, because its attribute lines
		// may come in any order.
		return checkGeometry(Geometries.back(), line.Number);
	}
	else if (key == "light" && n >= 7)
	{
		const int type = nameIndex(kLightTypes, w[2]);
		std::vector<float> values;
		if (type < 0)
			return fail(line, "a light is ambient, point, spot or directional, not \"" + w[2] + "\"");
		ColladaWriter::SLight light;
		light.Id = w[1];
		light.Type = type;
		for (int k = 0; k < 4; ++k)
		{
			std::int64_t c;
			if (!toInt(w[3 + k], 0, 255, c))
				return fail(line, "a light colour is four numbers from 0 to 255");
			light.Color[k] = static_cast<std::uint8_t>(c);
		}
		// Words 3 to 6 are the colour, word 7 is the intensity and the rest is data for the
		// light's type. With seven words the intensity keeps its default and there is no data.
		if (n > 7 && (!toFloat(w[7], light.Intensity) || !floatsFrom(w, 8, light.TypeData)))
			return fail(line, "the intensity and the light's data are numbers");
		if (!define(line, LightIds, w[1], "light"))
			return false;
		Lights.push_back(light);
	}
	else if (key == "camera" && (n == 7 || n == 8))
	{
		if (w[2] != "perspective" && w[2] != "orthographic")
			return fail(line, "a camera is perspective or orthographic, not \"" + w[2] + "\"");
		ColladaWriter::SCamera camera{w[1], w[2] == "perspective" ? 0 : 1};
		if (!toFloat(w[3], camera.FieldOfViewOrMagnification) || !toFloat(w[4], camera.AspectRatio) ||
			!toFloat(w[5], camera.Near) || !toFloat(w[6], camera.Far))
			return fail(line, "a camera's view, aspect, near and far are numbers");
		if (n == 8)
		{
			// The target may be a node described further down, so its name is queued and the url
			// is made from it at once.
			refer(line, NodeIds, w[7], "node");
			camera.Target = "#" + w[7];
		}
		if (!define(line, CameraIds, w[1], "camera"))
			return false;
		Cameras.push_back(camera);
	}
	else if (key == "coronas" && n == 5)
	{
		ColladaWriter::SCoronas coronas{w[1], w[2]};
		if (!toFloat(w[3], coronas.Width) || !toFloat(w[4], coronas.Height))
			return fail(line, "the coronas' width and height are numbers");
		if (!define(line, CoronasIds, w[1], "coronas"))
			return false;
		Coronas.push_back(coronas);
	}
	else if (key == "skin" && n == 3)
	{
		if (!define(line, ControllerIds, w[1], "controller"))
			return false;
		refer(line, GeometryIds, w[2], "geometry");
		ColladaWriter::SSkin skin;
		skin.Id = w[1];
		skin.SourceUrl = "#" + w[2];
		Skins.push_back(skin);
		// Grows in step with Skins, so checkSkin can still report the skin's opening line after
		// the whole text is read.
		SkinLines.push_back(line.Number);
		return readBlock(line, &CDescriptionReader::skinField, &Skins.back());
	}
	else if (key == "morph" && (n == 3 || (n == 4 && w[3] == "relative")))
	{
		if (!define(line, ControllerIds, w[1], "controller"))
			return false;
		refer(line, GeometryIds, w[2], "geometry");
		Morphs.push_back({w[1], "#" + w[2], {}, {}, n == 4 ? 1 : 0});
		// Runs in step with Morphs: morphField finds the list of target names by the morph's
		// position.
		MorphTargetIds.emplace_back();
		return readBlock(line, &CDescriptionReader::morphField, &Morphs.back());
	}
	else if (key == "node" && (n == 2 || n == 3))
	{
		Nodes.emplace_back();
		return readNode(line, Nodes.back());
	}
	else if (key == "animation" && n == 3)
	{
		if (!define(line, AnimationIds, w[1], "animation"))
			return false;
		refer(line, NodeIds, w[2], "node");
		Animations.push_back({w[1], w[2], {}});
		return readBlock(line, &CDescriptionReader::animationField, &Animations.back());
	}
	else if (key == "clip" && n == 4)
	{
		std::int64_t start, end;
		// The end may equal the start, so a clip from 500 to 500 is accepted. The start parsed by
		// the first call is the lower bound of the second, which does not run if the first fails.
		if (!toInt(w[2], 0, INT32_MAX, start) || !toInt(w[3], start, INT32_MAX, end))
			return fail(line, "a clip's start and end are milliseconds, the end not before the start");
		Clips.push_back({w[1], static_cast<std::int32_t>(start), static_cast<std::int32_t>(end)});
	}
	else if (key == "segment" && n == 3)
	{
		std::int64_t start, end;
		// Here the end must be later: after a start of 500 the lowest end is 501. The sum is made
		// in 64 bits and cannot overflow, and a start of INT32_MAX leaves no valid end.
		if (!toInt(w[1], 0, INT32_MAX, start) || !toInt(w[2], start + 1, INT32_MAX, end))
			return fail(line, "a segment's start and end are milliseconds, the end after the start");
		Segments.push_back({static_cast<std::int32_t>(start), static_cast<std::int32_t>(end)});
	}
	else if (key == "emitter" && n == 2)
	{
		if (!define(line, EmitterIds, w[1], "emitter"))
			return false;
		Emitters.emplace_back();
		Emitters.back().Record.Id = w[1];
		// Set before the block is read, so that an animation line, whose SCALE goes to the same
		// offset, can replace it.
		Emitters.back().Record.setFloat(112, 1.0f); // colour tracks at their own speed
		return readBlock(line, &CDescriptionReader::emitterField, &Emitters.back());
	}
	else if (key == "force" && n >= 3)
		return readForce(line);
	else if (key == "event" && n >= 3)
	{
		std::int64_t time;
		if (!toInt(w[1], 0, INT32_MAX, time))
			return fail(line, "an event's time is milliseconds");
		// Times must strictly increase, so a second event at the same time is refused. One line
		// can carry several names for its time instead.
		if (!Events.Keys.empty() && static_cast<std::uint32_t>(time) <= Events.Keys.back())
			return fail(line, "events are given in increasing time");
		Events.KeyFormat = 4;
		Events.Keys.push_back(static_cast<std::uint32_t>(time));
		Events.Names.emplace_back(w.begin() + 2, w.end());
	}
	else
		return fail(line, "\"" + key + "\" with " + std::to_string(n - 1) + " values is not a description line");
	return true;
}

// A technique line is NAME [LOOK...] and adds a fixed-function pass; a program line is NAME VERTEX
// FRAGMENT [LOOK...] and adds a programmable one. A sampler belongs to the effect and not to a
// single pass.
bool CDescriptionReader::effectField(const SLine& line, void* record)
{
	auto& effect = *static_cast<ColladaWriter::SEffect*>(record);
	const std::vector<std::string>& w = line.Words;
	const std::size_t n = w.size();
	if (w[0] == "sampler" && n == 3)
	{
		refer(line, ImageIds, w[2], "image");
		ColladaWriter::SParameter parameter;
		parameter.Name = w[1];
		parameter.Strings = {w[2]}; // resolved to an image index once every image is read
		effect.FixedParameters.push_back(parameter);
		return true;
	}
	if ((w[0] == "technique" && n >= 2) || (w[0] == "program" && n >= 4))
	{
		const bool fixed = w[0] == "technique";
		// Each look sets the bit of its place in kLookNames: "blend texture" gives 1 | 16 = 17.
		// Naming a look twice changes nothing.
		unsigned looks = 0;
		for (std::size_t i = fixed ? 2 : 4; i < n; ++i)
		{
			const int look = nameIndex(kLookNames, w[i]);
			if (look < 0)
				return fail(line, "a pass's looks are blend, additive, nodepth, noculling, texture, twotextures, cubemap, "
								  "materialcolor, lerp or lit, not \"" + w[i] + "\"");
			looks |= 1u << look;
		}
		// Each line is one pass; a technique named again gets another pass.
		if (fixed)
		{
			// The look twotextures wins over texture, so a pass with both has 2 units and not 3.
			const std::uint8_t units = (looks & default_effects::TWO_TEXTURES) ? 2 : ((looks & default_effects::TEXTURE) ? 1 : 0);
			ColladaWriter::SPass pass = default_effects::fixedPass(looks & ~kLit, units);
			if (looks & kLit)
			{
				// The light count is set through the engine's own state class, on a copy of the
				// words that fixedPass filled in. Copying the result back keeps the other states
				// of the pass.
				lumora::video::SFixedGLShaderVertexState vertex;
				std::memcpy(static_cast<void*>(&vertex), &pass.VertexState, sizeof(vertex)); // the stored words
				vertex.setLightCount(1);
				std::memcpy(&pass.VertexState, &vertex, sizeof(vertex));
			}
			passOf(effect.FixedTechniques, w[1]).push_back(pass);
		}
		else
		{
			ColladaWriter::SProgrammablePass pass;
			pass.VertexProgram = w[2];
			pass.FragmentProgram = w[3];
			default_effects::storeRenderStates(looks & ~kLit, pass.RenderStates);
			passOf(effect.ProgrammableTechniques, w[1]).push_back(pass);
		}
		return true;
	}
	return fail(line, "an effect has sampler, technique and program lines, not \"" + w[0] + "\" with " +
						  std::to_string(n - 1) + " values");
}

// Colours and the shininess are stored as finished 32-bit words. A texture holds its image's id as
// a string until build() replaces it with an index.
bool CDescriptionReader::materialField(const SLine& line, void* record)
{
	auto& material = *static_cast<ColladaWriter::SMaterial*>(record);
	const std::vector<std::string>& w = line.Words;
	if (w[0] == "color" && w.size() == 6)
	{
		const int which = nameIndex(kColorNames, w[1]);
		std::uint32_t word = 0;
		for (int k = 0; k < 4; ++k)
		{
			std::int64_t c;
			if (!toInt(w[2 + k], 0, 255, c))
				return fail(line, "a colour is four numbers from 0 to 255");
			// The first component lands in the lowest byte: 255 0 0 128 becomes 0x800000FF.
			word |= static_cast<std::uint32_t>(c) << (8 * k);
		}
		if (which < 0)
			return fail(line, "a material colour is ambient, diffuse, specular or emission, not \"" + w[1] + "\"");
		material.Parameters.push_back({parameterName(kColorTypes[which]), kColorValueType, {static_cast<std::int32_t>(word)}});
		return true;
	}
	if (w[0] == "shininess" && w.size() == 2)
	{
		float value;
		std::int32_t bits;
		if (!toFloat(w[1], value))
			return fail(line, "the shininess is a number");
		// Copies the bits of the float instead of converting its value: 1.0 is stored as
		// 0x3F800000 and not as 1.
		std::memcpy(&bits, &value, sizeof(bits));
		material.Parameters.push_back({parameterName(lumora::video::ESPT_SHININESS), kFloatValueType, {bits}});
		return true;
	}
	if (w[0] != "texture" || w.size() != 3)
		return fail(line, "a material has color, shininess and texture lines, not \"" + w[0] + "\" with " +
							  std::to_string(w.size() - 1) + " values");
	refer(line, ImageIds, w[2], "image");
	ColladaWriter::SParameter parameter;
	parameter.Name = w[1];
	parameter.Strings = {w[2]};
	material.Parameters.push_back(parameter);
	return true;
}

// Attribute lines append to flat lists, so a long attribute may be spread over several lines.
// Whether the lists fit each other is left to checkGeometry.
bool CDescriptionReader::geometryField(const SLine& line, void* record)
{
	auto& geometry = *static_cast<SGeometry*>(record);
	const std::vector<std::string>& w = line.Words;
	const std::string& key = w[0];
	std::vector<float>* target = key == "positions" ? &geometry.Positions
								 : key == "normals" ? &geometry.Normals
								 : key == "texcoords" ? &geometry.TexCoords
													  : nullptr;
	if (target != nullptr)
		return floatsFrom(w, 1, *target) || fail(line, "\"" + key + "\" takes numbers");
	if (key == "colors")
	{
		for (std::size_t i = 1; i < w.size(); ++i)
		{
			std::int64_t c;
			if (!toInt(w[i], 0, 255, c))
				return fail(line, "colour components are numbers from 0 to 255");
			geometry.Colors.push_back(static_cast<std::uint8_t>(c));
		}
		return true;
	}
	if (key == "part" && w.size() >= 3)
	{
		ColladaWriter::SPart part;
		part.Kind = nameIndex(kPrimitiveNames, w[1]);
		if (part.Kind < 0)
			return fail(line, "a part's primitives are triangles, trianglestrip, lines, linestrip, lineloop or points, not \"" +
								  w[1] + "\"");
		// Starting from the largest value lets the first index win the minimum. The indices 4 7 5
		// give a first vertex of 4 and a last vertex of 7. There is at least one index, because
		// the line has three words or more.
		part.FirstVertex = UINT32_MAX;
		for (std::size_t i = 2; i < w.size(); ++i)
		{
			std::int64_t index;
			if (!toInt(w[i], 0, INT32_MAX, index))
				return fail(line, "indices are whole numbers from 0");
			part.Indices.push_back(static_cast<std::uint32_t>(index));
			part.FirstVertex = std::min(part.FirstVertex, part.Indices.back());
			part.LastVertex = std::max(part.LastVertex, part.Indices.back());
		}
		geometry.Parts.push_back(part);
		return true;
	}
	return fail(line, "a geometry has positions, normals, texcoords, colors and part lines, not \"" + key + "\"");
}

// The number of positions sets the vertex count that the other lists must match: 12 positions make
// 4 vertices, which need 12 normal, 8 texture coordinate or 16 colour numbers. Those three
// attributes may be missing but not partly given. mesh() relies on this when it cuts the
// attributes into vertices. The number is that of the geometry's opening line, and the SLine
// without words exists to carry it to fail().
bool CDescriptionReader::checkGeometry(const SGeometry& g, int number)
{
	const SLine line{number, {}};
	if (g.Positions.empty() || g.Positions.size() % 3 != 0)
		return fail(line, "the geometry \"" + g.Id + "\" needs positions, three numbers each");
	const std::size_t vertices = g.Positions.size() / 3;
	if (!g.Normals.empty() && g.Normals.size() != 3 * vertices)
		return fail(line, "the geometry \"" + g.Id + "\" needs one normal (three numbers) per position");
	if (!g.TexCoords.empty() && g.TexCoords.size() != 2 * vertices)
		return fail(line, "the geometry \"" + g.Id + "\" needs one texture coordinate (two numbers) per position");
	if (!g.Colors.empty() && g.Colors.size() != 4 * vertices)
		return fail(line, "the geometry \"" + g.Id + "\" needs one colour (four numbers) per position");
	if (g.Parts.empty())
		return fail(line, "the geometry \"" + g.Id + "\" has no part");
	// LastVertex is the part's largest index, so one comparison covers them all. With 4 vertices
	// the highest index allowed is 3.
	for (const ColladaWriter::SPart& part : g.Parts)
		if (part.LastVertex >= vertices)
			return fail(line, "an index of the geometry \"" + g.Id + "\" is past its " + std::to_string(vertices) +
								  " vertices");
	return true;
}

// Joints are numbered from 0 in the order of their lines, and a vertex line can name just the
// joints above it.
bool CDescriptionReader::skinField(const SLine& line, void* record)
{
	auto& skin = *static_cast<ColladaWriter::SSkin*>(record);
	const std::vector<std::string>& w = line.Words;
	const std::size_t n = w.size();
	if (w[0] == "joint" && (n == 2 || n == 18))
	{
		skin.Joints.push_back(w[1]);
		std::vector<float> matrix;
		// A joint without numbers gets the identity, so the list grows by sixteen floats for every
		// joint and stays in step with Joints.
		if (n == 2)
			matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
		else if (!floatsFrom(w, 2, matrix))
			return fail(line, "an inverse bind matrix is sixteen numbers");
		skin.InverseBindMatrices.insert(skin.InverseBindMatrices.end(), matrix.begin(), matrix.end());
		return true;
	}
	if (w[0] == "bindshape" && n == 17)
	{
		std::vector<float> matrix;
		if (!floatsFrom(w, 1, matrix))
			return fail(line, "a bind-shape matrix is sixteen numbers");
		std::copy(matrix.begin(), matrix.end(), skin.BindShapeMatrix);
		return true;
	}
	// An odd count from 3 to 9 means one to four pairs after the keyword: "vertex 0 0.75 1 0.25"
	// has five words and two pairs.
	if (w[0] == "vertex" && n >= 3 && n % 2 == 1 && n <= 9)
	{
		ColladaWriter::SInfluence influence;
		for (std::size_t k = 0; 1 + 2 * k < n; ++k)
		{
			std::int64_t joint;
			if (!toInt(w[1 + 2 * k], 0, static_cast<std::int64_t>(skin.Joints.size()) - 1, joint))
				return fail(line, "a vertex names joints described before it, by their number from 0");
			if (!toFloat(w[2 + 2 * k], influence.Weights[k]))
				return fail(line, "a weight is a number");
			influence.Joints[k] = static_cast<std::uint8_t>(joint);
		}
		// Holds the largest number of pairs on any vertex line of the skin so far.
		skin.MaxInfluences = std::max<std::uint8_t>(skin.MaxInfluences, static_cast<std::uint8_t>((n - 1) / 2));
		skin.Influences.push_back(influence);
		return true;
	}
	return fail(line, "a skin has bindshape, joint (joint SCOPE [16 numbers]) and vertex lines (vertex JOINT WEIGHT ..., up to "
					  "four pairs), not \"" + w[0] + "\" with " + std::to_string(n - 1) + " values");
}

// The weight is parsed before anything is stored, so the weights and the target names keep the
// same length. The morph's index comes from its address, which works because the record is an
// element of Morphs.
bool CDescriptionReader::morphField(const SLine& line, void* record)
{
	auto& morph = *static_cast<ColladaWriter::SMorph*>(record);
	const std::vector<std::string>& w = line.Words;
	float weight;
	if (w[0] != "target" || w.size() != 3 || !toFloat(w[2], weight))
		return fail(line, "a morph has target lines (target GEOMETRY WEIGHT)");
	refer(line, GeometryIds, w[1], "geometry");
	// The geometry's index is known once every geometry is read.
	MorphTargetIds[static_cast<std::size_t>(&morph - Morphs.data())].push_back(w[1]);
	morph.Weights.push_back(weight);
	return true;
}

// With two words the id serves as the name too. NodeIds takes in nodes of every depth, so an id
// must be unique in the whole tree. nodeField comes back here for children.
bool CDescriptionReader::readNode(const SLine& line, ColladaWriter::SNode& node)
{
	node.Uid = line.Words[1];
	node.Name = line.Words.size() == 3 ? line.Words[2] : line.Words[1];
	if (!define(line, NodeIds, node.Uid, "node"))
		return false;
	return readBlock(line, &CDescriptionReader::nodeField, &node);
}

// Transforms, geometries, controllers and children are kept in the node itself. Lights, cameras,
// coronas, billboards and particles go to lists beside the tree, tied to the node by its Uid,
// because build() adds them separately after the scene.
bool CDescriptionReader::nodeField(const SLine& line, void* record)
{
	auto& node = *static_cast<ColladaWriter::SNode*>(record);
	const std::vector<std::string>& w = line.Words;
	const std::string& key = w[0];
	const std::size_t n = w.size();
	if (key == "emitter" || key == "force")
		return nodeParticleField(line, node);
	std::vector<float> values;
	// Demands the exact count and copies only when every word has parsed, so a bad line leaves the
	// node's values as they were.
	auto numbers = [&](std::size_t count, float* out) {
		if (n != count + 1 || !floatsFrom(w, 1, values))
			return fail(line, "\"" + key + "\" takes " + std::to_string(count) + " numbers");
		std::copy(values.begin(), values.end(), out);
		return true;
	};
	if (key == "position")
		return numbers(3, node.Position);
	if (key == "rotation")
		return numbers(4, node.Rotation);
	if (key == "scale")
		return numbers(3, node.Scale);
	if (key == "hidden" && n == 1)
	{
		node.Visible = 0;
		return true;
	}
	if (key == "scope" && n == 2)
	{
		node.ScopeId = w[1];
		return true;
	}
	if ((key == "geometry" || key == "controller") && n >= 2)
	{
		refer(line, key == "geometry" ? GeometryIds : ControllerIds, w[1], key == "geometry" ? "geometry" : "controller");
		(key == "geometry" ? node.GeometryUrls : node.ControllerUrls).push_back("#" + w[1]);
		// The materials of a node's geometry and controller lines gather in one list, in the order
		// of the lines.
		for (std::size_t i = 2; i < n; ++i)
		{
			refer(line, MaterialIds, w[i], "material");
			ColladaWriter::SInstanceMaterial material;
			material.Url = w[i]; // resolved to an index once every material is read
			node.GeometryMaterials.push_back(material);
		}
		return true;
	}
	if ((key == "light" || key == "camera" || key == "coronas") && n == 2)
	{
		const bool light = key == "light", camera = key == "camera";
		// The kind passed on can point into the word itself. It stays valid until the check
		// because the words live in Lines.
		refer(line, light ? LightIds : camera ? CameraIds : CoronasIds, w[1], key == "coronas" ? "coronas" : key.c_str());
		(light ? LightInstances : camera ? CameraInstances : CoronasInstances).push_back({node.Uid, "#" + w[1]});
		return true;
	}
	if (key == "billboard" && n == 3)
	{
		ColladaWriter::SBillboard billboard;
		std::int64_t orientation, facing;
		if (!toInt(w[1], 0, 2, orientation) || !toInt(w[2], 0, 2, facing))
			return fail(line, "a billboard's orientation and facing are 0, 1 or 2");
		billboard.Orientation = static_cast<std::int32_t>(orientation);
		billboard.Facing = static_cast<std::int32_t>(facing);
		Billboards.push_back({node.Uid, billboard});
		return true;
	}
	if (key == "modularskin" && n >= 4)
	{
		// The modularskin lines of a node share one modular skin, and each line adds a category to
		// it.
		if (node.ModularSkins.empty())
			node.ModularSkins.emplace_back();
		refer(line, ControllerIds, w[2], "controller");
		ColladaWriter::SSkinCategory category{w[1], w[2], {}};
		// A module is a controller id, with "=MATERIAL" when it draws in a material.
		for (std::size_t i = 3; i < n; ++i)
		{
			// "coat=red" splits into the controller "coat" and the material "red". Without "=" the
			// position is npos, and substr takes the whole word as the controller.
			const std::size_t equals = w[i].find('=');
			const std::string controller = w[i].substr(0, equals);
			refer(line, ControllerIds, controller, "controller");
			category.Modules.push_back({"#" + controller});
			if (equals == std::string::npos)
				continue;
			refer(line, MaterialIds, w[i].substr(equals + 1), "material");
			ColladaWriter::SInstanceMaterial material;
			material.Url = w[i].substr(equals + 1);
			category.Modules.back().Materials.push_back(material);
		}
		node.ModularSkins.back().Categories.push_back(category);
		return true;
	}
	if (key == "node" && (n == 2 || n == 3))
	{
		// The parent's list does not grow again until the child's block has ended, so the
		// reference to the child holds through the recursion.
		node.Children.emplace_back();
		return readNode(line, node.Children.back());
	}
	return fail(line, "\"" + key + "\" with " + std::to_string(n - 1) + " values is not a node line");
}

// A key belongs to the nearest channel line above it, so a channel gets no more keys once the next
// channel line is read.
bool CDescriptionReader::animationField(const SLine& line, void* record)
{
	auto& animation = *static_cast<SAnimation*>(record);
	const std::vector<std::string>& w = line.Words;
	if (w[0] == "channel" && w.size() == 3)
	{
		std::int64_t type, components;
		if (!toInt(w[1], 0, 67, type) || !toInt(w[2], 1, 16, components))
			return fail(line, "a channel is a type from 0 to 67 and 1 to 16 components");
		animation.Channels.push_back({static_cast<std::int32_t>(type), static_cast<std::int32_t>(components), {}});
		return true;
	}
	if (w[0] == "key" && w.size() >= 3)
	{
		if (animation.Channels.empty())
			return fail(line, "a key follows its channel line");
		SChannel& channel = animation.Channels.back();
		std::int64_t time;
		SKey key;
		if (!toInt(w[1], 0, INT32_MAX, time) || !floatsFrom(w, 2, key.Values))
			return fail(line, "a key is a time in milliseconds and numbers");
		if (key.Values.size() != static_cast<std::size_t>(channel.Components))
			return fail(line, "a key of this channel has " + std::to_string(channel.Components) + " values");
		// Strictly increasing times also let build() take a channel's last key as its latest.
		if (!channel.Keys.empty() && time <= channel.Keys.back().Time)
			return fail(line, "keys are given in increasing time");
		key.Time = static_cast<std::int32_t>(time);
		channel.Keys.push_back(key);
		return true;
	}
	return fail(line, "an animation has channel lines (channel TYPE COMPONENTS) and key lines (key TIME VALUES)");
}

// Runs after the last line, when the tables are complete. References come first because checkSkin
// looks its geometry up with at(), which throws for an unknown id. After a success the lookups in
// build() find their names.
bool CDescriptionReader::checkReferences()
{
	for (const SReference& r : References)
		if (r.Table->find(r.Id) == r.Table->end())
			return fail(SLine{r.Line, {}}, std::string("no ") + r.Kind + " \"" + r.Id + "\" is described");
	for (std::size_t i = 0; i < Skins.size(); ++i)
		if (!checkSkin(Skins[i], SkinLines[i]))
			return false;
	// build() calls back() on the keys of every channel, so none may be empty. The message gives
	// the number of the last line kept.
	for (const SAnimation& a : Animations)
		for (const SChannel& c : a.Channels)
			if (c.Keys.empty())
				return fail(SLine{Lines.back().Number, {}}, "a channel of the animation \"" + a.Id + "\" has no key");
	return true;
}

// Dropping the first character removes the "#" that readTopLine put before the geometry's id. The
// number found is the index into Geometries.
bool CDescriptionReader::checkSkin(const ColladaWriter::SSkin& skin, int number)
{
	const SGeometry& source = Geometries[static_cast<std::size_t>(GeometryIds.at(skin.SourceUrl.substr(1)))];
	if (skin.Joints.empty())
		return fail(SLine{number, {}}, "the skin \"" + skin.Id + "\" has no joint");
	if (skin.Influences.size() != source.Positions.size() / 3)
		return fail(SLine{number, {}}, "the skin \"" + skin.Id + "\" needs one vertex line per vertex of its geometry (" +
										   std::to_string(source.Positions.size() / 3) + ")");
	return true;
}

// Packs the geometry either as one interleaved buffer or as one source per attribute. Positions
// come first and the given attributes follow in a fixed order; an attribute's place in that order
// is the number the parts use for it.
ColladaWriter::SMesh CDescriptionReader::mesh(const SGeometry& g) const
{
	using namespace lumora::video;
	using lumora::collada::E_MESH_PART_STREAM;
	const auto vertices = static_cast<std::uint32_t>(g.Positions.size() / 3);
	ColladaWriter::SMesh mesh;
	mesh.Interleaved = g.Interleaved;
	for (std::uint32_t v = 0; v < vertices; ++v)
		for (int k = 0; k < 3; ++k)
		{
			const float p = g.Positions[3 * v + k];
			// The first vertex sets the box. Starting from zero instead would stretch it: x values
			// of 2 and 5 have to give 2 to 5, not 0 to 5.
			mesh.Box[k] = v == 0 ? p : std::min(mesh.Box[k], p);
			mesh.Box[3 + k] = v == 0 ? p : std::max(mesh.Box[3 + k], p);
		}
	// Each attribute given, in this order: its bytes per vertex, value type, components and the
	// part stream it feeds.
	struct SAttribute
	{
		std::string Bytes;
		std::uint32_t Size, ValueType, Components;
		E_MESH_PART_STREAM Stream;
	};
	std::vector<SAttribute> attributes = {{packed(g.Positions), 12, EVAVT_FLOAT, 3, lumora::collada::EMPS_POSITION}};
	if (!g.Normals.empty())
		attributes.push_back({packed(g.Normals), 12, EVAVT_FLOAT, 3, lumora::collada::EMPS_NORMAL});
	if (!g.TexCoords.empty())
		attributes.push_back({packed(g.TexCoords), 8, EVAVT_FLOAT, 2, lumora::collada::EMPS_TEXCOORD0});
	if (!g.Colors.empty())
		attributes.push_back({std::string(g.Colors.begin(), g.Colors.end()), 4, EVAVT_UBYTE, 4, lumora::collada::EMPS_COLOR0});

	// While the attributes are listed this is the offset of the next one, and at the end it is the
	// size of a vertex. With all four the offsets are 0, 12, 24 and 32 and the stride is 36;
	// without normals the texture coordinates start at 12.
	std::uint32_t stride = 0;
	for (const SAttribute& a : attributes)
	{
		if (g.Interleaved)
			mesh.Streams.push_back({stride, a.ValueType, a.Components, false, {}});
		else
			mesh.Sources.push_back({a.ValueType, a.Components, a.Bytes, static_cast<std::int32_t>(vertices * a.Components)});
		stride += a.Size;
	}
	if (g.Interleaved)
	{
		mesh.VertexCount = vertices;
		mesh.Stride = stride;
		// Takes one slice per attribute for each vertex. Slice v starts at v * Size, so the normal
		// of vertex 2 is bytes 24 to 35 of the normals.
		for (std::uint32_t v = 0; v < vertices; ++v)
			for (const SAttribute& a : attributes)
				mesh.VertexBytes.append(a.Bytes, v * a.Size, a.Size);
	}
	// Works on a copy of each part, since the geometry is const. All parts get the same stream
	// numbers; without normals the texture coordinates are number 1 instead of 2.
	for (ColladaWriter::SPart part : g.Parts)
	{
		for (std::size_t i = 0; i < attributes.size(); ++i)
			part.Streams[attributes[i].Stream] = static_cast<std::int8_t>(i);
		mesh.Parts.push_back(part);
	}
	return mesh;
}

// Puts the times and values of all channels into one data block and records in layouts what add()
// returned for each array. The layouts therefore belong to this block alone. Values are stored
// flat: 4 keys of 3 components make 4 times and 12 values.
std::string CDescriptionReader::animationBlock(std::vector<SAnimationLayout>& layouts) const
{
	AnimationDataBlock block;
	for (const SAnimation& a : Animations)
	{
		SAnimationLayout layout;
		layout.Id = a.Id;
		layout.Target = a.Target;
		for (const SChannel& c : a.Channels)
		{
			std::vector<std::int32_t> times;
			std::vector<float> values;
			for (const SKey& k : c.Keys)
			{
				times.push_back(k.Time);
				values.insert(values.end(), k.Values.begin(), k.Values.end());
			}
			SAnimationLayout::SChannel channel;
			channel.Type = c.Type;
			channel.Components = c.Components;
			channel.KeyTimeArray = block.add(AnimationDataBlock::s32(times), static_cast<std::int32_t>(times.size()));
			channel.ValueArray = block.add(AnimationDataBlock::f32(values), static_cast<std::int32_t>(values.size()));
			layout.Channels.push_back(channel);
		}
		layouts.push_back(layout);
	}
	return block.build();
}

// Changes copies and leaves the reader as it is, so it can run again with the same result. Records
// are added in the order they were read, which is the order define numbered them in. The animation
// data comes after finish() because it is attached to the root that finish() returns.
std::string CDescriptionReader::build() const
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setVersion(Version);
	collada.setUpAxis(UpAxis);
	for (const ColladaWriter::SImage& image : Images)
		collada.addImage(image);
	// Names read before their records were known become indexes now.
	auto samplers = [&](std::vector<ColladaWriter::SParameter> parameters) {
		// A string marks a parameter that names an image. Colours and the shininess have none and
		// keep their words.
		for (ColladaWriter::SParameter& p : parameters)
			if (!p.Strings.empty())
			{
				p.Words = {ImageIds.at(p.Strings[0])};
				p.Strings.clear();
			}
		return parameters;
	};
	for (ColladaWriter::SEffect effect : Effects)
	{
		effect.FixedParameters = samplers(effect.FixedParameters);
		collada.addEffect(effect);
	}
	for (ColladaWriter::SMaterial material : Materials)
	{
		// The index -1 marks an effect in another file, whose url stays as it was given.
		if (material.EffectIndex >= 0)
		{
			material.EffectIndex = EffectIds.at(material.EffectUrl);
			material.EffectUrl = "#" + material.EffectUrl;
		}
		material.Parameters = samplers(material.Parameters);
		collada.addMaterial(material);
	}
	for (const SGeometry& geometry : Geometries)
		collada.addGeometry(geometry.Id, mesh(geometry));
	for (const ColladaWriter::SLight& light : Lights)
		collada.addLight(light);
	for (const ColladaWriter::SCamera& camera : Cameras)
		collada.addCamera(camera);
	for (const ColladaWriter::SCoronas& coronas : Coronas)
		collada.addCoronas(coronas);
	for (std::size_t i = 0; i < Morphs.size(); ++i)
	{
		ColladaWriter::SMorph morph = Morphs[i];
		for (const std::string& id : MorphTargetIds[i])
			morph.Targets.push_back(static_cast<std::uint32_t>(GeometryIds.at(id)));
		collada.addMorph(morph);
	}
	for (const ColladaWriter::SSkin& skin : Skins)
		collada.addSkin(skin);
	// resolveMaterials alters the nodes, so it gets a copy of the tree.
	std::vector<ColladaWriter::SNode> nodes = Nodes;
	for (ColladaWriter::SNode& node : nodes)
		resolveMaterials(node);
	collada.addVisualScene(SceneId, nodes);
	collada.addSceneInstance("#" + SceneId);
	for (const auto& [uid, url] : LightInstances)
		collada.addLightInstance(uid, url);
	for (const auto& [uid, url] : CameraInstances)
		collada.addCameraInstance(uid, url);
	for (const auto& [uid, url] : CoronasInstances)
		collada.addCoronasInstance(uid, url);
	for (const auto& [uid, billboard] : Billboards)
		collada.setBillboard(uid, billboard);
	for (const SEmitter& emitter : Emitters)
		collada.addShapeEmitter(emitter.Record);
	for (const ColladaWriter::SForce& force : Forces)
		collada.addForce(force);
	for (ColladaWriter::SEmitterInstance instance : EmitterInstances)
	{
		// The url is "#" and the emitter's id. The material was given in the emitter's block but
		// is written with each instance; an emitter without one leaves the instance's list alone.
		const SEmitter& emitter = Emitters[static_cast<std::size_t>(EmitterIds.at(instance.Url.substr(1)))];
		if (!emitter.Material.empty())
			instance.Materials = {{"", "", MaterialIds.at(emitter.Material)}};
		collada.addEmitterInstance(instance);
	}
	for (const auto& [uid, url] : ForceInstances)
		collada.addForceInstance(uid, url);
	if (!Events.Keys.empty())
		collada.setEventTrack(Events);
	const std::uint32_t root = collada.finish().Root;

	// Clips and segments are written along with animations, so without any animation the container
	// is finished here.
	if (Animations.empty())
		return container.build();
	std::vector<SAnimationLayout> layouts;
	const std::string block = animationBlock(layouts);
	writeAnimations(container, root, layouts);
	// The latest key time over all channels. Keys increase in time, so the last key of each
	// channel is enough.
	std::int32_t last = 0;
	for (const SAnimation& a : Animations)
		for (const SChannel& c : a.Channels)
			last = std::max(last, c.Keys.back().Time);
	writeClips(container, root, Clips);
	setWholeRange(container, root, 0, last);
	// Every segment holds the keys of every channel; without segment lines one spans the keys.
	std::vector<SSegmentLayout> segments;
	for (const auto& [start, end] : Segments)
		segments.push_back({start, end, block});
	// The end is one past the last key, which keeps it after the start: keys up to 1000 give 0 to
	// 1001, and a single key at 0 gives 0 to 1.
	if (segments.empty())
		segments.push_back({0, last + 1, block});
	writeSegments(container, root, segments);
	return container.build();
}

// Replaces material ids with indexes in the node, its modular skins and, by recursion, its
// children. The Url is cleared afterwards, so a node must not go through here twice.
void CDescriptionReader::resolveMaterials(ColladaWriter::SNode& node) const
{
	auto resolve = [&](std::vector<ColladaWriter::SInstanceMaterial>& materials) {
		for (ColladaWriter::SInstanceMaterial& material : materials)
		{
			material.Index = MaterialIds.at(material.Url);
			material.Url.clear();
		}
	};
	resolve(node.GeometryMaterials);
	for (ColladaWriter::SModularSkin& skin : node.ModularSkins)
		for (ColladaWriter::SSkinCategory& category : skin.Categories)
			for (ColladaWriter::SSkinModule& module : category.Modules)
				resolve(module.Materials);
	for (ColladaWriter::SNode& child : node.Children)
		resolveMaterials(child);
}

// An empty string tells the caller that no description was read successfully. Without a "zip" line
// the bare container is returned.
std::string CDescriptionReader::file() const
{
	if (!Done)
		return {};
	const std::string container = build();
	return ZipMember.empty() ? container : storedZip(ZipMember, container);
}

// --- particles: shape emitters, forces and their instances -------------------------------------
namespace
{
// A name's index is the type stored in the record and also picks the number of sizes: a box takes
// 3, a sphere 1 and a cylinder 2. The two lists must stay in the same order.
const char* const kDomainNames[] = {"box", "sphere", "cylinder"};
const std::size_t kDomainSizes[] = {3, 1, 2};
// readForce stores the index of the name as the force's kind, so the order matters here too.
const char* const kForceKinds[] = {"gravity", "wind", "deflector"};
} // namespace

// Single values go into the record at fixed byte offsets through setInt and setFloat, while lists
// such as the sizes, the direction and the spin axis have members of their own. The material's
// name stays beside the record until build() resolves it.
bool CDescriptionReader::emitterField(const SLine& line, void* record)
{
	SEmitter& emitter = *static_cast<SEmitter*>(record);
	ColladaWriter::SShapeEmitter& e = emitter.Record;
	const std::vector<std::string>& w = line.Words;
	const std::string& key = w[0];
	const std::size_t n = w.size();
	std::vector<float> v;
	if (key == "material" && n == 2)
	{
		refer(line, MaterialIds, w[1], "material");
		emitter.Material = w[1];
		return true;
	}
	if (key == "domain" && n >= 2)
	{
		const int type = nameIndex(kDomainNames, w[1]);
		if (type < 0)
			return fail(line, "a domain is box, sphere or cylinder, not \"" + w[1] + "\"");
		if (!floatsFrom(w, 2, v) || v.size() != kDomainSizes[type])
			return fail(line, "a " + w[1] + " domain takes " + std::to_string(kDomainSizes[type]) + " sizes");
		e.setInt(8, type);
		e.Sizes = v;
		return true;
	}
	if (key == "max" && n == 2)
	{
		std::int64_t count;
		if (!toInt(w[1], INT32_MIN, INT32_MAX, count))
			return fail(line, "the maximum is a whole number");
		e.setInt(24, static_cast<std::int32_t>(count));
		return true;
	}
	// The word at offset 72 tells the three forms apart: 0 for "random", with no numbers; 2 for
	// "variation", stored as 0 and the variation; 1 for a given direction, with all four numbers.
	if (key == "direction" && n == 2 && w[1] == "random")
	{
		e.setInt(72, 0);
		e.Direction.clear();
		return true;
	}
	if (key == "direction" && n == 3 && w[1] == "variation")
	{
		if (!floatsFrom(w, 2, v))
			return fail(line, "the direction's variation is a number");
		e.setInt(72, 2);
		e.Direction = {0.0f, v[0]};
		return true;
	}
	if (key == "direction" && n == 5)
	{
		if (!floatsFrom(w, 1, v))
			return fail(line, "a direction is X Y Z VARIATION");
		e.setInt(72, 1);
		e.Direction = v;
		return true;
	}
	if (key == "spin" && (n == 5 || n == 9))
	{
		if (!floatsFrom(w, 1, v))
			return fail(line, "a spin is TIME VARIATION PHASE PHASE-VARIATION [X Y Z VARIATION], numbers");
		// Time, variation, phase and phase variation go to offsets 120, 124, 128 and 132.
		for (std::uint32_t k = 0; k < 4; ++k)
			e.setFloat(120 + 4 * k, v[k]);
		// The word at 136 tells whether an axis is given. With five words there are just four
		// numbers, so the axis list becomes empty.
		e.setInt(136, n == 9 ? 1 : 0);
		e.SpinAxis.assign(v.begin() + 4, v.end());
		return true;
	}
	if (key == "animation" && n == 8)
	{
		std::int64_t mapping;
		if (!toInt(w[3], INT32_MIN, INT32_MAX, mapping))
			return fail(line, "the animation's key mapping is a whole number");
		// The mapping is a whole number and is parsed apart, so it is left out here. The keyword
		// stays in front so that the numbers start at index 1.
		const std::vector<std::string> numbers = {w[0], w[1], w[2], w[4], w[5], w[6], w[7]};
		if (!floatsFrom(numbers, 1, v))
			return fail(line, "an animation is OFFSET VARIATION MAPPING LENGTH VARIATION SCALE VARIATION");
		e.setFloat(92, v[0]);
		e.setFloat(96, v[1]);
		e.setInt(100, static_cast<std::int32_t>(mapping));
		// Length, its variation, scale and its variation go to 104, 108, 112 and 116. The scale
		// thus replaces the 1.0 set when the emitter was opened.
		for (std::uint32_t k = 2; k < 6; ++k)
			e.setFloat(104 + 4 * (k - 2), v[k]);
		return true;
	}
	if (key == "shape" && (n == 2 || n == 10))
	{
		// With two words the flags and the mode are 0 and v stays empty, so the loop below leaves
		// A and B untouched.
		std::int64_t code, flags = 0, mode = 0;
		if (!toInt(w[1], INT32_MIN, INT32_MAX, code) ||
			(n == 10 && (!toInt(w[2], 0, UINT32_MAX, flags) || !toInt(w[3], INT32_MIN, INT32_MAX, mode) ||
						 !floatsFrom(w, 4, v))))
			return fail(line, "a shape is CODE [FLAGS MODE AX AY AZ BX BY BZ]");
		e.setInt(80, 0);
		e.Shape = static_cast<std::int32_t>(code);
		e.Flags = static_cast<std::uint32_t>(flags);
		e.Orientation = static_cast<std::int32_t>(mode);
		for (std::size_t k = 0; k < v.size(); ++k)
			(k < 3 ? e.A[k] : e.B[k - 3]) = v[k];
		return true;
	}
	// The plain numbers, at their record offsets.
	const struct
	{
		const char* name;
		std::size_t count;
		std::uint32_t offset;
	} plain[] = {{"rate", 1, 32}, {"life", 2, 40}, {"size", 4, 48}, {"speed", 2, 64}};
	// The numbers of a field lie four bytes apart: "size" fills 48, 52, 56 and 60.
	for (const auto& field : plain)
		if (key == field.name && n == field.count + 1)
		{
			if (!floatsFrom(w, 1, v))
				return fail(line, "\"" + key + "\" takes " + std::to_string(field.count) + " numbers");
			for (std::size_t k = 0; k < v.size(); ++k)
				e.setFloat(field.offset + 4 * static_cast<std::uint32_t>(k), v[k]);
			return true;
		}
	return fail(line, "an emitter has material, domain, max, rate, life, size, speed, direction, spin, animation and "
					  "shape lines, not \"" + key + "\" with " + std::to_string(n - 1) + " values");
}

// readTopLine has made sure of three words, so the kind can be read at once. The name is defined
// after the other checks, so it gets its number just before the record is pushed.
bool CDescriptionReader::readForce(const SLine& line)
{
	const std::vector<std::string>& w = line.Words;
	const int kind = nameIndex(kForceKinds, w[2]);
	if (kind < 0)
		return fail(line, "a force is gravity, wind or deflector, not \"" + w[2] + "\"");
	std::vector<float> values;
	if (!floatsFrom(w, 3, values))
		return fail(line, "a force's values are numbers");
	if (!define(line, ForceIds, w[1], "force"))
		return false;
	Forces.push_back({w[1], kind, values});
	return true;
}

// nodeField sends every line starting with "emitter" or "force" here, so wrong word counts are
// reported here as well.
bool CDescriptionReader::nodeParticleField(const SLine& line, ColladaWriter::SNode& node)
{
	const std::vector<std::string>& w = line.Words;
	if (w[0] == "force")
	{
		if (w.size() != 2)
			return fail(line, "a node's force line names one force");
		refer(line, ForceIds, w[1], "force");
		ForceInstances.push_back({node.Uid, "#" + w[1]});
		return true;
	}
	if (w.size() < 2)
		return fail(line, "a node's emitter line is emitter ID [FORCE-NODE...]");
	refer(line, EmitterIds, w[1], "emitter");
	ColladaWriter::SEmitterInstance instance{node.Uid, "#" + w[1]};
	// The words after the emitter's id name nodes, not forces, so they are checked against the
	// node table.
	for (std::size_t i = 2; i < w.size(); ++i)
	{
		refer(line, NodeIds, w[i], "node");
		instance.Forces.push_back("#" + w[i]);
	}
	EmitterInstances.push_back(instance);
	return true;
}
