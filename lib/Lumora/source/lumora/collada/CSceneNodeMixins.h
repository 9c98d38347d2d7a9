#ifndef LUMORA_COLLADA_CSCENENODEMIXINS_H
#define LUMORA_COLLADA_CSCENENODEMIXINS_H

// The key layouts and node operations of the scene-node transform tracks: each mixin names its
// key element type K (float, short or char), how many elements a key holds, which node setter
// and getter the value goes through, and the arithmetic class that serves it.

#include "lumora/collada/CSceneNodeArithmetic.h"
#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

//! Axis tags of the one-component classes.
template <class K> struct CSceneNodePositionXEx {};
template <class K> struct CSceneNodePositionYEx {};
template <class K> struct CSceneNodePositionZEx {};
template <class K> struct CSceneNodeScaleXEx {};
template <class K> struct CSceneNodeScaleYEx {};
template <class K> struct CSceneNodeScaleZEx {};

//! Rotation of the node from quaternion keys x, y, z, w.
template <class K>
struct CSceneNodeQuaternionMixin
{
	using Key = K;
	static constexpr ENodeValueKind Kind = ENVK_QUATERNION;
	static constexpr int Elements = 4;
	static constexpr int Component = -1;
	static void set(scene::ISceneNode* node, const core::quaternion& q) { node->setRotation(q); }
	static const core::quaternion& read(const scene::ISceneNode* node) { return node->getRotation(); }
	using Arithmetic = CSceneNodeArithmetic<CSceneNodeQuaternionMixin>;
};

//! Rotation of the node from angle keys (radians) about the axis the default value holds.
template <class K>
struct CSceneNodeQuaternionAngleMixin : CSceneNodeQuaternionMixin<K>
{
	static constexpr ENodeValueKind Kind = ENVK_ANGLE;
	static constexpr int Elements = 1;
	using Arithmetic = CSceneNodeArithmetic<CSceneNodeQuaternionAngleMixin>;
};

//! The node's position from vector keys.
template <class K>
struct CSceneNodePositionMixin
{
	using Key = K;
	static constexpr ENodeValueKind Kind = ENVK_VECTOR;
	static constexpr int Elements = 3;
	static constexpr int Component = -1;
	static void set(scene::ISceneNode* node, const core::vector3d<float>& v) { node->setPosition(v); }
	static const core::vector3d<float>& read(const scene::ISceneNode* node) { return node->getPosition(); }
	using Arithmetic = CSceneNodeArithmetic<CSceneNodePositionMixin>;
};

//! The node's scale from vector keys.
template <class K>
struct CSceneNodeScaleMixin : CSceneNodePositionMixin<K>
{
	static void set(scene::ISceneNode* node, const core::vector3d<float>& v) { node->setScale(v); }
	static const core::vector3d<float>& read(const scene::ISceneNode* node) { return node->getScale(); }
	using Arithmetic = CSceneNodeArithmetic<CSceneNodeScaleMixin>;
};

//! One component of the node's position; the other two from the default value.
template <class Axis, int C, class K>
struct CSceneNodePositionComponentMixin : CSceneNodePositionMixin<K>
{
	static constexpr ENodeValueKind Kind = ENVK_COMPONENT;
	static constexpr int Elements = 1;
	static constexpr int Component = C;
	using Arithmetic = CSceneNodeArithmetic<CSceneNodePositionComponentMixin>;
};

//! One component of the node's scale; the other two from the default value.
template <class Axis, int C, class K>
struct CSceneNodeScaleComponentMixin : CSceneNodeScaleMixin<K>
{
	static constexpr ENodeValueKind Kind = ENVK_COMPONENT;
	static constexpr int Elements = 1;
	static constexpr int Component = C;
	using Arithmetic = CSceneNodeArithmetic<CSceneNodeScaleComponentMixin>;
};

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif
