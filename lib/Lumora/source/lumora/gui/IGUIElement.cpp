/*
 * Keeps a reference-counted tree of elements and runs layout, drawing, hit testing, event
 * bubbling, tab numbering and attribute storage over it. Changes to the rectangle, the size limits
 * or the clipping flags end in updateAbsolutePosition, which derives RelativeRect, AbsoluteRect
 * and AbsoluteClippingRect from DesiredRect in that order and then descends into the children. A
 * parent must be laid out before its children, because they read its finished rectangles.
 * LastParentRect carries the parent's rectangle from one pass to the next, since aligned edges
 * move by the difference in size. Drawing walks Children forwards and hit testing walks it
 * backwards, so list order is also stacking order.
 */
#include "lumora/gui/IGUIElement.h"

#include <algorithm>

#include "lumora/gui/GUIArithmetic.h"
#include "lumora/io/IAttributes.h"

namespace lumora
{
namespace gui
{
namespace
{
using detail::addClamped;

// Clips to the parent's clipping rectangle; an element wholly outside it collapses onto the
// parent's edge (upper-left corner moved onto the lower-right one).
void clipInto(core::rect<std::int32_t>& r, const core::rect<std::int32_t>& clip)
{
	r.LowerRightCorner.X = std::min(r.LowerRightCorner.X, clip.LowerRightCorner.X);
	r.LowerRightCorner.Y = std::min(r.LowerRightCorner.Y, clip.LowerRightCorner.Y);
	r.UpperLeftCorner.X = std::max(r.UpperLeftCorner.X, clip.UpperLeftCorner.X);
	r.UpperLeftCorner.Y = std::max(r.UpperLeftCorner.Y, clip.UpperLeftCorner.Y);
	// The two corners are limited independently, so a miss leaves them crossed until here. Against
	// a clip of 30 to 50, an extent of 60 to 70 becomes 50 to 50, and one of 10 to 20 becomes 20
	// to 20.
	if (r.UpperLeftCorner.Y > r.LowerRightCorner.Y)
		r.UpperLeftCorner.Y = r.LowerRightCorner.Y;
	if (r.UpperLeftCorner.X > r.LowerRightCorner.X)
		r.UpperLeftCorner.X = r.LowerRightCorner.X;
}

// The change is how much the parent grew along this axis: a lower-right edge follows it fully and
// a centred edge by half, truncated towards zero, so a growth of 5 moves it by 2. A scaled edge
// ignores its old value and is computed afresh, for example 0.25 of 400 gives 100.
std::int32_t alignEdge(std::int32_t edge, EGUI_ALIGNMENT alignment, std::int64_t change, float fraction, float base)
{
	switch (alignment)
	{
	case EGUIA_LOWERRIGHT:
		return addClamped(edge, change);
	case EGUIA_CENTER:
		return addClamped(edge, change / 2);
	case EGUIA_SCALE:
		return detail::truncateToInt32(fraction * base);
	default:
		return edge;
	}
}

// Texts are copied; a null pointer clears them.
template <class Text, class Char>
void assignText(Text& target, const Char* text)
{
	if (text != nullptr)
		target = text;
	else
		target.clear();
}

// A parent of zero size gives no fraction: the edge keeps the one it had.
void scaleFraction(float& fraction, std::int32_t edge, std::int64_t parentSize)
{
	if (parentSize != 0)
		fraction = static_cast<float>(edge) / static_cast<float>(parentSize);
}
} // namespace

IGUIElement::IGUIElement(EGUI_ELEMENT_TYPE type, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
						 const core::rect<std::int32_t>& rectangle)
	: RelativeRect(rectangle), AbsoluteRect(rectangle), AbsoluteClippingRect(rectangle), DesiredRect(rectangle), ID(id),
	  Environment(environment), Type(type)
{
	if (parent != nullptr)
		parent->addChild(this);
	// Tests the member rather than the argument, because addChild is what sets it. From here on
	// the rectangle is taken as relative to the parent's upper-left corner.
	if (Parent != nullptr)
	{
		LastParentRect = Parent->AbsoluteRect;
		AbsoluteRect = detail::movedRect(rectangle, Parent->AbsoluteRect.UpperLeftCorner);
		AbsoluteClippingRect = AbsoluteRect;
		clipInto(AbsoluteClippingRect, Parent->AbsoluteClippingRect);
	}
}

IGUIElement::~IGUIElement()
{
	for (IGUIElement* child : Children)
	{
		// A child that someone else still references outlives this element, so its parent pointer
		// must be cleared before the drop or it would dangle.
		child->Parent = nullptr;
		child->drop();
	}
	Children.clear();
}

bool IGUIElement::onEvent(const SEvent& event) { return Parent != nullptr ? Parent->onEvent(event) : false; }

void IGUIElement::updateAbsolutePosition()
{
	core::rect<std::int32_t> parentRect;
	core::rect<std::int32_t> parentClip;
	if (Parent != nullptr)
	{
		parentRect = Parent->AbsoluteRect;
		// With NoClip the clip comes from the topmost ancestor, which skips the clipping of every
		// element in between.
		const IGUIElement* clipper = Parent;
		if (NoClip)
			while (clipper->Parent != nullptr)
				clipper = clipper->Parent;
		parentClip = clipper->AbsoluteClippingRect;
	}

	// Growth is measured since the previous pass, so repeating the layout under an unchanged
	// parent moves nothing. When the parent widens from 100 to 140, a lower-right edge at 90 goes
	// to 130 and a centred one at 50 goes to 70.
	const std::int64_t dx = detail::width64(parentRect) - detail::width64(LastParentRect);
	const std::int64_t dy = detail::height64(parentRect) - detail::height64(LastParentRect);
	const float fw = (AlignLeft == EGUIA_SCALE || AlignRight == EGUIA_SCALE) ? static_cast<float>(detail::width64(parentRect)) : 0.0f;
	const float fh = (AlignTop == EGUIA_SCALE || AlignBottom == EGUIA_SCALE) ? static_cast<float>(detail::height64(parentRect)) : 0.0f;

	DesiredRect.UpperLeftCorner.X = alignEdge(DesiredRect.UpperLeftCorner.X, AlignLeft, dx, ScaleRect.UpperLeftCorner.X, fw);
	DesiredRect.LowerRightCorner.X = alignEdge(DesiredRect.LowerRightCorner.X, AlignRight, dx, ScaleRect.LowerRightCorner.X, fw);
	DesiredRect.UpperLeftCorner.Y = alignEdge(DesiredRect.UpperLeftCorner.Y, AlignTop, dy, ScaleRect.UpperLeftCorner.Y, fh);
	DesiredRect.LowerRightCorner.Y = alignEdge(DesiredRect.LowerRightCorner.Y, AlignBottom, dy, ScaleRect.LowerRightCorner.Y, fh);

	// The limits work on a copy, so DesiredRect keeps the requested size and an element squeezed
	// by a limit regains it once the limit is lifted.
	RelativeRect = DesiredRect;
	// An inverted rectangle is put the right way round before the size limits apply, so that it
	// keeps its size instead of collapsing onto its far corner.
	RelativeRect.repair();
	// The maximum is tested against the size before the minimum raised it.
	const std::int64_t width = detail::width64(RelativeRect);
	const std::int64_t height = detail::height64(RelativeRect);
	if (MinSize.Width > width)
		RelativeRect.LowerRightCorner.X = addClamped(RelativeRect.UpperLeftCorner.X, MinSize.Width);
	if (MinSize.Height > height)
		RelativeRect.LowerRightCorner.Y = addClamped(RelativeRect.UpperLeftCorner.Y, MinSize.Height);
	// Because width is the size before the minimum was applied, a minimum of 50 and a maximum of
	// 40 turn a width of 30 into 50, but a width of 60 into 40.
	if (MaxSize.Width != 0 && MaxSize.Width < width)
		RelativeRect.LowerRightCorner.X = addClamped(RelativeRect.UpperLeftCorner.X, MaxSize.Width);
	if (MaxSize.Height != 0 && MaxSize.Height < height)
		RelativeRect.LowerRightCorner.Y = addClamped(RelativeRect.UpperLeftCorner.Y, MaxSize.Height);
	// A negative limit can still invert it.
	RelativeRect.repair();

	AbsoluteRect = detail::movedRect(RelativeRect, parentRect.UpperLeftCorner);
	// Without a parent the element is clipped by its own rectangle, which changes nothing.
	if (Parent == nullptr)
		parentClip = AbsoluteRect;
	AbsoluteClippingRect = AbsoluteRect;
	if (!IgnoreAllClipping)
		clipInto(AbsoluteClippingRect, parentClip);

	// Must follow the edge alignment above, which needs the old value; the next pass measures
	// growth from this one.
	LastParentRect = parentRect;

	for (IGUIElement* child : Children)
		child->updateAbsolutePosition();
}

bool IGUIElement::isPointInside(const core::position2d<std::int32_t>& point) const
{
	return detail::containsInclusive(AbsoluteClippingRect, point);
}

void IGUIElement::addChild(IGUIElement* child)
{
	if (child == nullptr)
		return;
	child->grab(); // first, so that leaving the old parent cannot destroy it
	// Runs while Parent still names the old parent. Adding an element that is already a child here
	// therefore moves it to the end of the list instead of listing it twice.
	child->remove();
	// Counts the new parent's present size as already seen, so the first layout does not mistake
	// the difference between the old and new parents for growth.
	child->LastParentRect = AbsoluteRect;
	child->Parent = this;
	Children.push_back(child);
}

void IGUIElement::removeChild(IGUIElement* child)
{
	// Compares pointers only, so a pointer that is not in the list is ignored without being
	// dereferenced.
	const ChildList::iterator found = std::find(Children.begin(), Children.end(), child);
	if (found == Children.end())
		return;
	child->Parent = nullptr;
	Children.erase(found);
	// Comes last because it may destroy the child.
	child->drop();
}

void IGUIElement::remove()
{
	// The parent's reference may be the last one, so this element may no longer exist when the
	// call returns.
	if (Parent != nullptr)
		Parent->removeChild(this);
}

void IGUIElement::draw()
{
	if (!IsVisible)
		return;
	for (IGUIElement* child : Children)
		child->draw();
}

void IGUIElement::OnPostRender(std::uint32_t timeMs)
{
	if (!IsVisible)
		return;
	// Appending children during the walk leaves the list iterator valid, but erasing the child
	// being visited would invalidate it.
	for (IGUIElement* child : Children)
		child->OnPostRender(timeMs);
}

void IGUIElement::move(const core::position2d<std::int32_t>& offset)
{
	// Starts from the desired rectangle, not the limited one, so that moving does not turn a size
	// limit into the requested size.
	setRelativePosition(detail::movedRect(DesiredRect, offset));
}

bool IGUIElement::isVisible() const { return IsVisible; }
void IGUIElement::setVisible(bool visible) { IsVisible = visible; }
bool IGUIElement::isSubElement() const { return IsSubElement; }
void IGUIElement::setSubElement(bool subElement) { IsSubElement = subElement; }
bool IGUIElement::isEnabled() const { return IsEnabled; }
void IGUIElement::setEnabled(bool enabled) { IsEnabled = enabled; }

void IGUIElement::setText(const wchar_t* text) { assignText(Text, text); }

const wchar_t* IGUIElement::getText() const { return Text.c_str(); }

void IGUIElement::setToolTipText(const wchar_t* text) { assignText(ToolTipText, text); }

const core::stringw& IGUIElement::getToolTipText() const { return ToolTipText; }
std::int32_t IGUIElement::getID() const { return ID; }
void IGUIElement::setID(std::int32_t id) { ID = id; }
const char* IGUIElement::getName() const { return Name.c_str(); }

void IGUIElement::setName(const char* name) { assignText(Name, name); }

bool IGUIElement::bringToFront(IGUIElement* child)
{
	const ChildList::iterator found = std::find(Children.begin(), Children.end(), child);
	if (found == Children.end())
		return false;
	// Relinks the list node in place, so no reference is taken or dropped.
	Children.splice(Children.end(), Children, found);
	return true;
}

const IGUIElement::ChildList& IGUIElement::getChildren() const { return Children; }

IGUIElement* IGUIElement::getElementFromId(std::int32_t id, bool searchChildren) const
{
	for (IGUIElement* child : Children)
	{
		if (child->getID() == id)
			return child;
		if (searchChildren)
			if (IGUIElement* found = child->getElementFromId(id, true))
				return found;
	}
	return nullptr;
}

const char* IGUIElement::getTypeName() const { return getGUIElementTypeName(Type); }

void IGUIElement::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	writeCommonAttributes(out, getText());
}

void IGUIElement::writeCommonAttributes(io::IAttributes* out, const wchar_t* caption) const
{
	out->addInt("Id", ID);
	out->addString("Name", getName());
	out->addString("Caption", caption != nullptr ? caption : L"");
	// Stores the requested rectangle; the limits are written separately and applied again after
	// loading.
	out->addRect("Rect", DesiredRect);
	out->addPosition2d("MinSize", core::position2d<std::int32_t>(MinSize.Width, MinSize.Height));
	out->addPosition2d("MaxSize", core::position2d<std::int32_t>(MaxSize.Width, MaxSize.Height));
	out->addBool("NoClip", NoClip);
	out->addBool("IgnoreAllClipping", IgnoreAllClipping);
	out->addEnum("LeftAlign", AlignLeft, GUIAlignmentNames);
	out->addEnum("RightAlign", AlignRight, GUIAlignmentNames);
	out->addEnum("TopAlign", AlignTop, GUIAlignmentNames);
	out->addEnum("BottomAlign", AlignBottom, GUIAlignmentNames);
	out->addBool("Visible", IsVisible);
	out->addBool("Enabled", IsEnabled);
	out->addBool("TabStop", IsTabStop);
	out->addBool("TabGroup", IsTabGroup);
	out->addInt("TabOrder", TabOrder);
}

void IGUIElement::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	setID(in->getInt("Id"));
	setName(in->getString("Name").c_str());
	setText(in->getStringW("Caption").c_str());
	setVisible(in->getBool("Visible"));
	setEnabled(in->getBool("Enabled"));
	IsTabStop = in->getBool("TabStop");
	IsTabGroup = in->getBool("TabGroup");
	// Assigned directly because setTabOrder would treat a stored -1 as a request for a new number.
	TabOrder = in->getInt("TabOrder");

	const core::position2d<std::int32_t> maxSize = in->getPosition2d("MaxSize");
	setMaxSize(core::dimension2d<std::int32_t>(maxSize.X, maxSize.Y));
	const core::position2d<std::int32_t> minSize = in->getPosition2d("MinSize");
	setMinSize(core::dimension2d<std::int32_t>(std::max(minSize.X, 1), std::max(minSize.Y, 1)));

	// The clipping flags and alignments are set without a layout of their own; the
	// setRelativePosition call at the end runs it, and records the scale fractions with the loaded
	// alignments in force.
	NoClip = in->getBool("NoClip");
	IgnoreAllClipping = in->getBool("IgnoreAllClipping");
	setAlignment(static_cast<EGUI_ALIGNMENT>(in->getEnum("LeftAlign", GUIAlignmentNames)),
				 static_cast<EGUI_ALIGNMENT>(in->getEnum("RightAlign", GUIAlignmentNames)),
				 static_cast<EGUI_ALIGNMENT>(in->getEnum("TopAlign", GUIAlignmentNames)),
				 static_cast<EGUI_ALIGNMENT>(in->getEnum("BottomAlign", GUIAlignmentNames)));
	setRelativePosition(in->getRect("Rect"));
}

void IGUIElement::setRelativePosition(const core::rect<std::int32_t>& rectangle)
{
	// Must precede the layout, which overwrites scaled edges with fraction times parent size. In a
	// parent 200 wide, an edge at 50 is recorded as 0.25 and so comes out at 50 again.
	updateScaleRect(rectangle);
	DesiredRect = rectangle;
	updateAbsolutePosition();
}

void IGUIElement::setAlignment(EGUI_ALIGNMENT left, EGUI_ALIGNMENT right, EGUI_ALIGNMENT top, EGUI_ALIGNMENT bottom)
{
	AlignLeft = left;
	AlignRight = right;
	AlignTop = top;
	AlignBottom = bottom;
	// Does not lay out; the new alignments take effect at the next updateAbsolutePosition.
	updateScaleRect(DesiredRect);
}

void IGUIElement::updateScaleRect(const core::rect<std::int32_t>& rectangle)
{
	if (Parent == nullptr)
		return;
	const std::int64_t width = detail::width64(Parent->AbsoluteRect);
	const std::int64_t height = detail::height64(Parent->AbsoluteRect);
	if (AlignLeft == EGUIA_SCALE)
		scaleFraction(ScaleRect.UpperLeftCorner.X, rectangle.UpperLeftCorner.X, width);
	if (AlignRight == EGUIA_SCALE)
		scaleFraction(ScaleRect.LowerRightCorner.X, rectangle.LowerRightCorner.X, width);
	if (AlignTop == EGUIA_SCALE)
		scaleFraction(ScaleRect.UpperLeftCorner.Y, rectangle.UpperLeftCorner.Y, height);
	if (AlignBottom == EGUIA_SCALE)
		scaleFraction(ScaleRect.LowerRightCorner.Y, rectangle.LowerRightCorner.Y, height);
}

