#ifndef PLATFORM_HOSTUI_HOSTVIEW_H
#define PLATFORM_HOSTUI_HOSTVIEW_H

#include <memory>
#include <string>
#include <vector>

#include "hostui/HostGeometry.h"
#include "hostui/HostTransition.h"

namespace host
{

//! A node of the headless view tree (the phone's view): frame, visibility, opacity, background
//! colour, subviews in back-to-front order and the transitions added to its layer. A superview
//! holds its subviews; a subview knows its superview without holding it. Nothing is drawn: a test
//! reads the tree, or its dump. Main thread only.
class HostView : public std::enable_shared_from_this<HostView>
{
public:
	explicit HostView(const SHostRect& frame = SHostRect());
	//! Detaches the subviews.
	virtual ~HostView();
	HostView(const HostView&) = delete;
	HostView& operator=(const HostView&) = delete;

	//! The kind named in dumps ("View", "Button", ...).
	virtual const char* kind() const { return "View"; }

	const SHostRect& frame() const { return Frame; }
	void setFrame(const SHostRect& frame) { Frame = frame; }
	SHostPoint center() const;
	//! Moves the frame so that its centre is there; the size stays.
	void setCenter(const SHostPoint& center);

	bool hidden = false;
	double alpha = 1;
	bool userInteractionEnabled = true;
	int tag = 0;
	//! The background colour; none (clear) unless set.
	void setBackgroundColor(const SHostColor& color);
	bool hasBackgroundColor() const { return HasBackground; }
	const SHostColor& backgroundColor() const { return Background; }

	//! Adds view on top of the subviews, taking it from its old superview first (also when that is
	//! this view: it moves to the top). Null and the view itself are ignored.
	void addSubview(const std::shared_ptr<HostView>& view);
	//! Leaves the superview; nothing when there is none.
	void removeFromSuperview();
	HostView* superview() const { return Superview; }
	const std::vector<std::shared_ptr<HostView>>& subviews() const { return Subviews; }
	//! True for the view itself and for any view below it.
	bool isDescendantOfView(const HostView* view) const;
	//! The topmost view without a superview above this one.
	const HostView* root() const;
	HostView* root() { return const_cast<HostView*>(static_cast<const HostView*>(this)->root()); }

	//! Records a transition on the view's layer under key (a later one with the same key replaces it).
	void addAnimation(const SHostTransition& transition, const std::string& key);
	const std::vector<SHostLayerAnimation>& animations() const { return Animations; }
	void removeAllAnimations() { Animations.clear(); }

	//! Asks for a redraw; the headless tree counts the requests.
	void setNeedsDisplay() { ++DisplayRequests; }
	int displayRequests() const { return DisplayRequests; }

	//! The view and everything below it, one line each, indented two spaces by depth: kind, frame
	//! and the properties that differ from a fresh view's.
	std::string dump() const;

protected:
	//! Appends the kind's own properties to a dump line (each after a space).
	virtual void describe(std::string& line) const;
	//! "(r,g,b,a)" with short numbers.
	static std::string colorText(const SHostColor& color);
	//! The number as "%g" writes it.
	static std::string numberText(double value);

private:
	void dumpInto(std::string& out, int depth) const;

	SHostRect Frame;
	SHostColor Background;
	bool HasBackground = false;
	HostView* Superview = nullptr;
	std::vector<std::shared_ptr<HostView>> Subviews;
	std::vector<SHostLayerAnimation> Animations;
	int DisplayRequests = 0;
};

} // namespace host

#endif
