#ifndef VECTA_CSM_TEXT_SETTINGS_H
#define VECTA_CSM_TEXT_SETTINGS_H

//! The CSMTextSettings of a static text or a text field: kept as read; only the grid fit is
//! consulted (pixel snapping of fields).

namespace vecta
{

class stream;

struct csm_text_settings
{
	bool m_use_flash_type = false;
	int m_grid_fit = 0; //!< 0..7
	float m_thickness = 0.0f;
	float m_sharpness = 0.0f;

	//! The tag after the character id: 2 bits flash type, 3 bits grid fit, 3 reserved, two 16.16
	//! values, a reserved byte.
	void read(stream* in);
};

} // namespace vecta

#endif
