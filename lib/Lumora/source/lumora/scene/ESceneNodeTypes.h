#ifndef LUMORA_SCENE_ESCENENODETYPES_H
#define LUMORA_SCENE_ESCENENODETYPES_H

#include <cstdint>

namespace lumora
{
namespace scene
{

//! The code of four characters, the first in the lowest byte ("mesh" is 0x6873656D).
constexpr std::uint32_t makeSceneNodeTypeCode(char a, char b, char c, char d)
{
	return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
		   static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8 |
		   static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16 |
		   static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24;
}

//! What ISceneNode::getType answers: the class of the node as four characters. Files and the
//! game compare these values, so they never change.
enum E_SCENE_NODE_TYPE : std::uint32_t
{
	ESNT_UNKNOWN = makeSceneNodeTypeCode('u', 'n', 'k', 'n'),
	//! Not a class: matches every node in type searches.
	ESNT_ANY = makeSceneNodeTypeCode('a', 'n', 'y', '_'),
	ESNT_SCENE_MANAGER = makeSceneNodeTypeCode('s', 'm', 'g', 'r'),
	ESNT_EMPTY = makeSceneNodeTypeCode('e', 'm', 't', 'y'),
	ESNT_DUMMY_TRANSFORMATION = makeSceneNodeTypeCode('d', 'm', 'm', 'y'),
	ESNT_CAMERA = makeSceneNodeTypeCode('c', 'a', 'm', '_'),
	ESNT_LIGHT = makeSceneNodeTypeCode('l', 'g', 'h', 't'),
	ESNT_MESH = makeSceneNodeTypeCode('m', 'e', 's', 'h'),
	ESNT_ANIMATED_MESH = makeSceneNodeTypeCode('a', 'm', 's', 'h'),
	ESNT_BILLBOARD = makeSceneNodeTypeCode('b', 'i', 'l', 'l'),
	ESNT_SKY_BOX = makeSceneNodeTypeCode('s', 'k', 'y', '_'),
	ESNT_TERRAIN = makeSceneNodeTypeCode('t', 'e', 'r', 'r'),
	ESNT_TEXT = makeSceneNodeTypeCode('t', 'e', 'x', 't'),
	ESNT_SHADOW_VOLUME = makeSceneNodeTypeCode('s', 'h', 'd', 'w'),
	ESNT_PARTICLE_SYSTEM = makeSceneNodeTypeCode('p', 't', 'c', 'l'),
	ESNT_BATCH = makeSceneNodeTypeCode('b', 'a', 's', 'n'),
	ESNT_COLLADA_ROOT = makeSceneNodeTypeCode('d', 'a', 'e', 'r'),
	ESNT_COLLADA_NODE = makeSceneNodeTypeCode('d', 'a', 'e', 'n'),
	ESNT_COLLADA_CAMERA = makeSceneNodeTypeCode('d', 'a', 'e', 'c'),
	ESNT_COLLADA_MESH = makeSceneNodeTypeCode('d', 'a', 'e', 'm'),
	ESNT_COLLADA_SKINNED_MESH = makeSceneNodeTypeCode('d', 'a', 'e', 's'),
	ESNT_COLLADA_MODULAR_SKINNED_MESH = makeSceneNodeTypeCode('d', 'a', 'e', 'M'),
	ESNT_COLLADA_PARTICLE_SYSTEM = makeSceneNodeTypeCode('d', 'a', 'e', 'p'),
	ESNT_COLLADA_FORCE = makeSceneNodeTypeCode('d', 'a', 'e', 'f'),
	ESNT_COLLADA_CORONAS = makeSceneNodeTypeCode('c', 'r', 'n', 's')
};

//! The four characters of a type code and a terminator, the name files and logs show.
struct SSceneNodeTypeName
{
	char Text[5];
};

//! The name of a code, lowest byte first ("mesh" for ESNT_MESH).
SSceneNodeTypeName getSceneNodeTypeName(std::uint32_t type);

} // namespace scene
} // namespace lumora

#endif
