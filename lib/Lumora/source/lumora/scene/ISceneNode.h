#ifndef LUMORA_SCENE_ISCENENODE_H
#define LUMORA_SCENE_ISCENENODE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/IObject.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/lumoraString.h"
#include "lumora/core/quaternion.h"
#include "lumora/core/vector3d.h"
#include "lumora/io/IAttributeExchangingObject.h"
#include "lumora/scene/CIntrusiveNodeList.h"
#include "lumora/scene/ECullingTypes.h"
#include "lumora/scene/ESceneNodeTypes.h"
#include "lumora/video/CMaterial.h"

namespace lumora
{
namespace scene
{
class CSceneManager;
class ISceneNodeAnimator;
class ITriangleSelector;

//! The base of everything in the 3D scene: a place in the hierarchy (parent, ordered children),
//! a local transform kept as position, rotation and scale and as a relative matrix rebuilt on
//! demand, the cached absolute matrix, state flags, the culling type the scene manager reads,
//! animators, identifiers for look-ups and a few slots for the game.
//!
//! References: a new node has one, its creator's. A parent holds one on each child; a node one
//! on each animator of either list and on its triangle selector. The parent and scene-manager
//! pointers hold none. The last drop runs onDelete (unbinding every animator), then deletes.
//!
//! Transforms are lazy: setters only raise flags. updateAbsolutePosition recomputes the absolute
//! matrix when this node's transform changed (mask 0x5E) or the parent's absolute matrix changed
//! during this frame (the parent's 0x20, raised by its own recompute and cleared at the end of
//! its onAnimate), so a parent's move reaches a child only after the parent has been updated.
//! A recompute that gives the matrix the node already had raises no 0x20, so an unmoved parent
//! does not recompute its whole subtree; a node shown again recomputes once, as it may have
//! missed a move while hidden. A setter given the value a node has raises nothing when that
//! recompute could only give the matrices the node holds (its matrices built from its parts and
//! its parent's matrix unchanged since), which the walk's nodes are told often.
//!
//! The animate walk skips a subtree that had nothing to do on its last walk (no animator, no
//! transform to recompute, only kinds whose onAnimate adds nothing) and has not changed since:
//! every setter of the transform or visibility, addAnimator and a new parent wake the node and
//! its ancestors, and a parent whose absolute matrix changed visits all its children.
class ISceneNode : public io::IAttributeExchangingObject
{
public:
	//! Bits of the flag word.
	enum E_FLAG : std::uint32_t
	{
		ESNF_VISIBLE = 0x001,
		ESNF_SCALE_CHANGED = 0x002,
		ESNF_ROTATION_CHANGED = 0x004,
		ESNF_POSITION_CHANGED = 0x008,
		ESNF_RELATIVE_REBUILT = 0x010,        //!< relative matrix rebuilt, absolute not yet updated
		ESNF_ABSOLUTE_CHANGED = 0x020,        //!< absolute matrix recomputed during this frame
		ESNF_PARENT_CHANGED = 0x040,
		ESNF_DEBUG_OBJECT = 0x080,
		ESNF_TRANSFORMED_BOX_STALE = 0x100,
		ESNF_ANIMATION_ENABLED = 0x200,
		ESNF_SKIP_ANIMATE_WHEN_INVISIBLE = 0x400,
		ESNF_SHADOW_CASTER = 0x800,
		//! What makes updateAbsolutePosition recompute.
		ESNF_RECOMPUTE_MASK = 0x05E,
		//! A new node: visible, transform pending, animated, not animated while invisible.
		ESNF_INITIAL = 0x60F
	};

	//! The layer argument of registerNodeForRendering that stands for the node's own layer.
	static constexpr std::int32_t kOwnRenderingLayer = 0x7FFFFFFF;

	//! Sets the members and computes the first absolute matrix from the transform.
	ISceneNode(std::int32_t id = -1, const core::vector3d<float>& position = core::vector3d<float>(0, 0, 0),
			   const core::quaternion& rotation = core::quaternion(),
			   const core::vector3d<float>& scale = core::vector3d<float>(1, 1, 1));

