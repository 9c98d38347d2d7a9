/*
 * Turns the free-form names used in shaders into parameter types, vertex attributes, sub-indices
 * and light names, and moves the automatic definitions of a parameter table to its front. The
 * look-ups by name lower-case the text into a scratch buffer; the type and attribute look-ups then
 * search a map keyed by C strings, built from the alias tables on first use. Running out of
 * scratch memory gives the same answer as an unrecognised name, so a caller cannot tell the two
 * apart. Names passed in must not be null. The sorting at the end is independent of the look-ups
 * and allocates nothing.
 */
#include "lumora/video/ShaderVocabulary.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "lumora/core/ProcessBuffer.h"
#include "lumora/core/SAllocator.h"

namespace lumora
{
namespace video
{
namespace
{

// One accepted spelling and the enum value it stands for. The text must be lower case, because
// names are lower-cased before the search, and it must live as long as the program, because the
// maps keep the pointer and not a copy.
struct SAlias
{
	const char* Text;
	// Serves both enums, narrowed to a byte. The brace initialisers of the tables refuse to
	// compile if a constant does not fit.
	std::uint8_t Value;
};

// Spellings for guessShaderParameterType, which strips digits and bracketed indices before it
// searches; a row containing either could never match. Dots and underscores are kept, so
// "lightpos", "light.position" and "light_position" each need a row. If a text is listed twice,
// the first row wins.
const SAlias ParameterTypeAliases[] = {
	{"constant", ESPT_CONSTANT},
	{"texture", ESPT_TEXTURE},
	{"sampler", ESPT_TEXTURE},
	{"mattexcoord", ESPT_TEXTURE_MATRIX},
	{"texture_matrix", ESPT_TEXTURE_MATRIX},
	{"texturematrix", ESPT_TEXTURE_MATRIX},
	{"textureenvcolor", ESPT_TEXTURE_ENV_COLOR},
	{"ambientcolormaterial", ESPT_AMBIENT_COLOR},
	{"ambientcolor", ESPT_AMBIENT_COLOR},
	{"diffusecolormaterial", ESPT_DIFFUSE_COLOR},
	{"diffusecolor", ESPT_DIFFUSE_COLOR},
	{"specularcolormaterial", ESPT_SPECULAR_COLOR},
	{"specularcolor", ESPT_SPECULAR_COLOR},
	{"emissioncolormaterial", ESPT_EMISSION_COLOR},
	{"emissioncolor", ESPT_EMISSION_COLOR},
	{"shininesscolormaterial", ESPT_SHININESS},
	{"shininess", ESPT_SHININESS},
	{"specularpower", ESPT_SHININESS},
	{"alpharef", ESPT_ALPHA_REF},
	{"alpha_ref", ESPT_ALPHA_REF},
	{"bone_matrices", ESPT_BONE_MATRICES},
	{"bonematrices", ESPT_BONE_MATRICES},
	{"bone_texture", ESPT_BONE_TEXTURE},
	{"bonetexture", ESPT_BONE_TEXTURE},
	{"bone_texture_params", ESPT_BONE_TEXTURE_PARAMS},
	{"bonetextureparams", ESPT_BONE_TEXTURE_PARAMS},
	{"bone_quat", ESPT_BONE_QUATERNIONS},
	{"bonequat", ESPT_BONE_QUATERNIONS},
	{"weightmask", ESPT_WEIGHT_MASK},
	{"weight_mask", ESPT_WEIGHT_MASK},
	{"colorgencolor", ESPT_COLORGEN_CONSTANT_COLOR},
	{"lightpos", ESPT_LIGHT_POSITION},
	{"light.position", ESPT_LIGHT_POSITION},
	{"light_position", ESPT_LIGHT_POSITION},
	{"lightposition", ESPT_LIGHT_POSITION},
	{"lightdir", ESPT_LIGHT_DIRECTION},
	{"light.direction", ESPT_LIGHT_DIRECTION},
	{"light_direction", ESPT_LIGHT_DIRECTION},
	{"lightdirection", ESPT_LIGHT_DIRECTION},
	{"light.attenuation", ESPT_LIGHT_ATTENUATION},
	{"lightattenuation", ESPT_LIGHT_ATTENUATION},
	{"light_attenuation", ESPT_LIGHT_ATTENUATION},
	{"light.ambientcolor", ESPT_LIGHT_AMBIENT_COLOR},
	{"light.ambient_color", ESPT_LIGHT_AMBIENT_COLOR},
	{"lightambientcolor", ESPT_LIGHT_AMBIENT_COLOR},
	{"light_ambient_color", ESPT_LIGHT_AMBIENT_COLOR},
	{"lightcolor", ESPT_LIGHT_DIFFUSE_COLOR},
	{"light.diffusecolor", ESPT_LIGHT_DIFFUSE_COLOR},
	{"light.diffuse_color", ESPT_LIGHT_DIFFUSE_COLOR},
	{"lightdiffusecolor", ESPT_LIGHT_DIFFUSE_COLOR},
	{"light_diffuse_color", ESPT_LIGHT_DIFFUSE_COLOR},
	{"light.specularcolor", ESPT_LIGHT_SPECULAR_COLOR},
	{"light.specular_color", ESPT_LIGHT_SPECULAR_COLOR},
	{"lightspecularcolor", ESPT_LIGHT_SPECULAR_COLOR},
	{"light_specular_color", ESPT_LIGHT_SPECULAR_COLOR},
	{"light.spotexponent", ESPT_LIGHT_SPOT_EXPONENT},
	{"light.spot_exponent", ESPT_LIGHT_SPOT_EXPONENT},
	{"lightspotexponent", ESPT_LIGHT_SPOT_EXPONENT},
	{"light_spot_exponent", ESPT_LIGHT_SPOT_EXPONENT},
	{"light.spotcutoff", ESPT_LIGHT_SPOT_CUTOFF},
	{"light.spot_cutoff", ESPT_LIGHT_SPOT_CUTOFF},
	{"lightspotcutoff", ESPT_LIGHT_SPOT_CUTOFF},
	{"light_spot_cutoff", ESPT_LIGHT_SPOT_CUTOFF},
	{"sceneambientlight", ESPT_SCENE_AMBIENT_LIGHT},
	{"scene_ambient_light", ESPT_SCENE_AMBIENT_LIGHT},
	{"sceneambient", ESPT_SCENE_AMBIENT_LIGHT},
	{"scene_ambient", ESPT_SCENE_AMBIENT_LIGHT},
	{"ambientlightmodel", ESPT_SCENE_AMBIENT_LIGHT},
	{"ambient_light_model", ESPT_SCENE_AMBIENT_LIGHT},
	{"ambientlight", ESPT_SCENE_AMBIENT_LIGHT},
	{"ambient_light", ESPT_SCENE_AMBIENT_LIGHT},
	{"fogdensity", ESPT_FOG_DENSITY},
	{"fog_density", ESPT_FOG_DENSITY},
	{"fog.density", ESPT_FOG_DENSITY},
	{"fogstartend", ESPT_FOG_START_END},
	{"fog_startend", ESPT_FOG_START_END},
	{"fog_start_end", ESPT_FOG_START_END},
	{"fog.startend", ESPT_FOG_START_END},
	{"fog.start_end", ESPT_FOG_START_END},
	{"fogcolor", ESPT_FOG_COLOR},
	{"fog_color", ESPT_FOG_COLOR},
	{"fog.color", ESPT_FOG_COLOR},
	{"clipplane", ESPT_CLIP_PLANE},
	{"clip_plane", ESPT_CLIP_PLANE},
	{"texture_bias", ESPT_TEXTURE_BIAS},
	{"sampler_bias", ESPT_TEXTURE_BIAS},
	{"pointsize", ESPT_POINT_SIZE},
	{"matmodel", ESPT_MODEL_MATRIX},
	{"matworld", ESPT_MODEL_MATRIX},
	{"worldmatrix", ESPT_MODEL_MATRIX},
	{"world", ESPT_MODEL_MATRIX},
	{"viewmatrix", ESPT_VIEW_MATRIX},
	{"matview", ESPT_VIEW_MATRIX},
	{"view", ESPT_VIEW_MATRIX},
	{"matprojection", ESPT_PROJECTION_MATRIX},
	{"projectionmatrix", ESPT_PROJECTION_MATRIX},
	{"projection", ESPT_PROJECTION_MATRIX},
	{"matmodelview", ESPT_MODEL_VIEW_MATRIX},
	{"matworldview", ESPT_MODEL_VIEW_MATRIX},
	{"worldviewmatrix", ESPT_MODEL_VIEW_MATRIX},
	{"worldview", ESPT_MODEL_VIEW_MATRIX},
	{"modelviewmatrix", ESPT_MODEL_VIEW_MATRIX},
	{"modelview", ESPT_MODEL_VIEW_MATRIX},
	{"wvp", ESPT_MODEL_VIEW_PROJECTION_MATRIX},
	{"matwvp", ESPT_MODEL_VIEW_PROJECTION_MATRIX},
	{"matmodelviewprojection", ESPT_MODEL_VIEW_PROJECTION_MATRIX},
	{"matworldviewprojection", ESPT_MODEL_VIEW_PROJECTION_MATRIX},
	{"worldviewprojectionmatrix", ESPT_MODEL_VIEW_PROJECTION_MATRIX},
	{"modelviewprojection", ESPT_MODEL_VIEW_PROJECTION_MATRIX},
	{"worldviewprojection", ESPT_MODEL_VIEW_PROJECTION_MATRIX},
	{"matworldi", ESPT_MODEL_MATRIX_INVERSE},
	{"matworldinv", ESPT_MODEL_MATRIX_INVERSE},
	{"matmodeli", ESPT_MODEL_MATRIX_INVERSE},
	{"matmodelinv", ESPT_MODEL_MATRIX_INVERSE},
	{"worldi", ESPT_MODEL_MATRIX_INVERSE},
	{"worldinv", ESPT_MODEL_MATRIX_INVERSE},
	{"worldinverse", ESPT_MODEL_MATRIX_INVERSE},
	{"modeli", ESPT_MODEL_MATRIX_INVERSE},
	{"modelinv", ESPT_MODEL_MATRIX_INVERSE},
	{"modelinverse", ESPT_MODEL_MATRIX_INVERSE},
	{"matviewi", ESPT_VIEW_MATRIX_INVERSE},
	{"matviewinv", ESPT_VIEW_MATRIX_INVERSE},
	{"viewi", ESPT_VIEW_MATRIX_INVERSE},
	{"viewinv", ESPT_VIEW_MATRIX_INVERSE},
	{"viewinverse", ESPT_VIEW_MATRIX_INVERSE},
	{"matviewprojectioni", ESPT_VIEW_PROJECTION_MATRIX_INVERSE},
	{"matviewprojectioninv", ESPT_VIEW_PROJECTION_MATRIX_INVERSE},
	{"viewprojectioni", ESPT_VIEW_PROJECTION_MATRIX_INVERSE},
	{"viewprojectioninv", ESPT_VIEW_PROJECTION_MATRIX_INVERSE},
	{"viewprojectioninverse", ESPT_VIEW_PROJECTION_MATRIX_INVERSE},
	{"matmodelviewi", ESPT_MODEL_VIEW_INVERSE},
	{"matmodelviewinv", ESPT_MODEL_VIEW_INVERSE},
	{"matworldviewi", ESPT_MODEL_VIEW_INVERSE},
	{"matworldviewinv", ESPT_MODEL_VIEW_INVERSE},
	{"modelviewi", ESPT_MODEL_VIEW_INVERSE},
	{"modelviewinv", ESPT_MODEL_VIEW_INVERSE},
	{"modelviewinverse", ESPT_MODEL_VIEW_INVERSE},
	{"worldviewi", ESPT_MODEL_VIEW_INVERSE},
	{"worldviewinv", ESPT_MODEL_VIEW_INVERSE},
	{"worldviewinverse", ESPT_MODEL_VIEW_INVERSE},
	{"matmodelviewprojectioni", ESPT_MODEL_VIEW_PROJECTION_INVERSE},
	{"matmodelviewprojectioninv", ESPT_MODEL_VIEW_PROJECTION_INVERSE},
	{"matworldviewprojectioni", ESPT_MODEL_VIEW_PROJECTION_INVERSE},
	{"matworldviewprojectioninv", ESPT_MODEL_VIEW_PROJECTION_INVERSE},
	{"modelviewprojectioni", ESPT_MODEL_VIEW_PROJECTION_INVERSE},
	{"modelviewprojectioninv", ESPT_MODEL_VIEW_PROJECTION_INVERSE},
	{"modelviewprojectioninverse", ESPT_MODEL_VIEW_PROJECTION_INVERSE},
	{"worldviewprojectioni", ESPT_MODEL_VIEW_PROJECTION_INVERSE},
	{"worldviewprojectioninv", ESPT_MODEL_VIEW_PROJECTION_INVERSE},
	{"worldviewprojectioninverse", ESPT_MODEL_VIEW_PROJECTION_INVERSE},
	{"matmodelit", ESPT_MODEL_MATRIX_INVERSE_TRANSPOSE},
	{"matworldit", ESPT_MODEL_MATRIX_INVERSE_TRANSPOSE},
	{"worldit", ESPT_MODEL_MATRIX_INVERSE_TRANSPOSE},
	{"modelinversetransposed", ESPT_MODEL_MATRIX_INVERSE_TRANSPOSE},
	{"worldinversetransposed", ESPT_MODEL_MATRIX_INVERSE_TRANSPOSE},
	{"matviewit", ESPT_VIEW_MATRIX_INVERSE_TRANSPOSE},
	{"viewit", ESPT_VIEW_MATRIX_INVERSE_TRANSPOSE},
	{"viewinversetransposed", ESPT_VIEW_MATRIX_INVERSE_TRANSPOSE},
	{"matviewprojectionit", ESPT_VIEW_PROJECTION_MATRIX_INVERSE_TRANSPOSE},
	{"viewprojectionit", ESPT_VIEW_PROJECTION_MATRIX_INVERSE_TRANSPOSE},
	{"viewprojectioninversetransposed", ESPT_VIEW_PROJECTION_MATRIX_INVERSE_TRANSPOSE},
	{"matmodelviewit", ESPT_MODEL_VIEW_MATRIX_INVERSE_TRANSPOSE},
	{"matworldviewit", ESPT_MODEL_VIEW_MATRIX_INVERSE_TRANSPOSE},
	{"modelviewit", ESPT_MODEL_VIEW_MATRIX_INVERSE_TRANSPOSE},
	{"modelviewinversetransposed", ESPT_MODEL_VIEW_MATRIX_INVERSE_TRANSPOSE},
	{"worldviewit", ESPT_MODEL_VIEW_MATRIX_INVERSE_TRANSPOSE},
	{"worldviewinversetransposed", ESPT_MODEL_VIEW_MATRIX_INVERSE_TRANSPOSE},
	{"matmodelviewprojectionit", ESPT_MODEL_VIEW_PROJECTION_INVERSE_TRANSPOSE},
	{"matworldviewprojectionit", ESPT_MODEL_VIEW_PROJECTION_INVERSE_TRANSPOSE},
	{"modelviewprojectionit", ESPT_MODEL_VIEW_PROJECTION_INVERSE_TRANSPOSE},
	{"modelviewprojectioninversetransposed", ESPT_MODEL_VIEW_PROJECTION_INVERSE_TRANSPOSE},
	{"worldviewprojectionit", ESPT_MODEL_VIEW_PROJECTION_INVERSE_TRANSPOSE},
	{"worldviewprojectioninversetransposed", ESPT_MODEL_VIEW_PROJECTION_INVERSE_TRANSPOSE},
	{"matmodelt", ESPT_MODEL_MATRIX_TRANSPOSE},
	{"matmodeltrans", ESPT_MODEL_MATRIX_TRANSPOSE},
	{"matworldt", ESPT_MODEL_MATRIX_TRANSPOSE},
	{"matworldtrans", ESPT_MODEL_MATRIX_TRANSPOSE},
	{"modelt", ESPT_MODEL_MATRIX_TRANSPOSE},
	{"modeltrans", ESPT_MODEL_MATRIX_TRANSPOSE},
	{"modeltransposed", ESPT_MODEL_MATRIX_TRANSPOSE},
	{"worldt", ESPT_MODEL_MATRIX_TRANSPOSE},
	{"worldtrans", ESPT_MODEL_MATRIX_TRANSPOSE},
	{"worldtransposed", ESPT_MODEL_MATRIX_TRANSPOSE},
	{"matviewt", ESPT_VIEW_MATRIX_TRANSPOSE},
	{"matviewtrans", ESPT_VIEW_MATRIX_TRANSPOSE},
	{"viewt", ESPT_VIEW_MATRIX_TRANSPOSE},
	{"viewtrans", ESPT_VIEW_MATRIX_TRANSPOSE},
	{"matmodelviewt", ESPT_MODEL_VIEW_MATRIX_TRANSPOSE},
	{"matmodelviewtrans", ESPT_MODEL_VIEW_MATRIX_TRANSPOSE},
	{"matworldviewt", ESPT_MODEL_VIEW_MATRIX_TRANSPOSE},
	{"matworldviewtrans", ESPT_MODEL_VIEW_MATRIX_TRANSPOSE},
	{"modelviewt", ESPT_MODEL_VIEW_MATRIX_TRANSPOSE},
	{"modelviewtrans", ESPT_MODEL_VIEW_MATRIX_TRANSPOSE},
	{"modelviewtransposed", ESPT_MODEL_VIEW_MATRIX_TRANSPOSE},
	{"worldviewt", ESPT_MODEL_VIEW_MATRIX_TRANSPOSE},
	{"worldviewtrans", ESPT_MODEL_VIEW_MATRIX_TRANSPOSE},
	{"worldviewtransposed", ESPT_MODEL_VIEW_MATRIX_TRANSPOSE},
	{"wvpt", ESPT_MODEL_VIEW_PROJECTION_MATRIX_TRANSPOSE},
	{"matmodelviewprojectiont", ESPT_MODEL_VIEW_PROJECTION_MATRIX_TRANSPOSE},
	{"matmodelviewprojectiontrans", ESPT_MODEL_VIEW_PROJECTION_MATRIX_TRANSPOSE},
	{"matworldviewprojectiont", ESPT_MODEL_VIEW_PROJECTION_MATRIX_TRANSPOSE},
	{"matworldviewprojectiontrans", ESPT_MODEL_VIEW_PROJECTION_MATRIX_TRANSPOSE},
	{"modelviewprojectiont", ESPT_MODEL_VIEW_PROJECTION_MATRIX_TRANSPOSE},
	{"modelviewprojectiontrans", ESPT_MODEL_VIEW_PROJECTION_MATRIX_TRANSPOSE},
	{"modelviewprojectiontransposed", ESPT_MODEL_VIEW_PROJECTION_MATRIX_TRANSPOSE},
	{"worldviewprojectiont", ESPT_MODEL_VIEW_PROJECTION_MATRIX_TRANSPOSE},
	{"worldviewprojectiontrans", ESPT_MODEL_VIEW_PROJECTION_MATRIX_TRANSPOSE},
	{"worldviewprojectiontransposed", ESPT_MODEL_VIEW_PROJECTION_MATRIX_TRANSPOSE},
	{"matprojectioni", ESPT_PROJECTION_MATRIX_INVERSE},
	{"matprojectioninv", ESPT_PROJECTION_MATRIX_INVERSE},
	{"projectioni", ESPT_PROJECTION_MATRIX_INVERSE},
	{"projectioninv", ESPT_PROJECTION_MATRIX_INVERSE},
	{"projectioninverse", ESPT_PROJECTION_MATRIX_INVERSE},
	{"matprojectiont", ESPT_PROJECTION_MATRIX_TRANSPOSE},
	{"matprojectiontrans", ESPT_PROJECTION_MATRIX_TRANSPOSE},
	{"projectiont", ESPT_PROJECTION_MATRIX_TRANSPOSE},
	{"projectiontrans", ESPT_PROJECTION_MATRIX_TRANSPOSE},
	{"projectiontransposed", ESPT_PROJECTION_MATRIX_TRANSPOSE},
	{"matprojectionit", ESPT_PROJECTION_MATRIX_INVERSE_TRANSPOSE},
	{"projectionit", ESPT_PROJECTION_MATRIX_INVERSE_TRANSPOSE},
	{"projectioninversetransposed", ESPT_PROJECTION_MATRIX_INVERSE_TRANSPOSE},
	{"camnearandfar", ESPT_CAMERA_NEAR_AND_FAR},
	{"eyepos", ESPT_EYE_POSITION},
	{"eye_pos", ESPT_EYE_POSITION},
	{"eyeposition", ESPT_EYE_POSITION},
	{"eye_position", ESPT_EYE_POSITION},
	{"cameraposition", ESPT_EYE_POSITION},
	{"camerapos", ESPT_EYE_POSITION},
	{"camera_position", ESPT_EYE_POSITION},
	{"camera_pos", ESPT_EYE_POSITION},
	{"viewport", ESPT_VIEWPORT},
	{"viewportdimension", ESPT_VIEWPORT_DIMENSIONS},
	{"viewportsize", ESPT_VIEWPORT_DIMENSIONS},
	{"viewportdimensioni", ESPT_VIEWPORT_DIMENSIONS_INVERSE},
	{"viewportdimensioninv", ESPT_VIEWPORT_DIMENSIONS_INVERSE},
	{"time", ESPT_TIME},
	{"systemtime", ESPT_TIME},};

// Spellings for guessShaderVertexAttribute. Digits count here, unlike in the parameter table:
// "texcoord1" and "texcoord2" are different attributes, and a name without a number means set 0.
// Sets 2 to 7 are computed from EVA_TEXCOORD0, so the enumerators of the texture coordinate sets
// must stay consecutive.
const SAlias VertexAttributeAliases[] = {
	{"vertex", EVA_POSITION},
	{"pos", EVA_POSITION},
	{"position", EVA_POSITION},
	{"vertices", EVA_POSITION},
	{"normal", EVA_NORMAL},
	{"normals", EVA_NORMAL},
	{"tangent", EVA_TANGENT},
	{"tangents", EVA_TANGENT},
	{"binormal", EVA_BINORMAL},
	{"binormals", EVA_BINORMAL},
	{"diffuse", EVA_COLOR0},
	{"color", EVA_COLOR0},
	{"color0", EVA_COLOR0},
	{"color1", EVA_COLOR1},
	{"secondarycolor", EVA_COLOR1},
	{"alternatecolor", EVA_COLOR1},
	{"coord", EVA_TEXCOORD0},
	{"coord0", EVA_TEXCOORD0},
	{"texcoord", EVA_TEXCOORD0},
	{"texcoord0", EVA_TEXCOORD0},
	{"coord1", EVA_TEXCOORD1},
	{"texcoord1", EVA_TEXCOORD1},
	{"coord2", static_cast<E_VERTEX_ATTRIBUTE>(EVA_TEXCOORD0 + 2)},
	{"texcoord2", static_cast<E_VERTEX_ATTRIBUTE>(EVA_TEXCOORD0 + 2)},
	{"coord3", static_cast<E_VERTEX_ATTRIBUTE>(EVA_TEXCOORD0 + 3)},
	{"texcoord3", static_cast<E_VERTEX_ATTRIBUTE>(EVA_TEXCOORD0 + 3)},
	{"coord4", static_cast<E_VERTEX_ATTRIBUTE>(EVA_TEXCOORD0 + 4)},
	{"texcoord4", static_cast<E_VERTEX_ATTRIBUTE>(EVA_TEXCOORD0 + 4)},
	{"coord5", static_cast<E_VERTEX_ATTRIBUTE>(EVA_TEXCOORD0 + 5)},
	{"texcoord5", static_cast<E_VERTEX_ATTRIBUTE>(EVA_TEXCOORD0 + 5)},
	{"coord6", static_cast<E_VERTEX_ATTRIBUTE>(EVA_TEXCOORD0 + 6)},
	{"texcoord6", static_cast<E_VERTEX_ATTRIBUTE>(EVA_TEXCOORD0 + 6)},
	{"coord7", static_cast<E_VERTEX_ATTRIBUTE>(EVA_TEXCOORD0 + 7)},
	{"texcoord7", static_cast<E_VERTEX_ATTRIBUTE>(EVA_TEXCOORD0 + 7)},
	{"skinweights", EVA_SKIN_WEIGHTS},
	{"skinweight", EVA_SKIN_WEIGHTS},
	{"skinindices", EVA_SKIN_INDICES},
	{"skinindex", EVA_SKIN_INDICES},};

// Byte-wise strcmp order, for C-string keys.
struct SStringLess
{
	// Compares the characters. The default order of const char* keys would compare addresses, and
	// a key in a scratch buffer never has the address of a stored alias.
	bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

using AliasMap = std::map<const char*, std::uint8_t, SStringLess, core::SAllocator<std::pair<const char* const, std::uint8_t>>>;

// Bytes per stored name with the terminator, so at most 47 characters are kept. A longer display
// name is cut there and matches only in its cut form.
constexpr std::size_t kLongestDisplayName = 48;

//! The parameter-type map with the lower-cased display names it points into. Built once on
//! first use (thread-safe static) and freed at exit. The display names live in plain storage,
//! not in the shared-string heap, so they never show up as leaked names when a device shuts down.
struct SParameterTypeMap
{
	// Keys point either at alias literals or into DisplayNames of this same object. The object
	// must therefore stay where it was built: the keys of a copy would still point into the
	// original.
	AliasMap Map;
	// One row per type value, filled before its address goes into the map and not changed
	// afterwards, since changing a key in place would break the map's order.
	char DisplayNames[ESPT_COUNT][kLongestDisplayName];

