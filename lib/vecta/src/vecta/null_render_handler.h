#ifndef VECTA_NULL_RENDER_HANDLER_H
#define VECTA_NULL_RENDER_HANDLER_H

//! The engine's render handler on the engine's null driver, for programs and tests without a
//! display: bitmaps become engine bitmaps with their textures, geometry goes through the buffered
//! renderer, and nothing reaches a screen (no effect file is read). It keeps the orientation it is
//! given, installs itself as the player's handler while it lives and puts the previous one back.

#include "vecta/vecta_render_handler_lumora.h"

namespace vecta
{

class null_render_handler : public render_handler_lumora
{
public:
	null_render_handler();
	~null_render_handler() override;

	int get_orientation() override { return m_orientation; }
	void set_orientation(int orientation) override { m_orientation = orientation; }
	//! The null driver all these handlers share; it lives as long as the process, so bitmaps that
	//! outlive their handler (a cached movie's) still release their textures into it.
	static lumora::video::IVideoDriver* get_null_driver();

private:
	render_handler* m_previous;
	int m_orientation = 0;
};

} // namespace vecta

#endif
