#include "vecta/null_render_handler.h"

#include "lumora/video/CNullDriver.h"

namespace vecta
{

namespace
{
//! Movie bitmaps come in any size: the null driver takes them as the GL drivers do.
class movie_null_driver : public lumora::video::CNullDriver
{
public:
	movie_null_driver() : CNullDriver(static_cast<lumora::IDevice*>(nullptr))
	{
		FeatureFlags |= lumora::video::EVDF_NON_SQUARE_TEXTURES | lumora::video::EVDF_NPOT_TEXTURES;
	}
};
} // namespace

lumora::video::IVideoDriver* null_render_handler::get_null_driver()
{
	static lumora::video::IVideoDriver* const s_driver = new movie_null_driver();
	return s_driver;
}

null_render_handler::null_render_handler() : render_handler_lumora(get_null_driver(), false), m_previous(s_render_handler)
{
	s_render_handler = this;
}

null_render_handler::~null_render_handler()
{
	reset();
	if (s_render_handler == this)
		s_render_handler = m_previous;
}

} // namespace vecta
