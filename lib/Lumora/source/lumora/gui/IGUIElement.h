#ifndef LUMORA_GUI_IGUIELEMENT_H
#define LUMORA_GUI_IGUIELEMENT_H

#include <cstdint>
#include <list>

#include "lumora/SEvent.h"
#include "lumora/core/SAllocator.h"
#include "lumora/core/dimension2d.h"
#include "lumora/core/lumoraString.h"
#include "lumora/core/position2d.h"
#include "lumora/core/rect.h"
#include "lumora/gui/EGUIAlignment.h"
#include "lumora/gui/EGUIElementType.h"
#include "lumora/gui/EGUIEventType.h"
#include "lumora/io/IAttributeExchangingObject.h"

namespace lumora
{
namespace gui
{
class IGUIEnvironment;

//! Base of every widget and of the environment's root: a node of the element tree with the
//! rectangles that place and clip it, per-edge alignment to its parent, size limits, flags, tab
//! navigation fields, id, name, caption and tool tip, events bubbling to the parent, recursive
//! drawing and the attributes every element shares.
//! The parent's child list holds one reference to each child, so an element created with a parent
//! and dropped by its creator lives exactly as long as it stays in the tree. Main thread only.
class IGUIElement : public virtual io::IAttributeExchangingObject
{
public:
	using ChildList = std::list<IGUIElement*, core::SAllocator<IGUIElement*>>;

	//! Takes the rectangle as desired, relative and absolute rectangle; with a parent, joins its
	//! children and is placed and clipped inside it once (without a layout pass).
	IGUIElement(EGUI_ELEMENT_TYPE type, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				const core::rect<std::int32_t>& rectangle);
	//! Detaches and drops every child.
	~IGUIElement() override;

	//! Passes the event to the parent; false without one.
	virtual bool onEvent(const SEvent& event);
	//! Lays the element out again inside its parent after a change of rectangle, size limit or
	//! parent, then its children.
	virtual void updateAbsolutePosition();
	//! Whether the point is on or inside the clipping rectangle (all four edges inclusive).
	virtual bool isPointInside(const core::position2d<std::int32_t>& point) const;
	//! Takes a reference on the child, detaches it from its old parent and appends it (no layout).
	virtual void addChild(IGUIElement* child);
	//! Detaches the child and drops the list's reference (which may destroy it).
	virtual void removeChild(IGUIElement* child);
	//! Removes this element from its parent.
	virtual void remove();
	//! When visible, draws the children in list order.
	virtual void draw();
	//! When visible, passes the time to the children in list order.
	virtual void OnPostRender(std::uint32_t timeMs);
	//! Moves the desired rectangle by the offset.
	virtual void move(const core::position2d<std::int32_t>& offset);
	virtual bool isVisible() const;
	virtual void setVisible(bool visible);
	//! Part of another element: never written to GUI files.
	virtual bool isSubElement() const;
	virtual void setSubElement(bool subElement);
	virtual bool isEnabled() const;
	virtual void setEnabled(bool enabled);
	//! Copies the caption; null clears it.
	virtual void setText(const wchar_t* text);
	virtual const wchar_t* getText() const;
	virtual void setToolTipText(const wchar_t* text);
	virtual const core::stringw& getToolTipText() const;
	virtual std::int32_t getID() const;
	virtual void setID(std::int32_t id);
	virtual const char* getName() const;
	virtual void setName(const char* name);
	//! Moves the child to the end of the list (drawn last, hit first); false when not a child.
	virtual bool bringToFront(IGUIElement* child);
	virtual const ChildList& getChildren() const;
	//! The first child with the id in list order, searching each child's subtree before the next
	//! child when asked; the element itself is not tested. Null when none.
	virtual IGUIElement* getElementFromId(std::int32_t id, bool searchChildren = false) const;
	//! The type's name, null for the root.
	virtual const char* getTypeName() const;
	//! Writes "Id", "Name", "Caption", "Rect", "MinSize", "MaxSize", "NoClip", "IgnoreAllClipping",
	//! the four alignments, "Visible", "Enabled", "TabStop", "TabGroup" and "TabOrder".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! Reads them back without testing that they exist, so a missing key takes the bag's default
	//! (a "MinSize" component below 1 becomes 1).
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	IGUIElement* getParent() const { return Parent; }
	EGUI_ELEMENT_TYPE getType() const { return Type; }
	IGUIEnvironment* getEnvironment() const { return Environment; }
	const core::rect<std::int32_t>& getAbsolutePosition() const { return AbsoluteRect; }
	const core::rect<std::int32_t>& getAbsoluteClippingRect() const { return AbsoluteClippingRect; }
	const core::rect<std::int32_t>& getRelativePosition() const { return RelativeRect; }
	//! Makes the rectangle the desired one (recording the fractions of scale-aligned edges) and
	//! lays out again.
	void setRelativePosition(const core::rect<std::int32_t>& rectangle);
	//! Stores the four alignments; with a parent, the fractions of scale-aligned edges follow the
	//! desired rectangle.
	void setAlignment(EGUI_ALIGNMENT left, EGUI_ALIGNMENT right, EGUI_ALIGNMENT top, EGUI_ALIGNMENT bottom);
	//! The topmost visible element of this subtree under the point, or null; an invisible element
	//! hides its whole subtree.
	IGUIElement* getElementFromPoint(const core::position2d<std::int32_t>& point);
	//! Whether the element's chain of parents reaches this element; false for null.
	bool isMyChild(IGUIElement* element) const;
	//! The nearest of this element and its ancestors that is a tab group, or null.
	IGUIElement* getTabGroup();

