#ifndef VECTA_STANDIN_EXECUTE_TAG_H
#define VECTA_STANDIN_EXECUTE_TAG_H

//! Stand-in for the control tags of a timeline frame until the display-list tags exist: a tag
//! the definition owns and a sprite executes when it reaches the frame.

namespace vecta
{

class character;

class execute_tag
{
public:
	virtual ~execute_tag() = default;
	//! Applies the tag to the clip that plays the frame; the base does nothing.
	virtual void execute(character* m) { (void)m; }
};

} // namespace vecta

#endif