IGUIElement* IGUIElement::getElementFromPoint(const core::position2d<std::int32_t>& point)
{
	if (!isVisible())
		return nullptr;
	// Children are asked before this element's own rectangle is tested, so a child that reaches
	// outside it through relaxed clipping can still be hit.
	for (ChildList::reverse_iterator it = Children.rbegin(); it != Children.rend(); ++it)
		if (IGUIElement* found = (*it)->getElementFromPoint(point))
			return found;
	return isPointInside(point) ? this : nullptr;
}

bool IGUIElement::isMyChild(IGUIElement* element) const
{
	if (element == nullptr)
		return false;
	// The walk starts at the parent, so an element inside a tree is not its own child. One without
	// a parent starts at itself, so a root asked about itself answers true.
	const IGUIElement* walk = element->Parent != nullptr ? element->Parent : element;
	while (walk != this && walk->Parent != nullptr)
		walk = walk->Parent;
	return walk == this;
}

IGUIElement* IGUIElement::getTabGroup()
{
	IGUIElement* walk = this;
	while (walk != nullptr && !walk->IsTabGroup)
		walk = walk->Parent;
	return walk;
}

void IGUIElement::setTabOrder(std::int32_t index)
{
	if (index >= 0)
	{
		TabOrder = index;
		return;
	}
	// Cleared before the search, which can come across this element too; its old number would
	// otherwise count as the highest.
	TabOrder = 0;
	IGUIElement* searchRoot = getTabGroup();
	// Tab groups are numbered against one another across the whole tree, other elements only
	// within their nearest group. Without such a group the order stays 0.
	if (IsTabGroup)
	{
		searchRoot = this;
		while (searchRoot->Parent != nullptr)
			searchRoot = searchRoot->Parent;
	}
	if (searchRoot == nullptr)
		return;
	IGUIElement* first = nullptr;
	IGUIElement* closest = nullptr;
	// Searching in reverse from -1 leaves the highest order found in first, so existing stops at 3
	// and 7 give this element 8.
	searchRoot->findNextTabElement(-1, true, IsTabGroup, first, closest, true);
	if (first != nullptr)
		TabOrder = addClamped(first->TabOrder, 1);
}