	//! Writes "Name", "Id", "Position", "Rotation", "Scale", "Visible", "AutomaticCulling",
	//! "IsDebugObject", and with options of flags 2 "Camera Offset" and "Rendering Layer".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! Reads the same names; an entry that is missing or of another type leaves its field as it
	//! was. "Rotation" may also be Euler angles in degrees (a vector3d). Ends with
	//! updateAbsolutePosition(false).
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	//! Removes every child, then drops the triangle selector.
	~ISceneNode() override;

	//! Called by the registration walk; true lets the walk continue with the children.
	virtual bool onRegisterSceneNode() { return true; }
	//! Runs the animators, refreshes the absolute matrix, then animates the children; skipped
	//! when animation is off, or when the node is invisible and skips animation then.
	virtual void onAnimate(std::uint32_t timeMs);
	//! Passes the time to every animator's updateTime, then to the children; visible nodes only.
	virtual void onUpdateTime(std::uint32_t timeMs);
	//! Draws the node for one entry it registered.
	virtual void render(void* renderData) = 0;
	//! Vertices drawn for that entry (the draw order breaks ties with it); -1 when unknown.
	virtual std::int32_t getRenderVertexCount(void* renderData) const { return -1; }

	virtual const char* getName() const { return Name.c_str(); }
	virtual void setName(const char* name) { Name = name != nullptr ? name : ""; }
	virtual void setName(const core::stringc& name) { Name = name; }

	//! The local-space box.
	virtual const core::aabbox3d<float>& getBoundingBox() const = 0;
	//! The world box: the local box transformed by the absolute matrix, cached until the absolute
	//! matrix is recomputed.
	virtual const core::aabbox3d<float>& getTransformedBoundingBox() const;

	//! The absolute matrix as last computed.
	virtual const core::CMatrix4<float>& getAbsoluteTransformation() const { return AbsoluteTransformation; }
	//! Places the node in world space: the relative transform becomes what gives m under the
	//! parent; the children recompute on their next update.
	virtual void setAbsoluteTransformation(const core::CMatrix4<float>& m);
	//! The local matrix, rebuilt from position, rotation and scale when one of them changed.
	virtual const core::CMatrix4<float>& getRelativeTransformation() const;
	//! Sets position, rotation and scale from m and keeps m as the relative matrix.
	virtual void setRelativeTransformation(const core::CMatrix4<float>& m);

	//! Sets or clears the visible flag only (no visibility notification).
	virtual void setVisible(bool visible);
	bool isVisible() const { return (Flags & ESNF_VISIBLE) != 0; }

	virtual std::int32_t getID() const { return ID; }
	virtual void setID(std::int32_t id) { ID = id; }
	//! The unique id searched by getSceneNodeFromUID; "" here.
	virtual const char* getUID() const { return ""; }
	//! The scope id searched by getSceneNodeFromScopeID; "" here.
	virtual const char* getScopeID() const { return ""; }

	//! Appends child at the end of the children (leaving its former parent) and tells the scene
	//! manager; null and the node itself are ignored.
	virtual void addChild(ISceneNode* child);
	//! Unlinks and drops a child and marks the scene changed; false when it is not a child of this node.
	virtual bool removeChild(ISceneNode* child);
	//! Drops every child, then tells the scene manager.
	virtual void removeAll();
	//! Leaves the parent; nothing without one.
	virtual void remove();

	//! Appends the animator (the same one may be added twice), takes a reference and binds it.
	virtual void addAnimator(ISceneNodeAnimator* animator);
	//! Unbinds and drops the first entry of that animator; nothing when absent.
	virtual void removeAnimator(ISceneNodeAnimator* animator);
	virtual void removeAnimators();
	//! Holds an animator that drives this node from elsewhere; no onBind, no duplicates.
	virtual void addBindedAnimator(ISceneNodeAnimator* animator);
	virtual void removeBindedAnimator(ISceneNodeAnimator* animator);
	virtual void removeBindedAnimators();
	//! Room for more binded animators than the node holds now (capacity only).
	void reserveBindedAnimators(std::size_t more) { BindedAnimators.reserve(BindedAnimators.size() + more); }

	//! The material of an index; none here.
	virtual boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const { return nullptr; }
	virtual std::uint32_t getMaterialCount() const { return 0; }
	virtual void notifyMaterialChanged() {}

