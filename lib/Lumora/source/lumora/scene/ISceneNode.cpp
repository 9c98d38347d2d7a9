#include "lumora/scene/ISceneNode.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "lumora/io/IAttributes.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/HeldReference.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITriangleSelector.h"
#include "lumora/scene/NameCompare.h"

namespace lumora
{
namespace scene
{
namespace
{
// The degree factor of the attribute files, as a 32-bit float.
constexpr float kDegreesToRadians = 0.017453294f;

bool hasAttribute(io::IAttributes* in, const char* name, io::E_ATTRIBUTE_TYPE type)
{
	return in->getAttributeType(name) == type;
}

float lengthOf(const core::CMatrix4<float>& m, int row)
{
	const float x = m[4 * row], y = m[4 * row + 1], z = m[4 * row + 2];
	return std::sqrt(x * x + y * y + z * z);
}

std::uint32_t bitsOfFloat(float v)
{
	std::uint32_t bits;
	std::memcpy(&bits, &v, sizeof bits);
	return bits;
}

//! Writes the 16 values into out (flag cleared); true when any of them differs, bit for bit,
//! from what out held.
bool storeMatrixValues(const float* values, core::CMatrix4<float>& out)
{
	float* m = out.pointer();
	std::uint32_t differs = 0;
	for (int i = 0; i < 16; ++i)
	{
		differs |= bitsOfFloat(values[i]) ^ bitsOfFloat(m[i]);
		m[i] = values[i];
	}
	return differs != 0;
}

//! setAffineProduct(parent, relative) stored into out with its flag cleared, the same sums in
//! the same order, each element written where it is computed: a matrix built element by element
//! in a temporary and then copied (or compared) as a whole stalls on the store forwarding. True
//! when a value changed.
bool storeAffineProduct(const core::CMatrix4<float>& parent, const core::CMatrix4<float>& relative,
						core::CMatrix4<float>& out)
{
	if (parent.getIdentityFlag())
		return storeMatrixValues(relative.pointer(), out);
	if (relative.getIdentityFlag())
		return storeMatrixValues(parent.pointer(), out);
	const float* a = parent.pointer();
	const float* b = relative.pointer();
	float* m = out.pointer();
	std::uint32_t differs = 0;
	const auto store = [&](int i, float value) {
		differs |= bitsOfFloat(value) ^ bitsOfFloat(m[i]);
		m[i] = value;
	};
	for (int c = 0; c < 3; ++c)
	{
		for (int row = 0; row < 3; ++row)
			store(4 * c + row, a[row] * b[4 * c] + a[4 + row] * b[4 * c + 1] + a[8 + row] * b[4 * c + 2]);
		store(4 * c + 3, 0.0f);
	}
	for (int row = 0; row < 3; ++row)
		store(12 + row, a[row] * b[12] + a[4 + row] * b[13] + a[8 + row] * b[14] + a[12 + row]);
	store(15, 1.0f);
	return differs != 0;
}
//! CMatrix4::transformBox of box into out: the same corners in the same order and the same
//! comparisons, kept in locals so that they compile to min and max instead of a branch and a
//! store per corner and axis.
void transformBoxInRegisters(const core::CMatrix4<float>& matrix, const core::aabbox3d<float>& box,
							 core::aabbox3d<float>& out)
{
	if (matrix.getIdentityFlag())
	{
		out = box;
		return;
	}
	const float* m = matrix.pointer();
	const core::vector3d<float>& lo = box.MinEdge;
	const core::vector3d<float>& hi = box.MaxEdge;
	float minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
	for (int i = 0; i < 8; ++i)
	{
		const float x = (i & 4) ? hi.X : lo.X, y = (i & 2) ? hi.Y : lo.Y, z = (i & 1) ? hi.Z : lo.Z;
		const float px = x * m[0] + y * m[4] + z * m[8] + m[12];
		const float py = x * m[1] + y * m[5] + z * m[9] + m[13];
		const float pz = x * m[2] + y * m[6] + z * m[10] + m[14];
		if (i == 0)
		{
			minX = maxX = px;
			minY = maxY = py;
			minZ = maxZ = pz;
			continue;
		}
		maxX = px > maxX ? px : maxX;
		maxY = py > maxY ? py : maxY;
		maxZ = pz > maxZ ? pz : maxZ;
		minX = px < minX ? px : minX;
		minY = py < minY ? py : minY;
		minZ = pz < minZ ? pz : minZ;
	}
	out = core::aabbox3d<float>(core::vector3d<float>(minX, minY, minZ), core::vector3d<float>(maxX, maxY, maxZ));
}
} // namespace

ISceneNode::ISceneNode(std::int32_t id, const core::vector3d<float>& position, const core::quaternion& rotation,
					   const core::vector3d<float>& scale)
	: Position(position), Rotation(rotation), Scale(scale), ID(id)
{
	updateAbsolutePosition(false);
	// A new node's matrix counts as changed even when it is the identity it started from.
	Flags |= ESNF_ABSOLUTE_CHANGED;
}

ISceneNode::~ISceneNode()
{
	removeAll();
	if (TriangleSelector != nullptr)
		TriangleSelector->drop();
}

void ISceneNode::onDelete()
{
	removeBindedAnimators();
	removeAnimators();
}

// --- transforms ------------------------------------------------------------------------------

const core::CMatrix4<float>& ISceneNode::getRelativeTransformation() const
{
	if (!(Flags & (ESNF_SCALE_CHANGED | ESNF_ROTATION_CHANGED | ESNF_POSITION_CHANGED)))
		return RelativeTransformation;
	if (Flags & (ESNF_SCALE_CHANGED | ESNF_ROTATION_CHANGED))
	{
		Rotation.writeRotationPart(RelativeTransformation);
		if (Scale.X != 1.0f || Scale.Y != 1.0f || Scale.Z != 1.0f)
		{
			float* m = RelativeTransformation.pointer();
			for (int i = 0; i < 3; ++i)
			{
				m[i] *= Scale.X;
				m[4 + i] *= Scale.Y;
				m[8 + i] *= Scale.Z;
			}
		}
		RelativeFromParts = true;
	}
	RelativeTransformation.setTranslation(Position);
	Flags = (Flags & ~(ESNF_SCALE_CHANGED | ESNF_ROTATION_CHANGED | ESNF_POSITION_CHANGED | ESNF_RELATIVE_REBUILT)) |
			ESNF_RELATIVE_REBUILT;
	return RelativeTransformation;
}

void ISceneNode::setRelativeTransformation(const core::CMatrix4<float>& m)
{
	setPosition(m.getTranslation());
	setRotation(core::quaternion(m));
	setScale(core::vector3d<float>(lengthOf(m, 0), lengthOf(m, 1), lengthOf(m, 2)));
	RelativeTransformation = m;
	Flags = (Flags & ~(ESNF_SCALE_CHANGED | ESNF_ROTATION_CHANGED | ESNF_POSITION_CHANGED | ESNF_RELATIVE_REBUILT)) |
			ESNF_RELATIVE_REBUILT;
	// The matrix given need not be the one the parts would build.
	InSync = false;
	RelativeFromParts = false;
	wakeAnimation();
}

void ISceneNode::setAbsoluteTransformation(const core::CMatrix4<float>& m)
{
	AbsoluteTransformation = m;
	if (Parent == nullptr)
		RelativeTransformation = m;
	else
	{
		// A parent matrix that cannot be inverted leaves the inverse at the identity.
		core::CMatrix4<float> inverse;
		Parent->getAbsoluteTransformation().getInverse(inverse);
		RelativeTransformation = inverse * m;
	}
	Position = RelativeTransformation.getTranslation();
	const float lengths[3] = {lengthOf(RelativeTransformation, 0), lengthOf(RelativeTransformation, 1),
							  lengthOf(RelativeTransformation, 2)};
	Scale.set(lengths[0], lengths[1], lengths[2]);
	core::CMatrix4<float> rotation;
	for (int row = 0; row < 3; ++row)
	{
		for (int i = 0; i < 3; ++i)
			rotation[4 * row + i] = lengths[row] != 0.0f ? RelativeTransformation[4 * row + i] / lengths[row] : 0.0f;
	}
	Rotation.setFromMatrix(rotation);
	Flags |= ESNF_ABSOLUTE_CHANGED;
	InSync = false;
	RelativeFromParts = false;
	noteAbsoluteWritten();
	wakeAnimation();
}

void ISceneNode::updateAbsolutePosition(bool recursive)
{
	bool recomputed = false;
	// The flag goes too: a child's product with a flagged matrix is a copy, not a sum.
	const bool wasFlagged = AbsoluteTransformation.getIdentityFlag();
	bool changed = false;
	bool parentMatrixIsOwn = true;
	if (Parent == nullptr)
	{
		if ((Flags & ESNF_RECOMPUTE_MASK) || RecomputeWhenShown)
		{
			changed = storeMatrixValues(getRelativeTransformation().pointer(), AbsoluteTransformation);
			recomputed = true;
		}
	}
	else if ((Parent->Flags & ESNF_ABSOLUTE_CHANGED) || (Flags & ESNF_RECOMPUTE_MASK) || RecomputeWhenShown)
	{
		const core::CMatrix4<float>& parentMatrix = Parent->getAbsoluteTransformation();
		parentMatrixIsOwn = &parentMatrix == &Parent->AbsoluteTransformation;
		changed = storeAffineProduct(parentMatrix, getRelativeTransformation(), AbsoluteTransformation);
		recomputed = true;
	}
	if (recomputed)
	{
		if (changed || wasFlagged)
			noteAbsoluteWritten();
		ParentSeen = Parent;
		ParentStampSeen = Parent != nullptr ? Parent->AbsoluteStamp : 0;
		InSync = parentMatrixIsOwn && RelativeFromParts;
		BoxRefreshPending = false;
		// A recompute that lands on the same matrix (a setter given the value it had, a parent
		// that did not really move) leaves the children nothing to do. A kind that hands its
		// children another matrix than this one always tells them.
		const bool same = !changed && &getAbsoluteTransformation() == &AbsoluteTransformation;
		RecomputeWhenShown = false;
		Flags = (Flags & ~(ESNF_RELATIVE_REBUILT | ESNF_PARENT_CHANGED)) | ESNF_TRANSFORMED_BOX_STALE |
				(same ? 0u : std::uint32_t(ESNF_ABSOLUTE_CHANGED));
	}
	else if (BoxRefreshPending)
	{
		Flags |= ESNF_TRANSFORMED_BOX_STALE;
		BoxRefreshPending = false;
	}
	if (!recursive)
		return;
	for (ISceneNode* child : Children)
		child->updateAbsolutePosition(true);
}

const core::aabbox3d<float>& ISceneNode::getTransformedBoundingBox() const
{
	if (Flags & ESNF_TRANSFORMED_BOX_STALE)
	{
		transformBoxInRegisters(AbsoluteTransformation, getBoundingBox(), TransformedBoundingBox);
		Flags &= ~ESNF_TRANSFORMED_BOX_STALE;
	}
	return TransformedBoundingBox;
}

bool ISceneNode::skipsUnchangedPart(const void* given, const void* held, std::size_t size)
{
	// The kind is known only once the walk has asked it (never during construction), and only
	// the base's recompute is known to be a product of the matrices.
	if (std::memcmp(given, held, size) != 0 || !InSync || PlainKind != 1 || ParentSeen != Parent ||
		(Parent != nullptr && Parent->AbsoluteStamp != ParentStampSeen))
		return false;
	BoxRefreshPending = true;
	wakeAnimation();
	return true;
}

void ISceneNode::setScale(const core::vector3d<float>& scale)
{
	if (skipsUnchangedPart(&scale, &Scale, sizeof Scale))
		return;
	Scale = scale;
	Flags |= ESNF_SCALE_CHANGED;
	wakeAnimation();
}

void ISceneNode::setRotation(const core::quaternion& rotation)
{
	if (skipsUnchangedPart(&rotation, &Rotation, sizeof Rotation))
		return;
	Rotation = rotation;
	Flags |= ESNF_ROTATION_CHANGED;
	wakeAnimation();
}

void ISceneNode::setPosition(const core::vector3d<float>& position)
{
	if (skipsUnchangedPart(&position, &Position, sizeof Position))
		return;
	Position = position;
	Flags |= ESNF_POSITION_CHANGED;
	wakeAnimation();
}

void ISceneNode::setVisible(bool visible)
{
	if (visible != isVisible())
		wakeAnimation();
	// While hidden the node may have missed a parent's move, which is told only once.
	if (visible && !isVisible())
		RecomputeWhenShown = true;
	if (visible)
		Flags |= ESNF_VISIBLE;
	else
		Flags &= ~ESNF_VISIBLE;
}

void ISceneNode::setIsDebugObject(bool debug)
{
	if (debug)
		Flags |= ESNF_DEBUG_OBJECT;
	else
		Flags &= ~ESNF_DEBUG_OBJECT;
}

// --- time ------------------------------------------------------------------------------------

void ISceneNode::wakeAnimation()
{
	// A settled node's ancestors are settled too (or hidden above it), so the climb stops at the
	// first node that is awake already.
	for (ISceneNode* node = this; node != nullptr && node->AnimationSettled; node = node->Parent)
		node->AnimationSettled = false;
}

bool ISceneNode::hasPlainKind() const
{
	if (PlainKind < 0)
		PlainKind = animatesAsBase() ? 1 : 0;
	return PlainKind != 0;
}

void ISceneNode::onAnimate(std::uint32_t timeMs)
{
	if ((!(Flags & ESNF_VISIBLE) && (Flags & ESNF_SKIP_ANIMATE_WHEN_INVISIBLE)) || !(Flags & ESNF_ANIMATION_ENABLED))
	{
		// Nothing runs below until the node is shown again, which wakes it.
		AnimationSettled = hasPlainKind();
		return;
	}
	// Settled unless something below turns out awake; a change made anywhere below during the
	// walk climbs through this node and clears it. The kind is asked here, where it is known
	// for sure, for the setters' shortcut.
	AnimationSettled = true;
	const bool plainKind = hasPlainKind();
	for (std::size_t i = 0; i < Animators.size();)
	{
		ISceneNodeAnimator* animator = Animators[i];
		animator->animateNode(this, timeMs);
		// An animator that removed itself leaves its successor at the same index.
		if (i < Animators.size() && Animators[i] == animator)
			++i;
	}
	updateAbsolutePosition(false);
	bool childrenSettled = true;
	for (ISceneNode* child = Children.front(); child != nullptr;)
	{
		ISceneNode* next = child->ChildLink.Next;
		// A settled child would only find nothing to do, unless this node's matrix changed.
		if ((Flags & ESNF_ABSOLUTE_CHANGED) || !child->AnimationSettled)
		{
			child->onAnimate(timeMs);
			childrenSettled = childrenSettled && child->AnimationSettled;
		}
		child = next;
	}
	Flags &= ~ESNF_ABSOLUTE_CHANGED;
	AnimationSettled = AnimationSettled && childrenSettled && Animators.empty() && !(Flags & ESNF_RECOMPUTE_MASK) &&
					   plainKind;
}

void ISceneNode::onUpdateTime(std::uint32_t timeMs)
{
	if (!(Flags & ESNF_VISIBLE) || !(Flags & ESNF_ANIMATION_ENABLED))
		return;
	for (ISceneNodeAnimator* animator : Animators)
		animator->updateTime(timeMs);
	for (ISceneNode* child = Children.front(); child != nullptr;)
	{
		ISceneNode* next = child->ChildLink.Next;
		child->onUpdateTime(timeMs);
		child = next;
	}
}

// --- hierarchy -------------------------------------------------------------------------------

void ISceneNode::addChild(ISceneNode* child)
{
	if (child == nullptr || child == this)
		return;
	// This reference becomes the list's.
	child->grab();
	child->remove();
	Children.push_back(child);
	++ChildCount;
	child->setParent(this);
	if (SceneManager != nullptr)
		SceneManager->notifyHierarchyChanged();
}

void ISceneNode::setParent(ISceneNode* parent)
{
	grab();
	remove();
	Parent = parent;
	Flags |= ESNF_PARENT_CHANGED;
	AnimationSettled = false;
	if (parent != nullptr)
		parent->wakeAnimation();
	if (parent != nullptr && parent->SceneManager != SceneManager)
		setSceneManager(parent->SceneManager);
	drop();
}

void ISceneNode::setSceneManager(CSceneManager* manager)
{
	SceneManager = manager;
	for (ISceneNode* child : Children)
		child->setSceneManager(manager);
	onChangedSceneManager();
}

bool ISceneNode::removeChild(ISceneNode* child)
{
	if (child == nullptr || child->Parent != this)
		return false;
	Children.erase(child);
	--ChildCount;
	child->Parent = nullptr;
	child->drop();
	// Lists kept between frames must not hold a node that left the tree.
	if (SceneManager != nullptr)
		SceneManager->notifyHierarchyChanged();
	return true;
}

void ISceneNode::removeAll()
{
	for (ISceneNode* child = Children.front(); child != nullptr;)
	{
		ISceneNode* next = child->ChildLink.Next;
		child->ChildLink = SIntrusiveLink<ISceneNode>();
		child->Parent = nullptr;
		child->drop();
		child = next;
	}
	Children.reset();
	ChildCount = 0;
	if (SceneManager != nullptr)
		SceneManager->notifyHierarchyChanged();
}

void ISceneNode::remove()
{
	if (Parent != nullptr)
		Parent->removeChild(this);
}

void ISceneNode::setNodeHierarchyAsShadowCaster(bool caster)
{
	for (ISceneNode* child : Children)
		child->setNodeHierarchyAsShadowCaster(caster);
}

// --- animators -------------------------------------------------------------------------------

void ISceneNode::addAnimator(ISceneNodeAnimator* animator)
{
	if (animator == nullptr)
		return;
	Animators.push_back(animator);
	animator->grab();
	animator->onBind(this);
	wakeAnimation();
}

void ISceneNode::removeAnimator(ISceneNodeAnimator* animator)
{
	unbindFirst(Animators, animator);
}

void ISceneNode::removeAnimators()
{
	unbindAll(Animators);
}

void ISceneNode::addBindedAnimator(ISceneNodeAnimator* animator)
{
	if (animator == nullptr)
		return;
	for (ISceneNodeAnimator* held : BindedAnimators)
	{
		if (held == animator)
			return;
	}
	animator->grab();
	BindedAnimators.push_back(animator);
}

void ISceneNode::removeBindedAnimator(ISceneNodeAnimator* animator)
{
	unbindFirst(BindedAnimators, animator);
}

void ISceneNode::removeBindedAnimators()
{
	unbindAll(BindedAnimators);
}

void ISceneNode::unbindFirst(std::vector<ISceneNodeAnimator*>& list, ISceneNodeAnimator* animator)
{
	for (auto it = list.begin(); it != list.end(); ++it)
	{
		if (*it != animator)
			continue;
		animator->onUnbind(this);
		animator->drop();
		list.erase(it);
		return;
	}
}

void ISceneNode::unbindAll(std::vector<ISceneNodeAnimator*>& list)
{
	for (ISceneNodeAnimator* animator : list)
	{
		animator->onUnbind(this);
		animator->drop();
	}
	list.clear();
}

void ISceneNode::setTriangleSelector(ITriangleSelector* selector)
{
	replaceHeld(TriangleSelector, selector);
}

// --- look-ups --------------------------------------------------------------------------------

ISceneNode* ISceneNode::findByIdentifier(const char* (ISceneNode::*identifier)() const, const char* text)
{
	if (namesEqualIgnoringCase((this->*identifier)(), text))
		return this;
	for (ISceneNode* child : Children)
	{
		if (ISceneNode* found = child->findByIdentifier(identifier, text))
			return found;
	}
	return nullptr;
}

ISceneNode* ISceneNode::getSceneNodeFromUID(const char* uid)
{
	return findByIdentifier(&ISceneNode::getUID, uid);
}

ISceneNode* ISceneNode::getSceneNodeFromScopeID(const char* scopeId)
{
	return findByIdentifier(&ISceneNode::getScopeID, scopeId);
}

void ISceneNode::getSceneNodesFromType(std::uint32_t type, std::vector<ISceneNode*>& out)
{
	if (type == ESNT_ANY || type == getType())
		out.push_back(this);
	for (ISceneNode* child : Children)
		child->getSceneNodesFromType(type, out);
}

// --- copies and attributes -------------------------------------------------------------------

void ISceneNode::cloneMembers(ISceneNode* other)
{
	Name = other->Name;
	AbsoluteTransformation = other->AbsoluteTransformation;
	RelativeTransformation = other->RelativeTransformation;
	Position = other->Position;
	Rotation = other->Rotation;
	Scale = other->Scale;
	ID = other->ID;
	setTriangleSelector(other->TriangleSelector);
	AutomaticCulling = other->AutomaticCulling;
	Flags = other->Flags;
	InSync = false;
	RelativeFromParts = other->RelativeFromParts;
	noteAbsoluteWritten();
	SceneManager = nullptr;

	for (ISceneNode* child : other->Children)
	{
		ISceneNode* copy = child->clone();
		if (copy == nullptr)
			continue;
		addChild(copy);
		copy->drop();
	}
	for (ISceneNodeAnimator* animator : other->Animators)
	{
		ISceneNodeAnimator* copy = animator->createClone();
		if (copy == nullptr)
			continue;
		addAnimator(copy);
		copy->drop();
	}
}

void ISceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	out->addString("Name", Name.c_str());
	out->addInt("Id", ID);
	out->addVector3d("Position", getPosition());
	out->addQuaternion("Rotation", getRotation());
	out->addVector3d("Scale", getScale());
	out->addBool("Visible", isVisible());
	out->addEnum("AutomaticCulling", getCullingTypeName(AutomaticCulling), CullingTypeNames);
	out->addBool("IsDebugObject", isDebugObject());
	if (options != nullptr && options->Flags == io::EARWF_RENDER_ORDER)
	{
		out->addFloat("Camera Offset", getCameraOffset());
		out->addInt("Rendering Layer", getRenderingLayer());
	}
}

void ISceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in == nullptr)
		return;
	if (hasAttribute(in, "Name", io::EAT_STRING))
		Name = in->getString("Name");
	if (hasAttribute(in, "Id", io::EAT_INT))
		ID = in->getInt("Id");
	if (hasAttribute(in, "Position", io::EAT_VECTOR3D))
		setPosition(in->getVector3d("Position"));
	if (hasAttribute(in, "Rotation", io::EAT_QUATERNION))
		setRotation(in->getQuaternion("Rotation"));
	else if (std::wcscmp(in->getAttributeTypeString("Rotation"), L"vector3d") == 0)
	{
		const core::vector3d<float> degrees = in->getVector3d("Rotation");
		setRotation(core::quaternion(degrees.X * kDegreesToRadians, degrees.Y * kDegreesToRadians,
									 degrees.Z * kDegreesToRadians));
	}
	if (hasAttribute(in, "Scale", io::EAT_VECTOR3D))
		setScale(in->getVector3d("Scale"));
	if (hasAttribute(in, "Visible", io::EAT_BOOL))
		setVisible(in->getBool("Visible"));
	if (hasAttribute(in, "AutomaticCulling", io::EAT_ENUM))
		AutomaticCulling = getCullingTypeFromName(in->getEnum("AutomaticCulling"));
	if (hasAttribute(in, "IsDebugObject", io::EAT_BOOL))
		setIsDebugObject(in->getBool("IsDebugObject"));
	if (options != nullptr && options->Flags == io::EARWF_RENDER_ORDER)
	{
		if (hasAttribute(in, "Camera Offset", io::EAT_FLOAT))
			setCameraOffset(in->getFloat("Camera Offset"));
		if (hasAttribute(in, "Rendering Layer", io::EAT_INT))
			setRenderingLayer(in->getInt("Rendering Layer"));
	}
	updateAbsolutePosition(false);
}

} // namespace scene
} // namespace lumora