bool IGUIElement::findNextTabElement(std::int32_t startOrder, bool reverse, bool group, IGUIElement*& first,
									 IGUIElement*& closest, bool includeInvisible) const
{
	// Computed in 64 bits so that stepping past the largest or smallest order cannot overflow.
	const std::int64_t wanted = reverse ? (startOrder == -1 ? 0x40000000 : std::int64_t(startOrder) - 1)
										: std::int64_t(startOrder) + 1;
	for (IGUIElement* child : Children)
	{
		// Skipping a child skips its subtree as well, so a search for plain tab stops does not
		// enter nested tab groups, which have their own numbering.
		if ((!child->IsVisible && !includeInvisible) || (!group && child->IsTabGroup))
			continue;
		if (child->IsTabStop && child->IsTabGroup == group)
		{
			const std::int32_t order = child->TabOrder;
			if (order == wanted)
			{
				closest = child;
				return true;
			}
			// Going forward from 3 over orders 1, 5 and 7, no child has the wanted 4, so closest
			// ends as 5 and first as 1, and the answer is false. Callers must therefore look at
			// closest even then.
			const bool beyond = reverse ? order < startOrder : order > startOrder;
			const bool nearer = closest == nullptr || (reverse ? order > closest->TabOrder : order < closest->TabOrder);
			if (beyond && nearer)
				closest = child;
			if (first == nullptr || (reverse ? order > first->TabOrder : order < first->TabOrder))
				first = child;
		}
		// Both results are passed by reference, so candidates from deeper levels compete with
		// those already found here.
		if (child->findNextTabElement(startOrder, reverse, group, first, closest, false))
			return true;
	}
	return false;
}

void IGUIElement::setMinSize(const core::dimension2d<std::int32_t>& size)
{
	MinSize = size;
	// The layout restarts from DesiredRect, so lowering the minimum again lets the element shrink
	// back.
	updateAbsolutePosition();
}

void IGUIElement::setMaxSize(const core::dimension2d<std::int32_t>& size)
{
	MaxSize = size;
	updateAbsolutePosition();
}

void IGUIElement::setNotClipped(bool noClip)
{
	NoClip = noClip;
	// The pass also reaches the children, whose clipping depends on this element's clipping
	// rectangle.
	updateAbsolutePosition();
}

void IGUIElement::setIgnoreAllClipping(bool ignore)
{
	IgnoreAllClipping = ignore;
	updateAbsolutePosition();
}

} // namespace gui
} // namespace lumora
