#ifndef VECTA_SCENE_NODE_H
#define VECTA_SCENE_NODE_H

//! Stands in for the 3D surface a clip can be shown on until the renderer builds it: nothing
//! makes one, so the custom record's scene node stays null and the mouse is the root's.

namespace vecta
{

class character;

class scene_node
{
public:
	//! The mapped mouse in twips in the parent space of ch; the stand-in leaves the point as it is.
	void get_local_mouse(character* ch, float& x, float& y);
	//! The mapped mouse in movie pixels; the stand-in leaves the values as they are.
	void get_world_mouse(int& x, int& y);
};

} // namespace vecta

#endif
