/*
 * Keeps the view tree and prints it. A parent shares ownership of its Subviews, while Superview is
 * a plain pointer back, so adding, removing and destroying must change both sides together. dump
 * walks the tree depth first, one line a view, with kind and describe supplying what differs by
 * class.
 */
#include "hostui/HostView.h"

#include <algorithm>
#include <cstdio>

// GCC 12 reports -Wrestrict inside the std::string copies inlined here (its bug 105329: an
// overlap of 2^63 bytes that cannot happen); silenced for this file only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace host
{
HostView::HostView(const SHostRect& frame) : Frame(frame) {}

HostView::~HostView()
{
	// A subview owned elsewhere outlives this parent and would keep a dangling Superview.
	for (auto& view : Subviews)
		view->Superview = nullptr;
}

SHostPoint HostView::center() const { return SHostPoint{Frame.x + Frame.width / 2, Frame.y + Frame.height / 2}; }

void HostView::setCenter(const SHostPoint& center)
{
	// The size stays: centre (50,20) with size 20 x 10 puts the origin at (40,15).
	Frame.x = center.x - Frame.width / 2;
	Frame.y = center.y - Frame.height / 2;
}

void HostView::setBackgroundColor(const SHostColor& color)
{
	Background = color;
	HasBackground = true;
}

void HostView::addSubview(const std::shared_ptr<HostView>& view)
{
	// Adding an ancestor would close a loop, and the walks up through Superview would not end.
	if (!view || view.get() == this || isDescendantOfView(view.get()))
		return;
	// The argument may be the very element that removal erases from the old parent's list, so a
	// copy holds the view. Adding a subview again moves it to the end.
	std::shared_ptr<HostView> keep = view;
	view->removeFromSuperview();
	view->Superview = this;
	Subviews.push_back(keep);
}

void HostView::removeFromSuperview()
{
	HostView* parent = Superview;
	if (parent == nullptr)
		return;
	// Cleared before the erase, which may drop the last owner and destroy this view; no member is
	// touched afterwards.
	Superview = nullptr;
	auto& list = parent->Subviews;
	list.erase(std::remove_if(list.begin(), list.end(), [this](const std::shared_ptr<HostView>& v) { return v.get() == this; }), list.end());
}

bool HostView::isDescendantOfView(const HostView* view) const
{
	for (const HostView* v = this; v != nullptr; v = v->Superview)
		if (v == view)
			return true;
	return false;
}

const HostView* HostView::root() const
{
	const HostView* v = this;
	while (v->Superview != nullptr)
		v = v->Superview;
	return v;
}

void HostView::addAnimation(const SHostTransition& transition, const std::string& key)
{
	// A key has one entry: adding it again replaces the transition in its old place.
	for (auto& animation : Animations)
	{
		if (animation.key == key)
		{
			animation.transition = transition;
			return;
		}
	}
	Animations.push_back(SHostLayerAnimation{key, transition});
}

std::string HostView::numberText(double value)
{
	char text[32];
	// Six significant digits without trailing zeros: 17 gives "17", 0.5 gives "0.5".
	std::snprintf(text, sizeof(text), "%g", value);
	return text;
}

std::string HostView::colorText(const SHostColor& color)
{
	return "(" + numberText(color.red) + "," + numberText(color.green) + "," + numberText(color.blue) + "," + numberText(color.alpha) + ")";
}

void HostView::describe(std::string& line) const
{
	// Only departures from the plain state are written, which keeps dump lines short.
	if (HasBackground)
		line += " bg=" + colorText(Background);
	if (alpha != 1)
		line += " alpha=" + numberText(alpha);
	if (hidden)
		line += " hidden";
	if (!userInteractionEnabled)
		line += " no-touch";
}

std::string HostView::dump() const
{
	std::string out;
	dumpInto(out, 0);
	return out;
}

void HostView::dumpInto(std::string& out, int depth) const
{
	std::string line(static_cast<std::size_t>(depth) * 2, ' ');
	line += kind();
	line += " (" + numberText(Frame.x) + "," + numberText(Frame.y) + "," + numberText(Frame.width) + "," + numberText(Frame.height) + ")";
	describe(line);
	out += line + "\n";
	for (const auto& view : Subviews)
		view->dumpInto(out, depth + 1);
}

} // namespace host

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif
