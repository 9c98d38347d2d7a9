/*
 * Decodes the settings in stream order; reads with dropped results still move past reserved bits.
 */
#include "vecta/csm_text_settings.h"

#include "vecta/stream.h"

namespace vecta
{

void csm_text_settings::read(stream* in)
{
	m_use_flash_type = in->read_uint(2) != 0;
	m_grid_fit = in->read_uint(3);
	in->read_uint(3);
	m_thickness = in->read_fixed();
	m_sharpness = in->read_fixed();
	in->read_u8();
}

} // namespace vecta