	virtual const core::vector3d<float>& getScale() const { return Scale; }
	virtual void setScale(const core::vector3d<float>& scale);
	virtual const core::quaternion& getRotation() const { return Rotation; }
	virtual void setRotation(const core::quaternion& rotation);
	virtual const core::vector3d<float>& getPosition() const { return Position; }
	virtual void setPosition(const core::vector3d<float>& position);

	virtual const void* getUserProperty() const { return nullptr; }
	virtual const char* getUserPropertyStr() const { return nullptr; }

	virtual ITriangleSelector* getTriangleSelector() const { return TriangleSelector; }
	//! Takes a reference on the new selector, then drops the previous one (null allowed).
	virtual void setTriangleSelector(ITriangleSelector* selector);

	//! Recomputes the absolute matrix when needed (see the class comment); with recursive, every
	//! child is then updated whether or not this node changed.
	virtual void updateAbsolutePosition(bool recursive);

	virtual std::uint32_t getType() const { return ESNT_UNKNOWN; }
	//! A copy of this node and its subtree (count 1), or null when the kind cannot be cloned.
	virtual ISceneNode* clone() { return nullptr; }

	virtual void setGameData(void* data) { GameData = data; }
	virtual void* getGameData() const { return GameData; }
	virtual void setCameraOffset(float offset) { CameraOffset = offset; }
	virtual float getCameraOffset() const { return CameraOffset; }
	virtual void setRenderingLayer(std::int32_t layer) { RenderingLayer = layer; }
	virtual std::int32_t getRenderingLayer() const { return RenderingLayer; }

	virtual void onMaterialChanged() {}
	virtual void resetTransform(bool recursive) {}
	//! Whether the walk may skip this subtree (see the class comment).
	bool isAnimationSettled() const { return AnimationSettled; }

	//! Passes the value down to every child; mesh nodes also set their own shadow-caster flag.
	virtual void setNodeHierarchyAsShadowCaster(bool caster);
	virtual void notifyVisibilityChanged(bool visible) {}
	//! Called when the node joins another scene manager, after its children were told.
	virtual void onChangedSceneManager() {}

	//! The translation of the absolute matrix.
	core::vector3d<float> getAbsolutePosition() const { return AbsoluteTransformation.getTranslation(); }
	ISceneNode* getParent() const { return Parent; }
	//! The child after this one in the parent's list, or null.
	ISceneNode* getNextSibling() const { return ChildLink.Next; }
	const CIntrusiveNodeList<ISceneNode>& getChildren() const { return Children; }
	std::uint32_t getChildCount() const { return ChildCount; }
	const std::vector<ISceneNodeAnimator*>& getAnimators() const { return Animators; }
	const std::vector<ISceneNodeAnimator*>& getBindedAnimators() const { return BindedAnimators; }
	CSceneManager* getSceneManager() const { return SceneManager; }

	void setAutomaticCulling(std::int32_t culling) { AutomaticCulling = culling; }
	//! An E_CULLING_TYPE value (others are kept as read and never cull).
	std::int32_t getAutomaticCulling() const { return AutomaticCulling; }
	void setIsDebugObject(bool debug);
	bool isDebugObject() const { return (Flags & ESNF_DEBUG_OBJECT) != 0; }
	std::uint32_t getFlags() const { return Flags; }

	//! The step of addChild that leaves the former parent and points at the new one, taking its
	//! scene manager when it differs; it does not link the node into the new parent's list.
	void setParent(ISceneNode* parent);
	//! Stores the manager in this node and its whole subtree; each node hears of it after its children.
	void setSceneManager(CSceneManager* manager);

