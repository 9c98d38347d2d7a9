/*
 * Translates scene enum values to text, and culling names back to values. Culling types go through
 * a table of name and value pairs, render passes have a plain name list, and node type codes are
 * split into their characters. Unknown culling input falls back to "false" or EAC_OFF.
 */
#include "lumora/scene/ECullingTypes.h"
#include "lumora/scene/ESceneNodeRenderPass.h"
#include "lumora/scene/ESceneNodeTypes.h"

#include <cstring>

#include "lumora/os/Printer.h"

namespace lumora
{
namespace scene
{
namespace
{
struct SCullingName
{
	const char* literal;
	E_CULLING_TYPE value;
};

// Positions in the literal list are never values: "frustum_box_3" at position 4 means 8.
const SCullingName kCullingNames[] = {
	{"false", EAC_OFF},
	{"box", EAC_BOX},
	{"frustum_box", EAC_FRUSTUM_BOX},
	{"frustum_sphere", EAC_FRUSTUM_SPHERE},
	{"frustum_box_3", EAC_FRUSTUM_BOX_3},
};
} // namespace

// Ends with a null entry; a name's position here is not its culling value.
const char* const CullingTypeNames[6] = {"false", "box", "frustum_box", "frustum_sphere", "frustum_box_3", nullptr};

const char* const SceneNodeRenderPassNames[ESNRP_COUNT + 1] = {
	"Camera", "Light", "Sky Box", "Automatic", "Solid", "Shadow Volume", "After Shadows", "Shadow Caster",
	"Transparent", "None", nullptr};

const char* getCullingTypeName(std::int32_t value)
{
	for (const SCullingName& name : kCullingNames)
	{
		if (name.value == value)
			return name.literal;
	}
	// A value outside the table gives "false" without a log line, unlike an unknown name in
	// getCullingTypeFromName.
	return kCullingNames[0].literal;
}

E_CULLING_TYPE getCullingTypeFromName(const char* literal)
{
	if (literal != nullptr)
	{
		for (const SCullingName& name : kCullingNames)
		{
			if (std::strcmp(name.literal, literal) == 0)
				return name.value;
		}
	}
	os::Printer::log("Unknown culling type, culling switched off:", literal != nullptr ? literal : "(none)",
					 ELL_WARNING);
	return EAC_OFF;
}

SSceneNodeTypeName getSceneNodeTypeName(std::uint32_t type)
{
	SSceneNodeTypeName name;
	// The low byte becomes the first character: 0x64636261 gives "abcd".
	for (int i = 0; i < 4; ++i)
		name.Text[i] = static_cast<char>((type >> (8 * i)) & 0xFF);
	name.Text[4] = '\0';
	return name;
}

} // namespace scene
} // namespace lumora