	SParameterTypeMap()
	{
		// Inserting never replaces, so an alias wins over a display name of the same text.
		for (const SAlias& alias : ParameterTypeAliases)
			Map.emplace(alias.Text, alias.Value);
		// The null pointer is there for its type only, which selects the name table of this enum.
		// The loop below reads that table by enum value, so it needs a string for each value below
		// ESPT_COUNT.
		const char* const* names = getStringsInternal(static_cast<E_SHADER_PARAMETER_TYPE*>(nullptr));
		for (std::uint32_t v = 0; v < ESPT_COUNT; ++v)
		{
			// Declared outside the inner loop because its final value is where the terminator
			// goes. The i + 1 test reserves that last byte even when the name is cut.
			std::size_t i = 0;
			for (; names[v][i] && i + 1 < kLongestDisplayName; ++i)
				DisplayNames[v][i] = static_cast<char>(std::tolower(static_cast<unsigned char>(names[v][i])));
			DisplayNames[v][i] = 0;
			// The row has to be terminated by now, since the insertion compares it with the keys
			// already present. If the text is known as an alias, the map stays as it is and the
			// row is simply not referenced.
			Map.emplace(DisplayNames[v], static_cast<std::uint8_t>(v));
		}
	}
};

// Exposes only the map. The character rows its keys need belong to the same static object, so the
// reference and its keys stay valid until the program exits.
const AliasMap& getParameterTypeMap()
{
	static const SParameterTypeMap map;
	return map.Map;
}

const AliasMap& getVertexAttributeMap()
{
	// All keys are string literals, so this map needs no storage of its own for text and can be
	// built by a lambda. As a function-local static it is filled once, even when several threads
	// arrive together.
	static const AliasMap map = [] {
		AliasMap built;
		for (const SAlias& alias : VertexAttributeAliases)
			built.emplace(alias.Text, alias.Value);
		return built;
	}();
	return map;
}

// The cast to unsigned char matters: where char is signed, bytes above 127 are negative, and
// std::tolower is undefined for negative values other than EOF.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

//! Restores the heap's overflow setting when the scratch buffer of a look-up is done.
class CScopedHeapExcess
{
public:
	// The old setting is read in the initialiser, before the body switches the excess on. Guards
	// can therefore nest: an inner one saves "on" and puts "on" back, and the outermost one
	// restores the original state.
	CScopedHeapExcess() : Previous(core::isProcessBufferHeapExcessEnabled()) { core::setProcessBufferHeapExcessEnabled(true); }
	// The look-ups declare the guard before their scratch arrays. Destruction runs in reverse, so
	// the arrays are given back while the setting is still on.
	~CScopedHeapExcess() { core::setProcessBufferHeapExcessEnabled(Previous); }

private:
	bool Previous;
};

//! A lower-cased copy of text in a scratch buffer; null when no scratch memory is had.
char* lowerCopy(core::SScopedProcessArray<char>& scratch, const char* text)
{
	// The returned pointer refers to memory owned by scratch, so the caller has to keep scratch
	// alive for as long as it uses the text.
	const std::size_t length = std::strlen(text);
	char* copy = scratch.allocate(length + 1);
	if (!copy)
		return nullptr;
	for (std::size_t i = 0; i < length; ++i)
		copy[i] = lower(text[i]);
	copy[length] = 0;
	return copy;
}

//! The first digit after the prefix in the lower-cased name, or null.
const char* findNumberAfter(const char* lowered, const char* prefix)
{
	// Only the first occurrence of the prefix is considered, and the prefix must be lower case to
	// match the lower-cased name.
	const char* found = std::strstr(lowered, prefix);
	if (!found)
		return nullptr;
	// Anything between the prefix and the number is skipped, so the digit need not follow
	// directly: "light.position[3]" with the prefix "light" yields a pointer to "3]". The digit
	// may thus belong to a later part of the name.
	const char* p = found + std::strlen(prefix);
	while (*p && !(*p >= '0' && *p <= '9'))
		++p;
	// The result points into the lowered text and is valid only as long as that buffer. Null
	// covers both a missing prefix and a prefix without a digit after it.
	return *p ? p : nullptr;
}

} // namespace

// Reduces the name to its lower-cased characters outside brackets, without digits, and looks that
// up. "LightPos[2]" and "lightPos2" both become "lightpos" and give ESPT_LIGHT_POSITION; the
// dropped number can be had from guessSubIdFromName. A text that is neither an alias nor a display
// name gives ESPT_UNKNOWN.
E_SHADER_PARAMETER_TYPE guessShaderParameterType(const char* name)
{
	CScopedHeapExcess excess;
	core::SScopedProcessArray<char> scratch;
	// Characters are only ever dropped, so the key cannot outgrow the name plus its terminator.
	char* key = scratch.allocate(std::strlen(name) + 1);
	if (!key)
		return ESPT_UNKNOWN;
	std::size_t length = 0;
	// Bracket nesting level. Characters are taken at level 0 only, so a nested index such as
	// "[a[1]]" disappears as a whole, letters included.
	int depth = 0;
	for (const char* p = name; *p; ++p)
	{
		if (*p == '[')
			++depth;
		else if (*p == ']')
			--depth;
		else if (depth == 0 && !(*p >= '0' && *p <= '9'))
			key[length++] = lower(*p);
	}
	key[length] = 0;
	const AliasMap& map = getParameterTypeMap();
	const auto found = map.find(key);
	return found == map.end() ? ESPT_UNKNOWN : static_cast<E_SHADER_PARAMETER_TYPE>(found->second);
}

E_VERTEX_ATTRIBUTE guessShaderVertexAttribute(const char* name)
{
	// Only the part after the first dot is looked up, which drops a struct or variable prefix:
	// "IN.TexCoord1" is searched as "texcoord1". With two dots, "a.b.normal" is searched as
	// "b.normal" and gives EVA_NONE.
	const char* dot = std::strchr(name, '.');
	CScopedHeapExcess excess;
	core::SScopedProcessArray<char> scratch;
	const char* key = lowerCopy(scratch, dot ? dot + 1 : name);
	if (!key)
		return EVA_NONE;
	const AliasMap& map = getVertexAttributeMap();
	const auto found = map.find(key);
	return found == map.end() ? EVA_NONE : static_cast<E_VERTEX_ATTRIBUTE>(found->second);
}

// Reads the number that follows a lower-case prefix, in any case of the name: "Bone_Quat12" with
// "bone_quat" gives 12. The value 255 means that no number was found, which is also the "none"
// value of SShaderParameterDef::SubID.
std::uint8_t guessSubIdFromName(const char* name, const char* prefix)
{
	CScopedHeapExcess excess;
	core::SScopedProcessArray<char> scratch;
	const char* lowered = lowerCopy(scratch, name);
	if (!lowered)
		return 255;
	const char* digit = findNumberAfter(lowered, prefix);
	if (!digit)
		return 255;
	// Accumulates in eight bits, so the result is the number modulo 256: "300" runs through 3 and
	// 30 to 44. Reading stops at the first character that is not a digit.
	std::uint8_t value = 0;
	for (; *digit >= '0' && *digit <= '9'; ++digit)
		value = static_cast<std::uint8_t>(value * 10 + (*digit - '0'));
	return value;
}

// Chooses the prefix from the parameter type and lets the overload above do the parsing. For
// ESPT_TEXTURE, "texture3" has no "sampler", so the second spelling is tried and gives 3, while
// "uSampler" has no number under either spelling and falls back to 0. Types without a rule give
// 255 without looking at the name.
std::uint8_t guessSubIdFromName(const char* name, E_SHADER_PARAMETER_TYPE type)
{
	struct SRule
	{
		const char* first;
		// Tried only if the first spelling gave no number; null when there is just one spelling.
		const char* second;
		// Result when no number is found. With 0, an unnumbered name such as "lightPos" means
		// light 0; bone quaternions use 255 instead, so a missing index stays recognisable.
		std::uint8_t fallback;
	};
	SRule rule;
	// A range test, as is the one for fog below. Both depend on the enumerator order: a new light
	// type gets an index only if it is placed between these two bounds.
	if (type >= ESPT_LIGHT_POSITION && type <= ESPT_LIGHT_CONE_ANGLES)
		rule = {"light", nullptr, 0};
	else if (type == ESPT_BONE_QUATERNIONS)
		rule = {"bonequat", "bone_quat", 255};
	else if (type == ESPT_CLIP_PLANE)
		rule = {"clipplane", "clip_plane", 0};
	else if (type >= ESPT_FOG_DENSITY && type <= ESPT_FOG_COLOR)
		rule = {"fog", nullptr, 0};
	else if (type == ESPT_TEXTURE || type == ESPT_TEXTURE_BIAS)
		rule = {"sampler", "texture", 0};
	else
		return 255;
	// The second argument is a string, so this calls the prefix overload and does not recurse.
	std::uint8_t id = guessSubIdFromName(name, rule.first);
	if (id == 255 && rule.second)
		id = guessSubIdFromName(name, rule.second);
	return id == 255 ? rule.fallback : id;
}

// Reduces a light parameter's name to "light" plus its number, so different parameters of one
// light give the same result: "LightPos[2]" and "light2_color" both become "light2". A name with
// "light" but no later digit gives "light", and one without "light" gives an empty string.
core::SSharedString getLightParameterName(const char* name)
{
	CScopedHeapExcess excess;
	core::SScopedProcessArray<char> scratch;
	char* lowered = lowerCopy(scratch, name);
	// This test has to come first, because findNumberAfter returns null both for a missing prefix
	// and for a missing number, and the two cases have different results here.
	if (!lowered || !std::strstr(lowered, "light"))
		return core::SSharedString();
	const char* digit = findNumberAfter(lowered, "light");
	if (!digit)
		return core::SSharedString("light");
	// The digits are carried over as text and not converted, so leading zeros stay and long
	// numbers do not wrap as they do in guessSubIdFromName: "light300" remains "light300".
	std::size_t runLength = 0;
	while (digit[runLength] >= '0' && digit[runLength] <= '9')
		++runLength;
	// A second buffer is needed because digit still points into the first one.
	core::SScopedProcessArray<char> result;
	// Five letters, the digits and the terminator: "light12" takes 5 + 2 + 1 = 8 bytes.
	char* text = result.allocate(5 + runLength + 1);
	if (!text)
		return core::SSharedString();
	std::memcpy(text, "light", 5);
	std::memcpy(text + 5, digit, runLength);
	text[5 + runLength] = 0;
	return core::SSharedString(text);
}

// Moves the automatic definitions to the front, keeps the order inside both groups, and returns
// how many there are, which is also the index of the first other definition. With A for automatic,
// the table x1 A1 x2 A2 becomes A1 A2 x1 x2 and the result is 2. A count of 0 returns 0 without
// touching defs.
std::uint16_t sortParameters(SShaderParameterDef* defs, std::uint16_t count)
{
	// A stable partition by rotation: no scratch memory, and names move with their definitions,
	// so every reference stays balanced.
	std::uint16_t front = 0;
	// Before each step, [0, front) holds the automatic definitions found so far and [front, i) the
	// others, both in their original order.
	for (std::uint16_t i = 0; i < count; ++i)
	{
		if (!isAutomaticShaderParameterType(defs[i].Type))
			continue;
		// Rotating by one puts defs[i] at front and shifts the others in between one place right;
		// with front 1 and i 3, entry 3 goes to 1 while 1 and 2 go to 2 and 3. A plain swap would
		// be cheaper but would break the order of the second group. If i equals front, the entry
		// is already in place.
		if (i != front)
			std::rotate(defs + front, defs + i, defs + i + 1);
		++front;
	}
	return front;
}

} // namespace video
} // namespace lumora