	//! First node of this subtree, pre-order, whose unique id equals the text ignoring ASCII case.
	ISceneNode* getSceneNodeFromUID(const char* uid);
	//! The same with the scope id.
	ISceneNode* getSceneNodeFromScopeID(const char* scopeId);
	//! Appends the matching nodes of this subtree, parent before children (the vector is not cleared).
	void getSceneNodesFromType(std::uint32_t type, std::vector<ISceneNode*>& out);

protected:
	//! True when onAnimate and updateAbsolutePosition of this node's exact kind do nothing beyond
	//! the base's: only then may an idle node be skipped. A kind answers for itself alone (compare
	//! the dynamic type), so a derived kind that adds work is never skipped by mistake.
	virtual bool animatesAsBase() const { return false; }
	//! Something in this subtree changed: the walk visits this node and its ancestors again.
	void wakeAnimation();
	//! animatesAsBase, asked once (the kind of a node does not change).
	bool hasPlainKind() const;
	//! For a kind that writes its absolute matrix itself: the children see that it changed.
	void noteAbsoluteWritten() { ++AbsoluteStamp; }
	//! A setter given the value the node has (compared bit for bit) whose recompute could only
	//! give the matrices the node holds (see InSync): leaves the world box and the walk as that
	//! recompute would, and answers true for the setter to do nothing else.
	bool skipsUnchangedPart(const void* given, const void* held, std::size_t size);

	//! Unbinds and drops every binded animator, then every animator.
	void onDelete() override;

	//! Unbinds and drops the first entry of the animator in the list.
	void unbindFirst(std::vector<ISceneNodeAnimator*>& list, ISceneNodeAnimator* animator);
	//! Unbinds and drops every entry of the list, then empties it.
	void unbindAll(std::vector<ISceneNodeAnimator*>& list);
	//! The pre-order search of this subtree by one of the identifier operations.
	ISceneNode* findByIdentifier(const char* (ISceneNode::*identifier)() const, const char* text);

	//! Copies the base members of other (not game data, camera offset, layer or binded animators),
	//! clears the scene manager, then adds clones of other's children and of its animators that
	//! can be cloned. For the clone operations of derived nodes.
	void cloneMembers(ISceneNode* other);

	template <class>
	friend class CIntrusiveNodeList;
	// What the animate walk reads of every node it passes comes first, in the cache line of the
	// object's start; the matrices and the rest follow.
	//! The place of this node in its parent's child list (or the manager's root list).
	SIntrusiveLink<ISceneNode> ChildLink;
	mutable std::uint32_t Flags = ESNF_INITIAL;
	//! Nothing to do in this subtree until woken; kept out of the flag word, which callers read.
	bool AnimationSettled = false;
	//! Shown again since the last recompute: the next update recomputes whatever the flags say.
	bool RecomputeWhenShown = false;
	//! animatesAsBase, asked once: -1 not yet asked, else 0 or 1.
	mutable std::int8_t PlainKind = -1;
	ISceneNode* Parent = nullptr;
	CIntrusiveNodeList<ISceneNode> Children;
	std::vector<ISceneNodeAnimator*> Animators;

	core::CMatrix4<float> AbsoluteTransformation;
	mutable core::CMatrix4<float> RelativeTransformation;
	core::vector3d<float> Position;
	core::quaternion Rotation;
	core::vector3d<float> Scale;
	mutable core::aabbox3d<float> TransformedBoundingBox;
	std::uint32_t ChildCount = 0;
	std::vector<ISceneNodeAnimator*> BindedAnimators;
	std::int32_t ID;
	CSceneManager* SceneManager = nullptr;
	ITriangleSelector* TriangleSelector = nullptr;
	std::int32_t AutomaticCulling = EAC_OFF;
	void* GameData = nullptr;
	float CameraOffset = 0.0f;
	std::int32_t RenderingLayer = 0;
	core::stringc Name;
	//! Counts the changes of the absolute matrix; a child compares it with the count it last saw.
	std::uint32_t AbsoluteStamp = 0;
	std::uint32_t ParentStampSeen = 0;
	const ISceneNode* ParentSeen = nullptr;
	//! The relative matrix was built from position, rotation and scale, and the absolute one from
	//! it and the parent's own matrix as it was then: a setter given the value the node has
	//! would only recompute the same matrices, and does nothing.
	bool InSync = false;
	//! Every element of the relative matrix was last written from position, rotation and scale.
	mutable bool RelativeFromParts = false;
	//! A setter did nothing in place of the recompute whose only other effect is a fresh world
	//! box: the next update marks the box stale, as that recompute would have.
	bool BoxRefreshPending = false;
};

} // namespace scene
} // namespace lumora

#endif