	bool isTabStop() const { return IsTabStop; }
	void setTabStop(bool tabStop) { IsTabStop = tabStop; }
	bool isTabGroup() const { return IsTabGroup; }
	void setTabGroup(bool tabGroup) { IsTabGroup = tabGroup; }
	std::int32_t getTabOrder() const { return TabOrder; }
	//! A negative index numbers the element after the highest tab stop of its tab group.
	void setTabOrder(std::int32_t index);
	//! Searches the children (each subtree before the next child) for the tab stop after startOrder
	//! (before it when reverse) whose tab-group flag equals group: closest is the nearest one,
	//! first the earliest in the search direction for wrapping round. True when the exact next
	//! order was found, which ends the search.
	bool findNextTabElement(std::int32_t startOrder, bool reverse, bool group, IGUIElement*& first,
							IGUIElement*& closest, bool includeInvisible = false) const;

	const core::dimension2d<std::int32_t>& getMinSize() const { return MinSize; }
	void setMinSize(const core::dimension2d<std::int32_t>& size);
	//! 0 in either direction means no limit.
	const core::dimension2d<std::int32_t>& getMaxSize() const { return MaxSize; }
	void setMaxSize(const core::dimension2d<std::int32_t>& size);
	//! Clipped by the root's clipping rectangle instead of the parent's.
	bool isNotClipped() const { return NoClip; }
	void setNotClipped(bool noClip);
	//! Not clipped at all.
	bool isIgnoringAllClipping() const { return IgnoreAllClipping; }
	void setIgnoreAllClipping(bool ignore);

protected:
	//! The common attributes with the given caption (null: empty), for widgets that must not write
	//! their text (password boxes).
	void writeCommonAttributes(io::IAttributes* out, const wchar_t* caption) const;
	//! The fractions of the parent's size at which scale-aligned edges of the rectangle sit.
	void updateScaleRect(const core::rect<std::int32_t>& rectangle);

	ChildList Children;
	core::stringc Name;
	IGUIElement* Parent = nullptr;
	core::rect<std::int32_t> RelativeRect;
	core::rect<std::int32_t> AbsoluteRect;
	core::rect<std::int32_t> AbsoluteClippingRect;
	core::rect<std::int32_t> DesiredRect;
	core::rect<std::int32_t> LastParentRect;
	core::rect<float> ScaleRect;
	core::dimension2d<std::int32_t> MaxSize;
	core::dimension2d<std::int32_t> MinSize{1, 1};
	bool IsVisible = true;
	bool IsEnabled = true;
	bool IsSubElement = false;
	bool NoClip = false;
	bool IgnoreAllClipping = false;
	core::stringw Text;
	core::stringw ToolTipText;
	std::int32_t ID;
	bool IsTabStop = false;
	std::int32_t TabOrder = -1;
	bool IsTabGroup = false;
	EGUI_ALIGNMENT AlignLeft = EGUIA_UPPERLEFT;
	EGUI_ALIGNMENT AlignRight = EGUIA_UPPERLEFT;
	EGUI_ALIGNMENT AlignTop = EGUIA_UPPERLEFT;
	EGUI_ALIGNMENT AlignBottom = EGUIA_UPPERLEFT;
	IGUIEnvironment* Environment; // not counted
	EGUI_ELEMENT_TYPE Type;
};

//! A GUI event of the kind from caller, about element (or null).
inline SEvent makeGUIEvent(IGUIElement* caller, IGUIElement* element, EGUI_EVENT_TYPE kind)
{
	SEvent event{};
	event.EventType = EET_GUI_EVENT;
	event.GUIEvent.Caller = caller;
	event.GUIEvent.Element = element;
	event.GUIEvent.GUIEventType = kind;
	return event;
}

} // namespace gui
} // namespace lumora

#endif
